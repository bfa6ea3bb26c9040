#include "EntryFixtures.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectLock.h"
#include "persistence/RecoverySnapshot.h"
#include "persistence/RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

std::unique_ptr<CZelkoraDoc> docOf(int entries)
{
    auto doc = std::make_unique<CZelkoraDoc>();
    doc->setDriveSource({});
    for (int i = 0; i < entries; ++i)
        doc->adoptEntry(test::fullEntry(i));
    return doc;
}

} // namespace

// Taken in slices, the snapshot is the project's bytes exactly; one that saw entries go is
// given up.
TEST(Recovery, SnapshotInSlicesIsTheProject)
{
    auto doc = docOf(500);
    const QByteArray whole = ProjectFile::write(*doc);
    RecoverySnapshot snapshot(*doc);
    int steps = 1;
    while (!snapshot.step(0))
        ++steps;
    EXPECT_GT(steps, 2); // 64 entries a slice at most when the time is up at once
    QByteArray joined;
    for (const QByteArray& part : snapshot.take())
        joined += part;
    EXPECT_EQ(joined, whole);

    RecoverySnapshot spoiled(*doc);
    spoiled.step(0);
    doc->allEntries.pop_back();
    doc->noteRemovals();
    EXPECT_TRUE(spoiled.spoiled());
    EXPECT_FALSE(spoiled.step(1000));

    auto empty = docOf(0);
    RecoverySnapshot none(*empty);
    EXPECT_TRUE(none.step(0));
    const std::vector<QByteArray> parts = none.take();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], ProjectFile::write(*empty));
}

// This program's copy is never offered to itself; a copy of a program that has ended is,
// with its name and time, and goes when discarded.
TEST(Recovery, CopiesOfEndedProgramsAreOffered)
{
    QTemporaryDir dir;
    RecoveryStore store(dir.filePath(QStringLiteral("Wiederherstellung")));
    auto doc = docOf(3);
    const QDateTime time(QDate(2026, 12, 14), QTime(9, 41, 30));
    ASSERT_TRUE(store.write(ProjectFile::write(*doc), QStringLiteral("/media/Filme/Urlaub.zkat"), time));
    EXPECT_TRUE(store.hasCopy());
    EXPECT_TRUE(store.leftovers().empty());

    // The same copy as if a process that has ended had written it.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const ProjectLock::Holder me = ProjectLock::thisProcess();
    const QDir folder(store.folder());
    for (const QString& name : folder.entryList(QDir::Files)) {
        QString renamed = name;
        renamed.replace(QStringLiteral("-%1.").arg(me.pid), QStringLiteral("-%1.").arg(pid));
        ASSERT_TRUE(QFile::rename(folder.filePath(name), folder.filePath(renamed)));
        if (renamed.endsWith(QLatin1String(".info"))) {
            QFile info(folder.filePath(renamed));
            ASSERT_TRUE(info.open(QIODevice::ReadWrite));
            QByteArray facts = info.readAll();
            facts.replace(QByteArray::number(me.pid), QByteArray::number(pid));
            info.resize(0);
            info.write(facts);
        }
    }
    EXPECT_FALSE(store.hasCopy());
    const std::vector<RecoveryStore::Copy> left = store.leftovers();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].original, QStringLiteral("/media/Filme/Urlaub.zkat"));
    EXPECT_EQ(RecoveryStore::offerText(left[0]),
              QStringLiteral("Zelkora wurde nicht ordnungsgemäß beendet. Ungespeicherte Änderungen an „Urlaub.zkat“ "
                             "vom 14.12.2026 09:41 wiederherstellen?"));
    QFile copy(left[0].file);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(ProjectFile::read(copy.readAll()).size(), 3u);
    RecoveryStore::discard(left[0]);
    EXPECT_TRUE(store.leftovers().empty());
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty());
}
