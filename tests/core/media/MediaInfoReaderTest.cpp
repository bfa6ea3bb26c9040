/*
 * Reads fixture media through the loaded library into CMediaInfoData records and compares them
 * with the known properties of those files. The fixture loads the library once for the whole
 * suite, and its tests share that load, so a test that unloads it has to leave one load in place.
 * The tests cover full reads, absent streams, DVD title sets, unreadable paths and the mode that
 * takes the duration alone. The number conversions at the end need no library and stand outside
 * the fixture.
 */
#include "MediaFixtures.h"
#include "media/CMediaInfoReader.h"
#include "media/MediaInfoLibrary.h"
#include "model/CMediaInfoData.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zelkora;
using test::media;

namespace {

class MediaInfoReader : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one. The 1 from load() means
    // success and is no count: a second load() also returns 1.
    static void SetUpTestSuite()
    {
        MediaInfoLibrary::ensureUtf8CType();
        ASSERT_EQ(MediaInfoLibrary::instance().load(), 1);
    }
    static void TearDownTestSuite() { MediaInfoLibrary::instance().unload(); }

    // Starts from a fresh record each time, so a field the reader does not fill shows its default.
    // Title matters for DVD folders; plain files go with 0.
    static CMediaInfoData read(const QString& path, unsigned title = 0)
    {
        CMediaInfoData m;
        CMediaInfoReader::read(path, CMediaInfoReader::Full, m, title);
        return m;
    }
};

} // namespace

TEST_F(MediaInfoReader, EveryFieldOfAVideoWithSound)
{
    const QString path = media("clip.mp4");
    const CMediaInfoData m = read(path);
    EXPECT_EQ(m.fileSize, QFileInfo(path).size());
    EXPECT_EQ(m.fileExtension, QStringLiteral("mp4"));
    EXPECT_EQ(m.mediaFileName, QStringLiteral("clip"));
    EXPECT_EQ(m.videoCount, 1);
    EXPECT_EQ(m.audioCount, 1);
    EXPECT_EQ(m.containerFormat, QStringLiteral("MPEG-4"));
    EXPECT_EQ(m.containerProfile, QStringLiteral("Base Media"));
    EXPECT_EQ(m.duration, 2000);
    EXPECT_EQ(m.durationText, QStringLiteral("00:00:02.000"));
    // The expected text is built from the file's own time, because a copy or checkout of the
    // fixture changes it.
    EXPECT_EQ(m.fileModifiedDate,
              QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(m.width, 320);
    EXPECT_EQ(m.height, 240);
    EXPECT_GT(m.videoBitRate, 100000);
    EXPECT_EQ(m.displayAspectRatio, QStringLiteral("4:3"));
    EXPECT_DOUBLE_EQ(m.frameRate, 25.0);
    // The older codec parameters answer only in the library's legacy mode.
    EXPECT_EQ(m.videoCodec, QStringLiteral("AVC"));
    // Only the beginning is compared, so text after the profile name may vary.
    EXPECT_TRUE(m.videoCodecProfile.text().startsWith(QStringLiteral("Constrained Baseline")));
    EXPECT_FALSE(m.videoCodecSettings.isEmpty());
    EXPECT_EQ(m.videoCodecIdInfo, QStringLiteral("Advanced Video Coding"));
    EXPECT_EQ(m.videoCodecId, QStringLiteral("avc1"));
    // Agrees with the values above: 2000 ms at 25 frames per second make 50 frames.
    EXPECT_EQ(m.frameCount, 50);
    // The measured rate may lie between 88000 and 104000.
    EXPECT_NEAR(m.audioBitRate, 96000, 8000);
    EXPECT_EQ(m.samplingRate, 44100);
    EXPECT_EQ(m.channels, 2);
    EXPECT_EQ(m.audioFormat, QStringLiteral("AAC"));
    EXPECT_EQ(m.audioCodec, QStringLiteral("AAC LC"));
    EXPECT_EQ(m.audioCodecId, QStringLiteral("mp4a-40-2"));
}

// One file has sound only, the other a picture only, so each half of the record is seen empty
// while the other is filled.
TEST_F(MediaInfoReader, MissingStreamsGiveZerosAndEmptyTexts)
{
    const CMediaInfoData sound = read(media("ton.mp3"));
    EXPECT_EQ(sound.videoCount, 0);
    EXPECT_EQ(sound.width, 0);
    EXPECT_EQ(sound.frameRate, 0.0);
    EXPECT_TRUE(sound.videoCodec.isEmpty());
    EXPECT_TRUE(sound.displayAspectRatio.isEmpty());
    EXPECT_EQ(sound.audioCount, 1);
    EXPECT_EQ(sound.duration, 3030);

    const CMediaInfoData silent = read(media("film.mkv"));
    EXPECT_EQ(silent.audioCount, 0);
    EXPECT_EQ(silent.audioBitRate, 0);
    EXPECT_EQ(silent.samplingRate, 0);
    EXPECT_TRUE(silent.audioFormat.isEmpty());
    EXPECT_EQ(silent.displayAspectRatio, QStringLiteral("16:9"));
    EXPECT_DOUBLE_EQ(silent.frameRate, 30.0);
    EXPECT_EQ(silent.containerFormat, QStringLiteral("Matroska"));
}

TEST_F(MediaInfoReader, FileNamesWithUmlauts)
{
    const CMediaInfoData m = read(media("Übung größer.mp4"));
    EXPECT_EQ(m.mediaFileName, QStringLiteral("Übung größer"));
    EXPECT_EQ(m.width, 320);
}

// The title number picks the title set: 1 reads VTS_01_0 and 2 reads VTS_02_0, each with its own
// duration. 0 stands for the disc as a whole.
TEST_F(MediaInfoReader, DvdTitleSets)
{
    const QString dvd = media("Urlaub-DVD/VIDEO_TS/");
    const CMediaInfoData one = read(dvd, 1);
    EXPECT_EQ(one.mediaFileName, QStringLiteral("VTS_01_0"));
    EXPECT_EQ(one.duration, 2000);
    EXPECT_EQ(one.width, 720);
    EXPECT_EQ(one.height, 576);
    EXPECT_EQ(one.displayAspectRatio, QStringLiteral("16:9"));
    EXPECT_DOUBLE_EQ(one.frameRate, 25.0);
    const CMediaInfoData two = read(dvd, 2);
    EXPECT_EQ(two.mediaFileName, QStringLiteral("VTS_02_0"));
    EXPECT_EQ(two.duration, 3000);
    // This disc has no menu: the entry shows its first title set, not the menu placeholders.
    const CMediaInfoData entry = read(dvd, 0);
    EXPECT_EQ(entry.mediaFileName, QStringLiteral("VTS_01_0"));
    EXPECT_EQ(entry.height, 576);
    // A title set that does not exist reads nothing.
    EXPECT_EQ(read(dvd, 12).duration, 0);
}

TEST_F(MediaInfoReader, AMissingFileOverwritesEveryField)
{
    // The record is filled first, so any field that the failed read did not reset would show in
    // the comparison with an empty one.
    CMediaInfoData m = read(media("clip.mp4"));
    CMediaInfoReader::read(media("gibt-es-nicht.mp4"), CMediaInfoReader::Full, m);
    EXPECT_EQ(m, CMediaInfoData());
    // A pipe or a device behind a link reads the same, and never stops or busies the reader.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("rohr.mp4"));
    // A plain open of a pipe for reading waits for a writer, and none ever comes here; /dev/zero
    // in turn never reaches an end. A reader that opened either would hang this test instead of
    // failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString zero = dir.filePath(QStringLiteral("null.mp4"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& path : {fifo, zero}) {
        // Filled again in each round, since the read before left the record empty.
        m = read(media("clip.mp4"));
        CMediaInfoReader::read(path, CMediaInfoReader::Full, m);
        EXPECT_EQ(m, CMediaInfoData()) << path.toStdString();
    }
}

TEST_F(MediaInfoReader, DurationOnlyTouchesNothingElse)
{
    CMediaInfoData m = read(media("film.mkv"));
    const CMediaInfoData before = m;
    // The record of film.mkv takes the 3030 ms of ton.mp3. Once the old duration is put back, the
    // whole record must equal the copy taken before, which covers the other fields in one
    // comparison.
    CMediaInfoReader::read(media("ton.mp3"), CMediaInfoReader::DurationOnly, m);
    EXPECT_EQ(m.duration, 3030);
    m.duration = before.duration;
    EXPECT_EQ(m, before);
}

TEST_F(MediaInfoReader, WithoutTheLibraryRecordsStayUntouched)
{
    MediaInfoLibrary& lib = MediaInfoLibrary::instance();
    // Takes back the suite's only load, so the library is really gone until the load() below.
    lib.unload();
    ASSERT_FALSE(lib.isAvailable());
    CMediaInfoData m;
    // A value no read has set: it survives only if the reader returns without resetting the
    // record, unlike with a missing file.
    m.width = 7;
    CMediaInfoReader::read(media("clip.mp4"), CMediaInfoReader::Full, m);
    EXPECT_EQ(m.width, 7);
    EXPECT_TRUE(m.containerFormat.isEmpty());
    ASSERT_EQ(lib.load(), 1);
    EXPECT_EQ(lib.load(QStringLiteral("/nirgends/libmediainfo.so")), 1); // counted, not reloaded
    // Two loads less one unload leave one, which keeps the library available for later tests and
    // for the unload at the end of the suite.
    lib.unload();
    EXPECT_TRUE(lib.isAvailable());
}

// The leading number counts and the rest is ignored, so " 12abc" gives 12; text without a number
// gives 0.
TEST(MediaInfoNumbers, LeadingDecimalConversions)
{
    EXPECT_DOUBLE_EQ(CMediaInfoReader::toDouble(QStringLiteral("29.970")), 29.97);
    EXPECT_DOUBLE_EQ(CMediaInfoReader::toDouble(QStringLiteral("25.000 fps")), 25.0);
    EXPECT_DOUBLE_EQ(CMediaInfoReader::toDouble(QString()), 0.0);
    EXPECT_DOUBLE_EQ(CMediaInfoReader::toDouble(QStringLiteral("x")), 0.0);
    EXPECT_EQ(CMediaInfoReader::toInt(QStringLiteral(" 12abc")), 12);
    EXPECT_EQ(CMediaInfoReader::toInt(QStringLiteral("-3")), -3);
    // Too large for an int, so the result stops at the highest one, 2147483647, instead of
    // wrapping round.
    EXPECT_EQ(CMediaInfoReader::toInt(QStringLiteral("99999999999")), 2147483647);
    EXPECT_EQ(CMediaInfoReader::toInt64(QStringLiteral("5000000000")), 5000000000LL);
    EXPECT_EQ(CMediaInfoReader::toInt64(QStringLiteral("")), 0);
}
