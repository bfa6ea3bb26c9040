#include "MediaFixtures.h"
#include "media/ListRefresh.h"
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

    QTemporaryDir dir;
    CZelkoraDoc doc;
};

} // namespace

TEST_F(ListRefreshTest, OneMarkedRowPerStep)
{
    ProgressRecord p;
    const std::vector<int> marked{1, 3};
    EXPECT_TRUE(ListRefresh::step(doc, marked, ListRefresh::RebuildMediaInfo, p));
    EXPECT_EQ(p.total, 2);
    EXPECT_EQ(p.current, 1);
    EXPECT_EQ(p.cursor, 4);
    EXPECT_TRUE(p.descriptionText.endsWith(QStringLiteral("fehlt.mp4")));
    EXPECT_EQ(doc.shownEntries[1]->fileExists, 0);
    EXPECT_FALSE(doc.shownEntries[1]->mediaInfo);
    EXPECT_FALSE(doc.isModified()); // a missing file changes nothing stored

    EXPECT_FALSE(ListRefresh::step(doc, marked, ListRefresh::RebuildMediaInfo, p));
    EXPECT_EQ(p.current, 2);
    EXPECT_EQ(p.cursor, 0);
    ASSERT_TRUE(doc.shownEntries[3]->mediaInfo);
    EXPECT_EQ(doc.shownEntries[3]->mediaInfo->width, 320);
    EXPECT_FALSE(doc.shownEntries[0]->mediaInfo); // not marked
    EXPECT_TRUE(doc.isModified());

    ProgressRecord none;
    EXPECT_FALSE(ListRefresh::step(doc, {}, 3, none));
    EXPECT_EQ(none.current, 0);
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
    ProgressRecord p;
    const std::vector<int> both{0, 3};
    while (ListRefresh::step(doc, both, ListRefresh::RebuildMediaInfo | ListRefresh::DateFromFile, p)) {
    }
    EXPECT_EQ(withRecord.date.toDateTime(), written);
    EXPECT_EQ(withRecord.date.listText(), QStringLiteral("01.07.2013 18.30.05"));

    // A record whose date text does not parse: the file's own time.
    withRecord.mediaInfo->fileModifiedDate = QStringLiteral("kaputt");
    withRecord.date = {};
    ListRefresh::setDateFromFile(withRecord);
    EXPECT_EQ(withRecord.date.toDateTime(), written);
    // No record at all: the file's time as well.
    plain.mediaInfo.reset();
    ListRefresh::setDateFromFile(plain);
    EXPECT_TRUE(plain.date.isShown());
    // Neither: unchanged.
    CListData& missing = *doc.shownEntries[1];
    missing.date = {1.5, OleDate::Valid};
    ListRefresh::setDateFromFile(missing);
    EXPECT_EQ(missing.date.value, 1.5);
}

TEST_F(ListRefreshTest, ExistenceTest)
{
    ListRefresh::existenceTest(doc);
    EXPECT_EQ(doc.shownEntries[0]->fileExists, 1);
    EXPECT_EQ(doc.shownEntries[1]->fileExists, 0);
    QFile::remove(dir.filePath(QStringLiteral("d.mp4")));
    ListRefresh::existenceTest(doc);
    EXPECT_EQ(doc.shownEntries[3]->fileExists, 0);
}

// Workers read ahead with handles of their own; the program's thread applies their records in
// row order. Whatever the number of workers, every entry ends exactly as when read in place,
// and stopping half way (cancel) neither hangs nor touches the rows not reached.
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
        ProgressRecord p;
        const auto prefetch = ListRefresh::prefetch(doc, all, ListRefresh::RebuildMediaInfo, workers);
        EXPECT_EQ(prefetch != nullptr, workers > 1);
        while (ListRefresh::step(doc, all, ListRefresh::RebuildMediaInfo, p, prefetch.get())) {
        }
        EXPECT_EQ(p.current, int(all.size()));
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

    for (CListData* e : doc.shownEntries)
        e->mediaInfo.reset();
    {
        ProgressRecord p;
        const auto prefetch = ListRefresh::prefetch(doc, all, ListRefresh::RebuildMediaInfo, 2);
        ASSERT_TRUE(ListRefresh::step(doc, all, ListRefresh::RebuildMediaInfo, p, prefetch.get()));
    } // cancelled after the first row
    EXPECT_TRUE(doc.shownEntries[0]->mediaInfo);
    for (size_t i = 1; i < doc.shownEntries.size(); ++i)
        EXPECT_FALSE(doc.shownEntries[i]->mediaInfo) << i;
}
