#include "MediaFixtures.h"
#include "jobs/JobThread.h"
#include "model/CZelkoraDoc.h"
#include "playback/CVlcLibrary.h"
#include "thumbnails/ThumbnailJob.h"
#include "thumbnails/ThumbnailMaker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

QImage picture(const QByteArray& jpeg) { return QImage::fromData(jpeg, "JPEG"); }

QByteArray thumbnail(const char* name, QSize size = {80, 45}, CVlcLibrary* vlc = nullptr)
{
    ThumbnailMaker maker(vlc, {size, true});
    return maker.make(test::media(name));
}

// Columns of the picture that hold more than black.
int paintedColumns(const QImage& image)
{
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool painted = false;
        for (int y = 0; y < image.height() && !painted; ++y)
            painted = QColor(image.pixel(x, y)).value() > 40;
        columns += painted ? 1 : 0;
    }
    return columns;
}

} // namespace

TEST(ThumbnailMaker, SizesOfTheFiveSteps)
{
    EXPECT_EQ(ThumbnailMaker::sizeForStep(0), QSize(40, 22)); // 45 x 0.5 truncated
    EXPECT_EQ(ThumbnailMaker::sizeForStep(1), QSize(60, 33));
    EXPECT_EQ(ThumbnailMaker::sizeForStep(2), QSize(80, 45));
    EXPECT_EQ(ThumbnailMaker::sizeForStep(3), QSize(120, 67));
    EXPECT_EQ(ThumbnailMaker::sizeForStep(9), QSize(160, 90));
    EXPECT_EQ(ThumbnailMaker::sizeForFactor(0.25), QSize(20, 11));
}

// A clip that is black for its first three seconds: the frame at two seconds is one colour, so a
// later place gives the picture.
TEST(ThumbnailMaker, ABlackStartGivesAPictureThatIsNotBlack)
{
    const QImage image = picture(thumbnail("schwarzstart.mp4"));
    ASSERT_EQ(image.size(), QSize(80, 45));
    EXPECT_GE(ThumbnailMaker::brightnessSpread(image), ThumbnailMaker::kUniformSpread);
    // A frame of the black start itself would count as one colour.
    QImage black(80, 45, QImage::Format_RGB32);
    black.fill(QColor(3, 3, 3));
    EXPECT_LT(ThumbnailMaker::brightnessSpread(black), ThumbnailMaker::kUniformSpread);
}

// A clip of 1.5 s: its last frame (the upper half turned red for the last 0.2 s).
TEST(ThumbnailMaker, AClipShorterThanTwoSecondsGivesItsLastFrame)
{
    const QImage image = picture(thumbnail("kurz.mp4", {160, 120}));
    ASSERT_EQ(image.size(), QSize(160, 120));
    const QColor top = image.pixelColor(80, 20);
    EXPECT_GT(top.red(), 180);
    EXPECT_LT(top.green(), 80);
    EXPECT_LT(top.blue(), 80);
}

// The picture keeps the shape the video is shown with, on black in the thumbnail's size.
TEST(ThumbnailMaker, TheShapeAsShown)
{
    struct Case
    {
        const char* file;
        int columns; // painted columns of an 80 x 45 thumbnail
    };
    const Case cases[] = {
        {"lang.mp4", 60},      // 4:3
        {"hochkant.mp4", 34},  // 320 x 240 turned by 90 degrees: 3:4 (blue is painted)
        {"anamorph.mp4", 60},  // 160 x 240 with pixels twice as wide: 4:3
        {"film.mkv", 80},      // 16:9 fills it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage image = picture(thumbnail(c.file));
        ASSERT_EQ(image.size(), QSize(80, 45));
        EXPECT_NEAR(paintedColumns(image), c.columns, 2);
    }
    // Turned as players turn it: the stored picture's red upper left quarter is shown at the lower
    // left (not mirrored, not turned the other way).
    const QImage turned = picture(thumbnail("hochkant.mp4", {90, 120}));
    ASSERT_EQ(turned.size(), QSize(90, 120));
    const auto red = [&](int x, int y) { return turned.pixelColor(x, y).red() > 150; };
    EXPECT_TRUE(red(10, 110));
    EXPECT_FALSE(red(10, 10));
    EXPECT_FALSE(red(80, 10));
    EXPECT_FALSE(red(80, 110));
}

// The same six seconds in H.264 and in HEVC give the same picture (within what the two encoders
// lose): the pictures skipped on the way to the place were really ones no other refers to.
TEST(ThumbnailMaker, HevcGivesTheSamePictureAsH264)
{
    const QImage h264 = picture(thumbnail("lang.mp4", {160, 120})).convertToFormat(QImage::Format_RGB32);
    const QImage hevc = picture(thumbnail("hevc.mp4", {160, 120})).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(hevc.size(), h264.size());
    double difference = 0;
    for (int y = 0; y < h264.height(); ++y) {
        for (int x = 0; x < h264.width(); ++x) {
            const QRgb a = h264.pixel(x, y), b = hevc.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    EXPECT_LT(difference / (3.0 * h264.width() * h264.height()), 8.0);
}

// Files without a picture give nothing, and the maker goes on with the next file.
TEST(ThumbnailMaker, FilesWithoutAPictureGiveNothing)
{
    CVlcLibrary vlc;
    vlc.load(QStringLiteral("libvlc.so.5")); // the fallback gets its chance where it is installed
    ThumbnailMaker maker(&vlc, {});
    for (const char* name : {"kaputt.mp4", "abgeschnitten.mp4", "leer.mp4", "ton.mp3", "notiz.txt", "fehlt.mp4"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(maker.make(test::media(name)).isEmpty());
    }
    EXPECT_EQ(picture(maker.make(test::media("clip.mp4"))).size(), QSize(80, 45));
}

// Files that name other files or addresses (a playlist named ".mp4", a concat list, a numbered
// picture name) give no picture: neither FFmpeg nor libvlc reads what they name. A listener on
// this machine sees no connection, and the local clip a playlist names is not pictured.
TEST(RealVlc, FilesInDisguiseReadNothingElse)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(test::media("clip.mp4"), dir.filePath(QStringLiteral("teil.mp4"))));
    ASSERT_TRUE(QFile::copy(test::media("clip.mp4"), dir.filePath(QStringLiteral("bild001.jpg"))));
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    const QByteArray port = QByteArray::number(listener.serverPort());
    const QStringList files{
        write("netz.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nhttp://127.0.0.1:" + port
                              + "/beacon/seg0.ts\n#EXT-X-ENDLIST\n"),
        write("lokal.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXTINF:6,\nteil.mp4\n#EXT-X-ENDLIST\n"),
        write("liste.mp4", "ffconcat version 1.0\nfile teil.mp4\n"),
        write("bild%03d.jpg", "kein Bild"),
    };
    CVlcLibrary vlc;
    vlc.load(QStringLiteral("libvlc.so.5")); // it would have been the fallback
    ThumbnailMaker maker(&vlc, {});
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(maker.make(file).isEmpty());
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(listener.hasPendingConnections());
    EXPECT_FALSE(listener.waitForNewConnection(200));
}

// A DVD folder is played by libvlc as before.
TEST(RealVlc, ThumbnailOfADvdFolder)
{
    CVlcLibrary vlc;
    if (!vlc.load(QStringLiteral("libvlc.so.5")))
        GTEST_SKIP() << "libvlc.so.5 is not installed";
    const QImage image = picture(thumbnail("Urlaub-DVD/VIDEO_TS", {80, 45}, &vlc));
    ASSERT_EQ(image.size(), QSize(80, 45));
    EXPECT_GE(ThumbnailMaker::brightnessSpread(image), ThumbnailMaker::kUniformSpread);
}

// A DVD that opens black (for 1.2 s) gets the picture about two seconds in, as files do, not
// its first, black frame.
TEST(RealVlc, ADvdThatOpensBlackGetsAPicture)
{
    CVlcLibrary vlc;
    if (!vlc.load(QStringLiteral("libvlc.so.5")))
        GTEST_SKIP() << "libvlc.so.5 is not installed";
    const QImage image = picture(thumbnail("Schwarz-DVD/VIDEO_TS", {80, 45}, &vlc));
    ASSERT_EQ(image.size(), QSize(80, 45));
    EXPECT_GE(ThumbnailMaker::brightnessSpread(image), ThumbnailMaker::kUniformSpread);
    // In its 16:9 shape: the picture fills the canvas to its top rows.
    const QRgb top = image.pixel(40, 2);
    EXPECT_GT(qRed(top) + qGreen(top) + qBlue(top), 60);
}

namespace {

// Ten entries of the project, their thumbnails made by a job on its own thread.
class ThumbnailRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.setDriveSource({});
        const char* sources[] = {"lang.mp4", "schwarzstart.mp4", "kurz.mp4", "hochkant.mp4", "film.mkv"};
        for (int i = 0; i < 10; ++i) {
            const QString path = dir.filePath(QStringLiteral("v%1.mp4").arg(i));
            QFile::copy(test::media(sources[i % 5]), path);
            entries.push_back(doc.adoptEntry(doc.createFileEntry(path)));
        }
    }
    std::shared_ptr<ThumbnailJob> job(int workers)
    {
        return std::make_shared<ThumbnailJob>(nullptr, doc, entries, ThumbnailMaker::Options{}, workers);
    }
    void run(const std::shared_ptr<ThumbnailJob>& j, JobThread& thread)
    {
        QEventLoop loop;
        QObject::connect(&thread, &JobThread::finished, &loop, &QEventLoop::quit);
        thread.start();
        loop.exec();
    }
    std::vector<QByteArray> pictures() const
    {
        std::vector<QByteArray> all;
        for (CListData* e : entries)
            all.push_back(e->thumbnailData);
        return all;
    }

    QTemporaryDir dir;
    CZelkoraDoc doc;
    std::vector<CListData*> entries;
};

} // namespace

TEST_F(ThumbnailRun, OneAndTwoWorkersGiveTheSamePictures)
{
    ASSERT_TRUE(job(1)->runHere());
    const std::vector<QByteArray> one = pictures();
    for (CListData* e : entries)
        e->thumbnailData.clear();
    auto two = job(2);
    ASSERT_TRUE(two->runHere());
    EXPECT_EQ(two->stored(), 10);
    EXPECT_TRUE(pictures() == one);
    for (const QByteArray& p : one)
        EXPECT_EQ(picture(p).size(), QSize(80, 45));
}

// Cancelled once the third picture is stored: three pictures, the other seven entries untouched,
// and the workers that had gone ahead stopped.
TEST_F(ThumbnailRun, CancelAfterTheThirdOfTen)
{
    entries[9]->setThumbnail(QByteArray("alt"));
    auto j = job(2);
    JobThread thread(j);
    j->onStored = [&](CListData*, const QByteArray&) {
        if (j->stored() == 3)
            thread.cancel();
    };
    run(j, thread);
    EXPECT_TRUE(thread.wasCancelled());
    EXPECT_EQ(j->stored(), 3);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(entries[size_t(i)]->thumbnailData.isEmpty(), i >= 3 && i != 9) << i;
    EXPECT_EQ(entries[9]->thumbnailData, QByteArray("alt"));
}

// Cancelled as the sixth file (slow to decode) is begun: that file is finished and stored,
// though the cancel came while it was made; the files after it are not begun and stay
// untouched.
TEST_F(ThumbnailRun, TheFileUnderWayAtACancelIsFinished)
{
    QFile::remove(entries[5]->fullPath());
    ASSERT_TRUE(QFile::copy(test::media("spaet.mp4"), entries[5]->fullPath()));
    auto j = job(1);
    JobThread thread(j);
    j->onBegun = [&](int i) {
        if (i == 5)
            thread.cancel();
    };
    run(j, thread);
    EXPECT_TRUE(thread.wasCancelled());
    EXPECT_EQ(j->stored(), 6);
    EXPECT_TRUE(j->missed().isEmpty()) << j->missed().join(u' ').toStdString();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(entries[size_t(i)]->thumbnailData.isEmpty(), i > 5) << i;
}

// The spread of brightness is a standard deviation: a dark frame with a little noise (5 of 255)
// counts as nearly uniform, a picture of black and white halves does not.
TEST(ThumbnailMaker, TheSpreadOfBrightness)
{
    QImage noise(80, 45, QImage::Format_RGB32);
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 80; ++x)
            noise.setPixel(x, y, (x + y) % 2 ? qRgb(15, 15, 15) : qRgb(25, 25, 25));
    EXPECT_NEAR(ThumbnailMaker::brightnessSpread(noise), 5.0, 0.1);
    EXPECT_LT(ThumbnailMaker::brightnessSpread(noise), ThumbnailMaker::kUniformSpread);
    QImage halves(80, 45, QImage::Format_RGB32);
    halves.fill(Qt::black);
    for (int y = 0; y < 45; ++y)
        for (int x = 40; x < 80; ++x)
            halves.setPixel(x, y, qRgb(255, 255, 255));
    EXPECT_NEAR(ThumbnailMaker::brightnessSpread(halves), 127.5, 0.1);
}
