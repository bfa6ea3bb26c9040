#include "MediaFixtures.h"
#include "model/CListData.h"
#include "storyboard/ContactSheet.h"
#include "storyboard/ContactSheetJob.h"
#include "storyboard/StoryboardCache.h"
#include "storyboard/StoryboardJob.h"
#include "storyboard/StoryboardMaker.h"
#include "thumbnails/FrameGrabber.h"
#include "thumbnails/ThumbnailMaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <sys/time.h>

using namespace zelkora;

namespace {

double meanBrightness(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            sum += 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
        }
    }
    return sum / (rgb.width() * rgb.height());
}

// The second of sekunden.mp4 a picture shows: each second is 5 steps of video range brighter.
int secondShown(const QImage& picture) { return int(std::lround((meanBrightness(picture) - 69.9) / 5.82)); }

QImage decoded(const QByteArray& jpeg) { return QImage::fromData(jpeg, "JPEG"); }

std::vector<int> secondsOf(const Storyboard& board)
{
    std::vector<int> seconds;
    for (const auto& f : board.frames)
        seconds.push_back(int(std::lround(f.seconds)));
    return seconds;
}

std::unique_ptr<CListData> entryFor(const QString& path)
{
    auto e = std::make_unique<CListData>();
    const QFileInfo info(path);
    e->directory = info.absolutePath() + QLatin1Char('/');
    e->fileName = info.fileName();
    e->volumeSerial = 0x1234;
    e->mediaInfo = std::make_unique<CMediaInfoData>();
    e->mediaInfo->fileSize = info.size();
    e->mediaInfo->fileModifiedDate = QStringLiteral("UTC 2026-12-01 10:00:00");
    return e;
}

void setModified(const QString& path, int64_t secondsSinceEpoch)
{
    const timeval times[2] = {{secondsSinceEpoch, 0}, {secondsSinceEpoch, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
}

} // namespace

// A key frame a second: the frames are the key frames nearest eight places spread over the
// middle 90 %; the black seconds 8 and 9 are passed for the next key frame; each picture shows
// the second its time says.
TEST(StoryboardMaker, KeyFramesSpreadOverThePlayTimeWithoutUniformOnes)
{
    StoryboardMaker maker({80, 45}, 8);
    const Storyboard board = maker.make(test::media("sekunden.mp4"));
    ASSERT_EQ(board.frames.size(), 8u);
    EXPECT_EQ(secondsOf(board), (std::vector<int>{2, 4, 7, 10, 11, 13, 16, 18}));
    for (const auto& f : board.frames) {
        SCOPED_TRACE(f.seconds);
        const QImage picture = decoded(f.jpeg);
        ASSERT_EQ(picture.size(), QSize(80, 45));
        EXPECT_EQ(secondShown(picture), int(std::lround(f.seconds)));
        EXPECT_NEAR(f.seconds, std::round(f.seconds), 0.001); // a key frame, not decoded to a place
    }
    // Four frames: places 3.25, 7.75 (key 8 black, 9 black, then 10 is past its share: the most
    // varied of its share is taken), 12.25, 16.75.
    const Storyboard four = StoryboardMaker({80, 45}, 4).make(test::media("sekunden.mp4"));
    EXPECT_EQ(secondsOf(four), (std::vector<int>{3, 10, 12, 17}));
}

// A clip of 1.5 s with one key frame: what it has, each frame once and in order; files without
// a picture give none.
TEST(StoryboardMaker, ShortClipsAndFilesWithoutPictures)
{
    StoryboardMaker maker({80, 45}, 8);
    const Storyboard board = maker.make(test::media("kurz.mp4"));
    ASSERT_FALSE(board.isEmpty());
    EXPECT_LE(board.frames.size(), 8u);
    for (size_t i = 0; i < board.frames.size(); ++i) {
        EXPECT_LT(board.frames[i].seconds, 1.5);
        if (i > 0)
            EXPECT_GT(board.frames[i].seconds, board.frames[i - 1].seconds);
    }
    // A video of one colour has pictures all the same: the most varied (all alike) are taken.
    const Storyboard black = maker.make(test::media("schwarz.mp4"));
    EXPECT_FALSE(black.isEmpty());
    for (const char* name : {"kaputt.mp4", "leer.mp4", "ton.mp3", "fehlt.mp4", "Urlaub-DVD"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(maker.make(test::media(name)).isEmpty());
    }
}

// The single thumbnail takes a key frame that follows its place closely, decoded alone; one
// that lies too far (a clip with one key frame) is decoded forward to the place.
TEST(FrameGrabber, KeyFrameNearAPlace)
{
    FrameGrabber grabber;
    ASSERT_EQ(grabber.open(QFile::encodeName(test::media("sekunden.mp4"))), FrameGrabber::Opened::Video);
    const QImage after = grabber.keyFrameNear(2.4, 3.0, 0, {80, 45});
    ASSERT_FALSE(after.isNull());
    EXPECT_DOUBLE_EQ(grabber.lastTime(), 3.0);
    EXPECT_EQ(secondShown(after), 3);
    const QImage before = grabber.keyFrameNear(5.3, 0.5, 0.5, {80, 45});
    EXPECT_DOUBLE_EQ(grabber.lastTime(), 5.0);
    EXPECT_EQ(secondShown(before), 5);
    EXPECT_TRUE(grabber.keyFrameNear(19.5, 3.0, 0, {80, 45}).isNull()); // no key frame after 19
    // At the edges: a key frame exactly as far as allowed is taken; of two as near, the earlier.
    EXPECT_FALSE(grabber.keyFrameNear(2.0, 1.0, 0, {80, 45}).isNull());
    EXPECT_DOUBLE_EQ(grabber.lastTime(), 2.0);
    EXPECT_FALSE(grabber.keyFrameNear(2.25, 0.75, 0, {80, 45}).isNull());
    EXPECT_DOUBLE_EQ(grabber.lastTime(), 3.0);
    EXPECT_TRUE(grabber.keyFrameNear(2.25, 0.7, 0.2, {80, 45}).isNull());
    EXPECT_FALSE(grabber.keyFrameNear(6.5, 1.0, 1.0, {80, 45}).isNull());
    EXPECT_DOUBLE_EQ(grabber.lastTime(), 6.0);
    const QImage place = grabber.frameAt(6.5, {80, 45});
    EXPECT_NEAR(grabber.lastTime(), 6.5, 0.05);
    EXPECT_EQ(secondShown(place), 6);
    ASSERT_EQ(grabber.open(QFile::encodeName(test::media("spaet.mp4"))), FrameGrabber::Opened::Video);
    EXPECT_TRUE(grabber.keyFrameNear(2.0, 1.5, 0, {80, 45}).isNull());
    EXPECT_FALSE(grabber.frameAt(2.0, {80, 45}).isNull());
}

TEST(Storyboard, FrameUnderAPointAcrossTheCell)
{
    Storyboard board;
    board.frames.resize(4);
    const std::pair<int, int> cases[] = {{0, 0}, {19, 0}, {20, 1}, {59, 2}, {79, 3}, {80, 3}, {-5, 0}};
    for (const auto& [x, frame] : cases)
        EXPECT_EQ(board.frameAt(x, 80), frame) << x;
    EXPECT_EQ(Storyboard().frameAt(10, 80), -1);
}

class StoryboardCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        clip = dir.filePath(QStringLiteral("clip.mp4"));
        ASSERT_TRUE(QFile::copy(test::media("clip.mp4"), clip));
        setModified(clip, 1'700'000'000);
        entry = entryFor(clip);
        key = StoryboardCache::keyOf(*entry);
        board.frames = {{0.5, QByteArrayLiteral("eins")}, {1.5, QByteArrayLiteral("zwei")}};
    }
    QString folder() const { return dir.filePath(QStringLiteral("cache")); }

    QTemporaryDir dir;
    QString clip;
    std::unique_ptr<CListData> entry;
    StoryboardCache::Key key;
    Storyboard board;
};

TEST_F(StoryboardCacheTest, KeptByWhatTheEntrySaysAndStaleWhenTheFileChanged)
{
    StoryboardCache cache(folder());
    EXPECT_FALSE(cache.load(key, QStringLiteral("/a.zkat")));
    ASSERT_TRUE(cache.store(key, board, 8, QStringLiteral("/a.zkat"), clip));
    const auto loaded = cache.load(key, QStringLiteral("/a.zkat"));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->frames.size(), 2u);
    EXPECT_EQ(loaded->frames[1].jpeg, "zwei");
    EXPECT_DOUBLE_EQ(loaded->frames[1].seconds, 1.5);
    EXPECT_TRUE(cache.isCurrent(key, clip, 8));
    EXPECT_FALSE(cache.isCurrent(key, clip, 12)); // made for another number of frames
    // Not connected: what is kept is all there is.
    EXPECT_TRUE(cache.isCurrent(key, dir.filePath(QStringLiteral("weg/clip.mp4")), 8));
    // Each field of the key names another entry.
    for (int field = 0; field < 5; ++field) {
        StoryboardCache::Key other = key;
        switch (field) {
        case 0: other.serial += 1; break;
        case 1: other.directory += QStringLiteral("x/"); break;
        case 2: other.name = QStringLiteral("clip2.mp4"); break;
        case 3: other.size += 1; break;
        case 4: other.modified = QStringLiteral("UTC 2026-12-02 10:00:00"); break;
        }
        EXPECT_FALSE(cache.load(other, QStringLiteral("/a.zkat"))) << field;
        EXPECT_NE(cache.fileOf(other), cache.fileOf(key)) << field;
    }
    // The file changed on disk while its entry still says the old: made again.
    setModified(clip, 1'700'000'100);
    EXPECT_FALSE(cache.isCurrent(key, clip, 8));
    // A file of another version is nothing.
    {
        QFile other(cache.fileOf(key));
        ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        QByteArray bytes = other.readAll();
        bytes[7] = char(bytes[7] + 1);
        other.seek(0);
        other.write(bytes);
        other.close();
        EXPECT_FALSE(cache.load(key, QStringLiteral("/a.zkat")));
        bytes[7] = char(bytes[7] - 1);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(bytes);
        other.close();
        ASSERT_TRUE(cache.load(key, QStringLiteral("/a.zkat")));
    }
    // A damaged file is nothing.
    QFile damaged(cache.fileOf(key));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.resize(damaged.size() - 3);
    damaged.close();
    EXPECT_FALSE(cache.load(key, QStringLiteral("/a.zkat")));
}

// Removing an entry from one catalogue leaves the storyboard to another; from the last it is
// set aside, comes back for an undo, and is gone when the cache is done with it.
TEST_F(StoryboardCacheTest, RemovedEntriesAndOtherCatalogues)
{
    const QString a = QStringLiteral("/a.zkat"), b = QStringLiteral("/b.zkat");
    {
        StoryboardCache cache(folder());
        ASSERT_TRUE(cache.store(key, board, 8, a, clip));
        ASSERT_TRUE(cache.store(key, board, 8, b, clip));
        cache.remove(key, a);
        EXPECT_TRUE(QFile::exists(cache.fileOf(key)));
        // One set aside by a program that ended without its clean-up is in the way.
        QFile stale(cache.setAsideFileOf(key));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
        cache.remove(key, b);
        EXPECT_FALSE(QFile::exists(cache.fileOf(key)));
        EXPECT_TRUE(QFile::exists(cache.setAsideFileOf(key)));
        EXPECT_FALSE(cache.isCurrent(key, clip, 8));
        // Undo: the entry is back.
        ASSERT_TRUE(cache.load(key, b));
        EXPECT_TRUE(QFile::exists(cache.fileOf(key)));
        EXPECT_FALSE(QFile::exists(cache.setAsideFileOf(key)));
        cache.remove(key, b);
    }
    StoryboardCache later(folder());
    EXPECT_FALSE(QFile::exists(later.setAsideFileOf(key)));
    EXPECT_FALSE(later.load(key, b));
}

// Over its limit the cache drops the least recently used first; reading one makes it young.
TEST_F(StoryboardCacheTest, TrimmedOldestFirst)
{
    Storyboard big;
    big.frames = {{1.0, QByteArray(4000, 'x')}};
    StoryboardCache cache(folder(), 10'000);
    std::vector<StoryboardCache::Key> keys;
    for (int i = 0; i < 3; ++i) {
        StoryboardCache::Key k = key;
        k.name = QStringLiteral("f%1.mp4").arg(i);
        ASSERT_TRUE(cache.store(k, big, 8, QStringLiteral("/a.zkat"), clip));
        setModified(cache.fileOf(k), 1'700'000'000 + i * 10);
        keys.push_back(k);
    }
    ASSERT_TRUE(cache.load(keys[0], QStringLiteral("/a.zkat"))); // used just now
    EXPECT_LE(cache.trim(), 10'000);
    EXPECT_TRUE(QFile::exists(cache.fileOf(keys[0])));
    EXPECT_FALSE(QFile::exists(cache.fileOf(keys[1])));
    EXPECT_TRUE(QFile::exists(cache.fileOf(keys[2])));
}

// The run makes what is missing and passes over what is kept; a changed file is made again.
TEST_F(StoryboardCacheTest, TheRunUsesTheCacheTheSecondTime)
{
    StoryboardCache cache(folder());
    const QString missing = dir.filePath(QStringLiteral("fehlt.mp4"));
    auto gone = entryFor(missing);
    gone->directory = dir.path() + QStringLiteral("/");
    gone->fileName = QStringLiteral("fehlt.mp4");
    const std::vector<CListData*> entries{entry.get(), gone.get()};
    StoryboardJob::Options options;
    options.frames = 3;
    StoryboardJob first(cache, entries, QStringLiteral("/a.zkat"), options, 2);
    ASSERT_TRUE(first.runHere());
    EXPECT_EQ(first.made(), 1);
    EXPECT_EQ(first.missed(), QStringList{missing});
    const auto kept = cache.load(key, QStringLiteral("/a.zkat"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->frames.size(), 3u);
    StoryboardJob second(cache, {entry.get()}, QStringLiteral("/a.zkat"), options, 2);
    ASSERT_TRUE(second.runHere());
    EXPECT_EQ(second.made(), 0);
    setModified(clip, 1'700'000'500);
    StoryboardJob third(cache, {entry.get()}, QStringLiteral("/a.zkat"), options, 2);
    ASSERT_TRUE(third.runHere());
    EXPECT_EQ(third.made(), 1);
}

// A contact sheet: the header's two lines above a grid of the frames in order, each with its
// time; written under the file's own name, never over a file that is there.
TEST_F(StoryboardCacheTest, ContactSheetOfAClip)
{
    auto e = entryFor(test::media("sekunden.mp4"));
    e->mediaInfo->duration = 20000;
    e->mediaInfo->width = 160;
    e->mediaInfo->height = 90;
    e->mediaInfo->videoCodec = QStringLiteral("AVC");
    const QStringList header = ContactSheet::headerOf(*e);
    ASSERT_EQ(header.size(), 2);
    EXPECT_EQ(header[0], QStringLiteral("sekunden.mp4"));
    EXPECT_TRUE(header[1].contains(QStringLiteral("00:00:20"))) << header[1].toStdString();
    EXPECT_TRUE(header[1].contains(QStringLiteral("160 × 90")));
    EXPECT_TRUE(header[1].contains(QStringLiteral("AVC")));

    const Storyboard board = StoryboardMaker({160, 90}, 6).make(test::media("sekunden.mp4"));
    ASSERT_EQ(board.frames.size(), 6u);
    const QImage sheet = ContactSheet::draw(header, board, 3, {});
    // Three columns of two rows of 160 x 90 with 6 between, 10 around, below the header.
    ASSERT_GE(sheet.width(), 3 * 160 + 2 * 6 + 20);
    const int left = (sheet.width() - (3 * 160 + 2 * 6)) / 2;
    const int top = sheet.height() - 10 - (2 * 90 + 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QImage cell = sheet.copy(left + (i % 3) * 166, top + (i / 3) * 96, 160, 60); // clear of the time
        EXPECT_EQ(secondShown(cell), int(std::lround(board.frames[size_t(i)].seconds)));
    }
    // The header holds dark text on the white page; the time's band is dark on the frame.
    const QImage head = sheet.copy(0, 0, sheet.width(), top);
    int dark = 0;
    for (int y = 0; y < head.height(); ++y)
        for (int x = 0; x < head.width(); ++x)
            dark += qGray(head.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 50);
    EXPECT_LT(qGray(sheet.pixel(left + 160 - 3, top + 90 - 3)), 110);

    // The grid's shape: rows as the frames need them, columns as asked (at most the frames),
    // never narrower than 320.
    struct Layout
    {
        int frames, columns, width, rows;
    };
    const Layout layouts[] = {{6, 3, 3 * 160 + 2 * 6 + 20, 2},
                              {7, 3, 3 * 160 + 2 * 6 + 20, 3},
                              {1, 4, 320, 1},
                              {6, 40, 6 * 160 + 5 * 6 + 20, 1},
                              {6, 0, 320, 6}};
    const int oneRow = ContactSheet::draw(header, [&] {
                           Storyboard b;
                           b.frames.assign(board.frames.begin(), board.frames.begin() + 1);
                           return b;
                       }(), 4, {}).height();
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.frames * 100 + l.columns);
        Storyboard part;
        for (int i = 0; i < l.frames; ++i)
            part.frames.push_back(board.frames[size_t(i) % board.frames.size()]);
        const QImage drawn = ContactSheet::draw(header, part, l.columns, {});
        EXPECT_EQ(drawn.width(), l.width);
        EXPECT_EQ(drawn.height(), oneRow + (l.rows - 1) * (90 + 6));
    }

    // Into a folder: beside a file of the same name that was there, never over it.
    const QString out = dir.filePath(QStringLiteral("bogen"));
    QDir().mkpath(out);
    QFile mine(QDir(out).filePath(QStringLiteral("sekunden.mp4.jpg")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("meins");
    mine.close();
    // What is kept is the thumbnail's size: the file is there, so the sheet's frames are made
    // at the sheet's size.
    StoryboardCache cache(folder());
    ASSERT_TRUE(cache.store(StoryboardCache::keyOf(*e), StoryboardMaker({80, 45}, 8).make(test::media("sekunden.mp4")), 8,
                            QStringLiteral("/a.zkat"), test::media("sekunden.mp4")));
    ContactSheetJob job(cache, {e.get()}, QStringLiteral("/a.zkat"), out, {}, 1);
    ASSERT_TRUE(job.runHere());
    ASSERT_EQ(job.written(), QStringList{QDir(out).filePath(QStringLiteral("sekunden.mp4 (2).jpg"))});
    EXPECT_EQ(QImage(job.written()[0]).width(), ContactSheetJob::Options().columns * 240 + 3 * 6 + 20);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "meins");
    // A name from the catalogue never leads out of the folder.
    e->fileName = QStringLiteral("../../weg.mp4");
    EXPECT_EQ(ContactSheet::fileFor(*e, out, QStringLiteral("png")), QDir(out).filePath(QStringLiteral("weg.mp4.png")));
}
