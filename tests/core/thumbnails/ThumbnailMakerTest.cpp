#include "MediaFixtures.h"
#include "playback/CVlcLibrary.h"
#include "thumbnails/ThumbnailMaker.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace zelkora;

TEST(ThumbnailMaker, SizesOfTheFiveSteps)
{
    EXPECT_EQ(ThumbnailMaker::sizeForStep(0), QSize(40, 22)); // 45 x 0.5 truncated
    EXPECT_EQ(ThumbnailMaker::sizeForStep(1), QSize(60, 33));
    EXPECT_EQ(ThumbnailMaker::sizeForStep(2), QSize(80, 45));
    EXPECT_EQ(ThumbnailMaker::sizeForStep(3), QSize(120, 67));
    EXPECT_EQ(ThumbnailMaker::sizeForStep(9), QSize(160, 90));
    EXPECT_EQ(ThumbnailMaker::sizeForFactor(0.25), QSize(20, 11));
}

// The real libvlc: a generated clip gives a JPEG at the thumbnail size; a file that never plays
// gives nothing (its entry keeps what it had).
TEST(RealVlc, ThumbnailOfAClipAndOfAFileThatNeverPlays)
{
    CVlcLibrary vlc;
    if (!vlc.load(QStringLiteral("libvlc.so.5")))
        GTEST_SKIP() << "libvlc.so.5 is not installed";
    ThumbnailMaker::Options options;
    options.size = ThumbnailMaker::sizeForStep(0);
    const QByteArray jpeg = ThumbnailMaker::make(vlc, test::media("lang.mp4"), options);
    ASSERT_FALSE(jpeg.isEmpty());
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.read().size(), QSize(40, 22));

    EXPECT_TRUE(ThumbnailMaker::make(vlc, test::media("notiz.txt"), options).isEmpty());
    EXPECT_TRUE(ThumbnailMaker::make(vlc, test::media("fehlt.mp4"), options).isEmpty());
}
