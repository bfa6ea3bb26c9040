#include "MediaFixtures.h"
#include "media/ExistenceJob.h"
#include "media/ListRefresh.h"
#include "media/MediaAnalysisJob.h"
#include "media/MediaInfoLibrary.h"
#include "media/MediaPrefetch.h"
#include "model/CZelkoraDoc.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelkora;
using test::media;

namespace {

class ListRefreshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MediaInfoLibrary::instance().load();
        doc.setDriveSource({});
        // Rows: a copy of clip.mp4, a missing file, film.mkv, another copy of clip.mp4.
        QFile::copy(media("clip.mp4"), dir.filePath(QStringLiteral("a.mp4")));
        QFile::copy(media("clip.mp4"), dir.filePath(QStringLiteral("d.mp4")));
        for (const QString& path : {dir.filePath(QStringLiteral("a.mp4")), dir.filePath(QStringLiteral("fehlt.mp4")),
                                    media("film.mkv"), dir.filePath(QStringLiteral("d.mp4"))})
            doc.shownEntries.push_back(doc.adoptEntry(doc.createFileEntry(path)));
    }
    void TearDown() override { MediaInfoLibrary::instance().unload(); }

    // The refresh of these rows as zkat runs it; progress (done, total, path) is recorded.
    bool refresh(const std::vector<int>& rows, int mode, int workers = 1)
    {
        std::vector<CListData*> entries;
        for (int r : rows)
            entries.push_back(doc.shownEntries[size_t(r)]);
        MediaAnalysisJob job(doc, entries, mode, workers);
        progress.clear();
        return job.runHere([&](int done, int total, const QString& path) {
            progress.push_back({done, total, path});
        });
    }
    struct Step
    {
        int done;
        int total;
        QString path;
    };

    QTemporaryDir dir;
    CZelkoraDoc doc;
    std::vector<Step> progress;
};

} // namespace

TEST_F(ListRefreshTest, OneMarkedRowPerStep)
{
    const std::vector<int> marked{1, 3};
    EXPECT_TRUE(refresh(marked, ListRefresh::RebuildMediaInfo));
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].total, 2);
    EXPECT_EQ(progress[0].done, 1);
    EXPECT_TRUE(progress[0].path.endsWith(QStringLiteral("fehlt.mp4")));
    EXPECT_EQ(progress[1].done, 2);
    EXPECT_EQ(doc.shownEntries[1]->fileExists, 0);
    EXPECT_FALSE(doc.shownEntries[1]->mediaInfo);
    ASSERT_TRUE(doc.shownEntries[3]->mediaInfo);
    EXPECT_EQ(doc.shownEntries[3]->mediaInfo->width, 320);
    EXPECT_FALSE(doc.shownEntries[0]->mediaInfo); // not marked
    EXPECT_TRUE(doc.isModified());

    // A missing file alone changes nothing stored.
    doc.setModifiedFlag(false);
    EXPECT_TRUE(refresh({1}, ListRefresh::RebuildMediaInfo));
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(refresh({}, 3));
    EXPECT_TRUE(progress.empty());
}

TEST_F(ListRefreshTest, DateFromTheRecordElseFromTheFile)
{
    const QDateTime written(QDate(2013, 7, 1), QTime(18, 30, 5));
    QFile f(dir.filePath(QStringLiteral("a.mp4")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
    f.close();

    CListData& withRecord = *doc.shownEntries[0];
    CListData& plain = *doc.shownEntries[3];
    EXPECT_TRUE(refresh({0, 3}, ListRefresh::RebuildMediaInfo | ListRefresh::DateFromFile));
    EXPECT_EQ(withRecord.date.toDateTime(), written);
    EXPECT_EQ(withRecord.date.listText(), QStringLiteral("01.07.2013 18.30.05"));

    // A record whose date text does not parse: the file's own time.
    withRecord.mediaInfo->fileModifiedDate = QStringLiteral("kaputt");
    withRecord.date = {};
    ListRefresh::takeDate(withRecord, written);
    EXPECT_EQ(withRecord.date.toDateTime(), written);
    // No record at all: the file's time as well.
    plain.mediaInfo.reset();
    plain.date = {};
    EXPECT_TRUE(refresh({3}, ListRefresh::DateFromFile));
    EXPECT_TRUE(plain.date.isShown());
    // Neither: unchanged.
    CListData& missing = *doc.shownEntries[1];
    missing.date = {1.5, OleDate::Valid};
    EXPECT_TRUE(refresh({1}, ListRefresh::DateFromFile));
    EXPECT_EQ(missing.date.value, 1.5);
}

TEST_F(ListRefreshTest, ExistenceTest)
{
    ExistenceJob(doc, doc.shownEntries).runHere();
    EXPECT_EQ(doc.shownEntries[0]->fileExists, 1);
    EXPECT_EQ(doc.shownEntries[1]->fileExists, 0);
    QFile::remove(dir.filePath(QStringLiteral("d.mp4")));
    ExistenceJob(doc, doc.shownEntries).runHere();
    EXPECT_EQ(doc.shownEntries[3]->fileExists, 0);
}

// Workers read ahead with handles of their own; the owning thread applies their records in
// row order. Whatever the number of workers, every entry ends exactly as with one.
TEST_F(ListRefreshTest, WorkersGiveTheSameRecordsAsReadingInPlace)
{
    for (const char* name : {"ton.mp3", "Übung größer.mp4", "notiz.txt"})
        doc.shownEntries.push_back(doc.adoptEntry(doc.createFileEntry(media(name))));
    doc.shownEntries.push_back(doc.adoptEntry(doc.createDvdEntry(media("Urlaub-DVD/VIDEO_TS"))));
    std::vector<int> all;
    for (size_t i = 0; i < doc.shownEntries.size(); ++i)
        all.push_back(int(i));

    const auto refreshed = [&](int workers) {
        for (CListData* e : doc.shownEntries)
            e->mediaInfo.reset();
        EXPECT_TRUE(refresh(all, ListRefresh::RebuildMediaInfo, workers));
        EXPECT_EQ(progress.size(), all.size());
        std::vector<CMediaInfoData> records;
        for (CListData* e : doc.shownEntries)
            records.push_back(e->mediaInfo ? *e->mediaInfo : CMediaInfoData());
        return records;
    };
    const std::vector<CMediaInfoData> inPlace = refreshed(1);
    ASSERT_EQ(inPlace[0].width, 320);
    EXPECT_EQ(inPlace[1].width, 0); // the missing file has no record
    for (int workers : {2, 3, 8}) {
        const std::vector<CMediaInfoData> parallel = refreshed(workers);
        for (size_t i = 0; i < inPlace.size(); ++i)
            EXPECT_TRUE(parallel[i] == inPlace[i]) << "workers " << workers << ", row " << i;
    }
}

// After reading, the files without a video stream are named (a text file, sound only, an empty
// file with a video's name); videos, DVD folders and entries without properties are not.
TEST_F(ListRefreshTest, FilesWithoutAVideoAreNamed)
{
    if (!MediaInfoLibrary::instance().isAvailable())
        GTEST_SKIP() << "libmediainfo is not installed";
    QFile::copy(media("notiz.txt"), dir.filePath(QStringLiteral("notiz.txt")));
    QFile::copy(media("ton.mp3"), dir.filePath(QStringLiteral("ton.mp3")));
    QFile(dir.filePath(QStringLiteral("leer.mp4"))).open(QIODevice::WriteOnly);
    for (const char* name : {"notiz.txt", "ton.mp3", "leer.mp4"})
        doc.shownEntries.push_back(doc.adoptEntry(doc.createFileEntry(dir.filePath(QString::fromLatin1(name)))));
    CListData* dvd = doc.adoptEntry(doc.createDvdEntry(media("Urlaub-DVD")));
    ASSERT_TRUE(refresh({0, 4, 5, 6}, ListRefresh::RebuildMediaInfo));
    std::vector<CListData*> entries(doc.shownEntries.begin(), doc.shownEntries.end());
    entries.push_back(dvd);
    EXPECT_EQ(ListRefresh::withoutVideo(entries),
              (QStringList{"„notiz.txt“ enthält kein Video.", "„ton.mp3“ enthält kein Video.",
                           "„leer.mp4“ enthält kein Video."}));
}
