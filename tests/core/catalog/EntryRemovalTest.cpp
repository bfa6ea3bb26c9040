#include "MediaFixtures.h"
#include "model/CZelkoraDoc.h"
#include "platform/SystemError.h"
#include "catalog/EntryRemoval.h"
#include "platform/TrashCan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// Five entries; shown rows are a, b, c, d (e is hidden); files exist for a, b, c.
class Removal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.setDriveSource({});
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4", "e.mp4"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            if (name[0] <= 'c')
                QFile::copy(test::media("clip.mp4"), path);
            CListData* e = doc.adoptEntry(doc.createFileEntry(path));
            if (name[0] != 'e')
                doc.shownEntries.push_back(e);
            else
                e->hidden = 1;
        }
    }
    QStringList names(const std::vector<CListData*>& rows)
    {
        QStringList n;
        for (CListData* e : rows)
            n.append(e->fileName);
        return n;
    }

    QTemporaryDir dir;
    CZelkoraDoc doc;
};

} // namespace

TEST_F(Removal, RemovesMarkedRowsOnly)
{
    EXPECT_TRUE(EntryRemoval::removeRows(doc, {0, 2}, false).empty());
    EXPECT_EQ(names(doc.shownEntries), (QStringList{"b.mp4", "d.mp4"}));
    EXPECT_EQ(doc.allEntries.size(), 3u); // b, d and the hidden e
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a.mp4"))));
    EXPECT_TRUE(doc.isModified());
}

TEST_F(Removal, AllRowsLeaveAnEmptyListAndHiddenEntriesStay)
{
    EntryRemoval::removeRows(doc, {0, 1, 2, 3}, false);
    EXPECT_TRUE(doc.shownEntries.empty());
    ASSERT_EQ(doc.allEntries.size(), 1u);
    EXPECT_EQ(doc.allEntries[0]->fileName, QStringLiteral("e.mp4"));
}

TEST_F(Removal, DeletingFilesReportsFailuresAndStillRemovesTheEntries)
{
    // A DVD entry: its path is a folder, which is never deleted.
    const QString dvd = dir.filePath(QStringLiteral("DVD"));
    QDir().mkpath(dvd);
    QFile::copy(test::media("clip.mp4"), dvd + QStringLiteral("/VTS_01_1.VOB"));
    doc.shownEntries.push_back(doc.adoptEntry(doc.createDvdEntry(dvd)));

    const std::vector<EntryRemoval::Failure> failures = EntryRemoval::removeRows(doc, {0, 3, 4}, true);
    ASSERT_EQ(failures.size(), 1u); // d.mp4 does not exist: neither deleted nor reported
    EXPECT_TRUE(failures[0].path.endsWith(QStringLiteral("/DVD/")));
    EXPECT_EQ(failures[0].reason, SystemError::text(EISDIR));
    EXPECT_TRUE(QFile::exists(dvd + QStringLiteral("/VTS_01_1.VOB")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.mp4"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("b.mp4"))));
    EXPECT_EQ(names(doc.shownEntries), (QStringList{"b.mp4", "c.mp4"}));
}

// With a Trash: the files go there and are listed, a DVD folder stays (as without), a missing
// file is passed over; only files have a Trash, and restoring brings the bytes back.
TEST_F(Removal, FilesGoToTheTrashAndComeBack)
{
    const QString dvd = dir.filePath(QStringLiteral("DVD"));
    QDir().mkpath(dvd);
    doc.shownEntries.push_back(doc.adoptEntry(doc.createDvdEntry(dvd)));
    EXPECT_FALSE(TrashCan::available(dvd));
    EXPECT_FALSE(TrashCan::available(dir.filePath(QStringLiteral("d.mp4"))));
    const QString a = dir.filePath(QStringLiteral("a.mp4"));
    EXPECT_TRUE(TrashCan::available(a));
    EXPECT_EQ(EntryRemoval::withoutTrash({doc.shownEntries[0], doc.shownEntries[3], doc.shownEntries[4]}), 0);

    std::vector<TrashCan::Moved> trashed;
    const auto failures = EntryRemoval::removeRows(doc, {0, 3, 4}, true, nullptr, &trashed);
    ASSERT_EQ(failures.size(), 1u); // the DVD folder
    ASSERT_EQ(trashed.size(), 1u);
    EXPECT_EQ(trashed[0].original, a);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(trashed[0].inTrash));
    // The note the file managers read: "info/NAME.trashinfo" beside "files/NAME", naming it.
    const QFileInfo inTrash(trashed[0].inTrash);
    const QString info = QFileInfo(inTrash.absolutePath()).absolutePath() + QStringLiteral("/info/") + inTrash.fileName()
                         + QStringLiteral(".trashinfo");
    QFile note(info);
    ASSERT_TRUE(note.open(QIODevice::ReadOnly)) << info.toStdString();
    EXPECT_TRUE(note.readAll().contains("Path=" + QFile::encodeName(a)));
    note.close();
    QString error;
    ASSERT_TRUE(TrashCan::restore(trashed[0], &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(info));
    QFile back(a), original(test::media("clip.mp4"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), original.readAll());
    EXPECT_FALSE(TrashCan::restore(trashed[0], &error)); // it left the Trash
}
