#include "EntryFixtures.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectLock.h"
#include "persistence/RecoverySnapshot.h"
#include "persistence/RecoveryStore.h"
#include "platform/FileStamp.h"
#include "RecoveryFixtures.h"

#include <QFileInfo>

#include <unistd.h>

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
    ASSERT_TRUE(store.write(ProjectFile::write(*doc), {QStringLiteral("/media/Filme/Urlaub.zkat")}, time));
    EXPECT_TRUE(store.hasCopy());
    EXPECT_TRUE(store.leftovers().empty());

    test::leaveAsEnded(store.folder());
    const QDir folder(store.folder());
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

// A copy remembers the original as its session had read it: while the original is unchanged it
// may stand for it; once it was saved again (or the session had it read-only) the offer says so
// and the copy must not replace it unasked.
TEST(Recovery, ACopyKnowsWhatItWasBasedOn)
{
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("Urlaub.zkat"));
    auto doc = docOf(2);
    ASSERT_TRUE(ProjectFile::save(*doc, original));
    const FileStamp read = FileStamp::of(original);
    RecoveryStore store(dir.filePath(QStringLiteral("Wiederherstellung")));
    const QDateTime copied = QDateTime::currentDateTime().addSecs(-600);
    ASSERT_TRUE(store.write(ProjectFile::write(*doc), {original, read, false}, copied));
    test::leaveAsEnded(store.folder());
    std::vector<RecoveryStore::Copy> left = store.leftovers();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].stamp, read);
    EXPECT_TRUE(left[0].mayReplaceOriginal());
    EXPECT_FALSE(left[0].originalChanged());
    EXPECT_FALSE(RecoveryStore::offerText(left[0]).contains(QStringLiteral("Projektdatei")));

    // Saved again after the copy, with one more entry.
    auto later = docOf(3);
    ASSERT_TRUE(ProjectFile::save(*later, original));
    left = store.leftovers();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].originalChanged());
    const QString text = RecoveryStore::offerText(left[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("Die Projektdatei wurde nach dieser Kopie noch gespeichert (Kopie vom %1, "
                                             "Projektdatei vom %2).")
                                  .arg(copied.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                       QFileInfo(original).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm")))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("„Als Kopie öffnen“")));
    RecoveryStore::discard(left[0]);

    // A read-only session's copy, and one of an older program that named no stamp.
    ASSERT_TRUE(store.write(ProjectFile::write(*doc), {original, FileStamp::of(original), true}, copied));
    test::leaveAsEnded(store.folder());
    ASSERT_TRUE(store.write(ProjectFile::write(*doc), {original}, copied.addSecs(-60)));
    test::leaveAsEnded(store.folder());
    left = store.leftovers();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].readOnly);
    EXPECT_FALSE(left[0].mayReplaceOriginal());
    EXPECT_FALSE(left[0].originalChanged());
    EXPECT_TRUE(RecoveryStore::offerText(left[0]).contains(QStringLiteral("schreibgeschützt")));
    EXPECT_FALSE(left[1].readOnly);
    EXPECT_TRUE(left[1].originalChanged()); // not known: counted as changed
    // A never saved project's copy has nothing to replace.
    EXPECT_FALSE((RecoveryStore::Copy{}).mayReplaceOriginal());
}

// The recovery folder is the user's alone: the folder and the copies are private, what a writer
// killed half-way left is cleared at the next copy, and only plain files of this user whose facts
// can be read are offered (a damaged copy is set aside once, never offered again).
TEST(Recovery, TheFolderHoldsOnlyWhatMayBeOffered)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Wiederherstellung"));
    RecoveryStore store(folder);
    auto doc = docOf(1);
    ASSERT_TRUE(QDir().mkpath(folder));
    // A writer killed half-way (its pid differs from ours), and a file of another pattern.
    const QString killed = folder + QStringLiteral("/.Zelkora-rechner-4711.zkat.zelkora-tmp-1x2y3z");
    const QString other = folder + QStringLiteral("/notiz.txt");
    for (const QString& path : {killed, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("halb");
    }
    ASSERT_TRUE(store.write(ProjectFile::write(*doc), {QStringLiteral("/p.zkat")}, QDateTime::currentDateTime()));
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions()); // nothing for group and others
    for (const QString& name : QDir(folder).entryList({QStringLiteral("Zelkora-*")}, QDir::Files)) {
        EXPECT_EQ(QFileInfo(folder + QLatin1Char('/') + name).permissions() & 0x0077, QFileDevice::Permissions())
            << name.toStdString();
    }
    test::leaveAsEnded(folder);
    ASSERT_EQ(store.leftovers().size(), 1u);
    // The copy of a program that still runs (here the one that started this test) is its own.
    ASSERT_TRUE(store.write(ProjectFile::write(*doc), {QStringLiteral("/r.zkat")}, QDateTime::currentDateTime()));
    test::leaveAs(folder, qint64(::getppid()));
    EXPECT_EQ(store.leftovers().size(), 1u);

    // A copy whose facts are damaged: set aside at the first look, never offered.
    const RecoveryStore::Copy good = store.leftovers()[0];
    ASSERT_TRUE(store.write(ProjectFile::write(*doc), {QStringLiteral("/q.zkat")}, QDateTime::currentDateTime()));
    const qint64 damagedPid = test::leaveAsEnded(folder);
    QFile facts(folder + QStringLiteral("/Zelkora-%1-%2.info").arg(ProjectLock::thisProcess().host).arg(damagedPid));
    ASSERT_TRUE(facts.open(QIODevice::WriteOnly | QIODevice::Truncate)) << facts.fileName().toStdString();
    facts.write("{\"original\": ");
    facts.close();
    EXPECT_EQ(store.leftovers().size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(facts.fileName() + QStringLiteral(".beschaedigt")));
    EXPECT_EQ(store.leftovers().size(), 1u);

    // Links in place of a copy are not followed, and another user's copy is not offered.
    const QString base = good.file.left(good.file.size() - 5);
    ASSERT_TRUE(QFile::rename(base + QStringLiteral(".info"), base + QStringLiteral(".echt")));
    ASSERT_TRUE(QFile::link(base + QStringLiteral(".echt"), base + QStringLiteral(".info")));
    EXPECT_TRUE(store.leftovers().empty());
    QFile::remove(base + QStringLiteral(".info"));
    ASSERT_TRUE(QFile::rename(base + QStringLiteral(".echt"), base + QStringLiteral(".info")));
    ASSERT_EQ(store.leftovers().size(), 1u);
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(good.file).constData(), 65534, 65534), 0);
        EXPECT_TRUE(store.leftovers().empty());
    }

    // A folder that cannot be made: false, with the reason.
    QString error;
    RecoveryStore nowhere(other + QStringLiteral("/Wiederherstellung"));
    EXPECT_FALSE(nowhere.write(ProjectFile::write(*doc), {}, QDateTime::currentDateTime(), &error));
    EXPECT_FALSE(error.isEmpty());
}

// The copy of another Zelkora that still runs is its own business: never offered while that
// program lives, offered once it has ended.
TEST(Recovery, TheCopyOfARunningProgramIsNotOffered)
{
    QTemporaryDir dir;
    RecoveryStore store(dir.filePath(QStringLiteral("Wiederherstellung")));
    auto doc = docOf(2);
    ASSERT_TRUE(store.write(ProjectFile::write(*doc), {QStringLiteral("/media/Filme/Urlaub.zkat")}, QDateTime::currentDateTime()));
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    test::leaveAs(store.folder(), other.processId());
    EXPECT_TRUE(store.leftovers().empty());
    other.kill();
    other.waitForFinished();
    EXPECT_EQ(store.leftovers().size(), 1u);
}
