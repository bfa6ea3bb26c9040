#include "playback/GifEncoder.h"
#include "playback/SnapshotSettings.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

// Qt's own GIF reader gets back every pixel of the 256-colour picture: small pictures, one
// colour, and pictures big and varied enough to fill the code table several times over.
TEST(GifEncoder, QtReadsBackEveryPixel)
{
    const auto gradient = [](int w, int h, bool noise) {
        QImage image(w, h, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int n = noise ? int(random.bounded(64)) : 0;
                image.setPixel(x, y, qRgb((x * 255 / std::max(1, w - 1) + n) % 256, (y * 255 / std::max(1, h - 1)) % 256, n * 4));
            }
        }
        return image;
    };
    QImage flat(37, 5, QImage::Format_RGB32);
    flat.fill(qRgb(10, 200, 30));
    for (const QImage& picture : {gradient(1, 1, false), gradient(2, 2, true), flat, gradient(320, 240, false),
                                  gradient(640, 360, true)}) {
        const QByteArray gif = GifEncoder::encode(picture);
        ASSERT_TRUE(gif.startsWith("GIF89a"));
        ASSERT_TRUE(gif.endsWith(';'));
        const QImage back = QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), picture.size());
        const QImage expected = picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither)
                                    .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(back, expected) << picture.width() << "x" << picture.height();
    }
}

TEST(GifEncoder, SnapshotTypesFollowTheName)
{
    QTemporaryDir dir;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const struct
    {
        const char* name;
        QByteArray magic; // empty: refused
    } cases[] = {{"a.bmp", "BM"}, {"a.JPG", "\xff\xd8"}, {"a.jpeg", "\xff\xd8"}, {"a.gif", "GIF89a"},
                 {"a.tiff", "II*"}, {"a.png", "\x89PNG"}, {"a.xyz", ""}};
    for (const auto& c : cases) {
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        const QString failure = SnapshotSettings::save(picture, file);
        QFile f(file);
        if (c.magic.isEmpty()) {
            EXPECT_TRUE(failure.contains(QStringLiteral(".xyz"))) << failure.toStdString();
            EXPECT_FALSE(f.exists());
            continue;
        }
        EXPECT_EQ(failure, QString()) << c.name;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(f.readAll().startsWith(c.magic)) << c.name;
    }
    EXPECT_FALSE(SnapshotSettings::save(picture, QStringLiteral("/gibt/es/nicht/a.png")).isEmpty());
}

// The codes end with the end code whole: of a single pixel's 27 bits (clear, the pixel, end,
// 9 bits each) the last three go into a fourth byte, which holds the end code's top bits.
TEST(GifEncoder, TheEndCodeIsWrittenWhole)
{
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::black);
    const QByteArray gif = GifEncoder::encode(dot);
    ASSERT_GE(gif.size(), 7);
    EXPECT_EQ(gif.at(gif.size() - 7), char(4)); // the block of four bytes
    EXPECT_EQ(gif.at(gif.size() - 3), char(0x04)); // bits 24-26: 257 >> 6
    EXPECT_EQ(gif.at(gif.size() - 2), char(0));
    EXPECT_EQ(gif.at(gif.size() - 1), ';');
}
