#include "WidgetTestSupport.h"
#include "MediaFixtures.h"
#include "EntryFixtures.h"
#include "annotation/CDlgText.h"
#include "annotation/CTextPane.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectLock.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "project/RecoveryKeeper.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include "FileBytes.h"
#include "RecoveryFixtures.h"
#include "widgets/Prompt.h"
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace zelkora;

// Typed text is in the copy before it reached the entry; saving removes the copy.
TEST(Recovery, TypedTextIsCopiedAndSavingRemovesTheCopy)
{
    QTemporaryDir dir;
    CZelkoraDoc doc;
    doc.setDriveSource({});
    doc.adoptEntry(test::fullEntry(0));
    doc.adoptEntry(test::fullEntry(1));
    const QString project = dir.filePath(QStringLiteral("Filme.zkat"));
    ASSERT_TRUE(ProjectFile::save(doc, project));

    SettingsStore settings;
    CMainFrame frame(settings);
    frame.document().setDriveSource({});
    frame.show();
    ASSERT_TRUE(frame.openProject(project));
    frame.view()->setMarkedRows({1});
    frame.broadcast(Msg::ZELKORA_LISTE_TO_DLG, frame.view()->model()->entry(1));
    QLineEdit* description = frame.textPane()->generalPage()->descriptionEdit();
    description->clear();
    QTest::keyClicks(description, QStringLiteral("Moewen am Hafen"));
    ASSERT_TRUE(frame.document().isModified());

    int failures = 0;
    QObject::connect(&frame.recovery(), &RecoveryKeeper::copyFailed, [&failures] { ++failures; });
    frame.recovery().writeNow();
    ASSERT_TRUE(frame.recovery().store().hasCopy());
    EXPECT_EQ(failures, 0); // a copy written is no failure to report
    QDirIterator copies(frame.recovery().store().folder(), {QStringLiteral("*.zkat")}, QDir::Files);
    ASSERT_TRUE(copies.hasNext());
    const auto entries = ProjectFile::read(test::fileBytes(copies.next()));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[frame.view()->model()->entry(1) == frame.document().allEntries[0].get() ? 0 : 1]->description,
              QStringLiteral("Moewen am Hafen"));

    frame.commands()->action(cmd::FileSave)->trigger();
    EXPECT_FALSE(frame.document().isModified());
    EXPECT_FALSE(frame.recovery().store().hasCopy());
}

// A real zelkora changes its project (thumbnails of the marked row), writes its copy, and is
// killed; the copy is offered as a program's that has ended, and restoring it brings the
// change back as the modified project with the original's path, whose stale lock is taken.
TEST(Recovery, AKilledProgramsWorkIsRestored)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(QFile::copy(test::media("lang.mp4"), clip));
    CZelkoraDoc doc;
    doc.setDriveSource({});
    doc.adoptEntry(doc.createFileEntry(clip));
    const QString project = dir.filePath(QStringLiteral("Urlaub.zkat"));
    ASSERT_TRUE(ProjectFile::save(doc, project));
    ASSERT_TRUE(ProjectFile::read(test::fileBytes(project))[0]->thumbnailData.isEmpty());

    QProcess zelkora;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // a display of its own: libvlc draws into it
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    zelkora.setProcessEnvironment(env);
    zelkora.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral(ZELKORA_BINARY), QStringLiteral("--show-all"), QStringLiteral("--mark"),
                                               QStringLiteral("1"), QStringLiteral("--command"),
                                               QString::number(cmd::MakeThumbnails), project});
    if (!zelkora.waitForStarted())
        GTEST_SKIP() << "xvfb-run is needed (package xvfb)";
    QString info;
    const QDeadlineTimer deadline(40000);
    while (info.isEmpty() && !deadline.hasExpired() && zelkora.state() == QProcess::Running) {
        QDirIterator it(dir.filePath(QStringLiteral("data")), {QStringLiteral("*.info")}, QDir::Files,
                        QDirIterator::Subdirectories);
        if (it.hasNext())
            info = it.next();
        else
            QThread::msleep(100);
    }
    ASSERT_FALSE(info.isEmpty()) << "no recovery copy: " << zelkora.readAllStandardError().toStdString();
    // SIGKILL to the program itself (named in its copy): nothing of it runs after this.
    QFile facts(info);
    ASSERT_TRUE(facts.open(QIODevice::ReadOnly));
    const qint64 pid = QJsonDocument::fromJson(facts.readAll()).object().value(QStringLiteral("pid")).toInteger();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    zelkora.waitForFinished(20000);
    EXPECT_TRUE(QFile::exists(ProjectLock::lockPath(project))); // left behind

    RecoveryStore store(QFileInfo(info).absolutePath());
    const std::vector<RecoveryStore::Copy> left = store.leftovers();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(RecoveryStore::offerText(left[0]).contains(QStringLiteral("„Urlaub.zkat“")));
    SettingsStore settings;
    CMainFrame frame(settings);
    frame.document().setDriveSource({});
    test::Answers answers; // no question: the killed program's lock is stale
    ASSERT_TRUE(frame.restoreRecovery(left[0]));
    EXPECT_TRUE(answers.boxes().empty());
    EXPECT_EQ(frame.document().pathName(), project);
    EXPECT_TRUE(frame.document().isModified());
    ASSERT_EQ(frame.document().allEntries.size(), 1u);
    EXPECT_FALSE(frame.document().allEntries[0]->thumbnailData.isEmpty());
    EXPECT_TRUE(store.leftovers().empty());
    frame.commands()->action(cmd::FileSave)->trigger();
    EXPECT_FALSE(ProjectFile::read(test::fileBytes(project))[0]->thumbnailData.isEmpty());
    frame.close();
}

namespace {

// A window on project whose first entry's description becomes text and whose copy is then left
// as a program that ended would leave it; the window goes (its lock with it).
void leaveCopy(SettingsStore& settings, const QString& project, const QString& text, bool readOnly = false)
{
    auto frame = std::make_unique<CMainFrame>(settings);
    frame->document().setDriveSource({});
    test::Answers answers;
    if (readOnly)
        answers.then(QMessageBox::Yes); // "Schreibgeschützt öffnen"
    ASSERT_TRUE(frame->openProject(project));
    frame->document().allEntries[0]->description = text;
    frame->document().setModifiedFlag(true);
    frame->recovery().writeNow();
    ASSERT_TRUE(frame->recovery().store().hasCopy());
    test::leaveAsEnded(frame->recovery().store().folder());
    frame->document().setModifiedFlag(false);
}

QString descriptionIn(const QString& project, size_t entry)
{
    return ProjectFile::read(test::fileBytes(project))[entry]->description;
}

} // namespace

// A copy whose original was saved again later: the offer says so and proposes "Als Kopie
// öffnen"; restored anyway, Speichern asks before it overwrites what was saved; opened as a
// copy, the original stays byte for byte. A read-only session's copy is only offered as a copy.
TEST(Recovery, AnOldCopyNeverOverwritesLaterWork)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("Urlaub.zkat"));
    {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        doc.adoptEntry(test::fullEntry(0));
        doc.adoptEntry(test::fullEntry(1));
        ASSERT_TRUE(ProjectFile::save(doc, project));
    }
    SettingsStore settings;
    {
        CMainFrame frame(settings); // copies other tests left behind do not count here
        for (const RecoveryStore::Copy& c : frame.recovery().store().leftovers())
            RecoveryStore::discard(c);
    }
    leaveCopy(settings, project, QStringLiteral("T1"));

    // The next start: "Später"; the project is opened, T2 typed in another row and saved.
    {
        CMainFrame frame(settings);
        frame.document().setDriveSource({});
        test::Answers answers;
        answers.then(QMessageBox::Ignore);
        EXPECT_FALSE(frame.offerRecovery());
        ASSERT_TRUE(frame.openProject(project));
        frame.document().allEntries[1]->description = QStringLiteral("T2");
        frame.document().setModifiedFlag(true);
        frame.commands()->action(cmd::FileSave)->trigger();
        EXPECT_FALSE(frame.document().isModified());
        EXPECT_EQ(answers.boxes().size(), 1u); // only the offer
    }
    ASSERT_EQ(descriptionIn(project, 1), QStringLiteral("T2"));
    const QByteArray saved = test::fileBytes(project);

    // The start after: the offer names the later save; "Wiederherstellen", Speichern asks, and
    // "Abbrechen" leaves T2 where it is.
    {
        CMainFrame frame(settings);
        frame.document().setDriveSource({});
        test::Answers answers;
        answers.then(QMessageBox::Yes).then(QMessageBox::Cancel);
        ASSERT_TRUE(frame.offerRecovery());
        ASSERT_GE(answers.boxes().size(), 1u);
        const Prompt::Request& offer = answers.boxes()[0];
        EXPECT_TRUE(offer.text.contains(QStringLiteral("Die Projektdatei wurde nach dieser Kopie noch gespeichert")))
            << offer.text.toStdString();
        EXPECT_EQ(offer.defaultButton, QMessageBox::Open);
        EXPECT_TRUE(offer.buttons.testFlag(QMessageBox::Yes));
        EXPECT_EQ(frame.document().pathName(), project);
        EXPECT_EQ(frame.document().allEntries[0]->description, QStringLiteral("T1"));
        frame.commands()->action(cmd::FileSave)->trigger();
        ASSERT_EQ(answers.boxes().size(), 2u);
        EXPECT_TRUE(answers.lastText().startsWith(QStringLiteral("Die Projektdatei wurde gespeichert, nachdem")))
            << answers.lastText().toStdString();
        EXPECT_EQ(test::fileBytes(project), saved);
        EXPECT_TRUE(frame.document().isModified());
        frame.document().setModifiedFlag(false);
    }

    // Another copy, the original saved again meanwhile, and "Als Kopie öffnen".
    leaveCopy(settings, project, QStringLiteral("T3"));
    {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        ASSERT_TRUE(ProjectFile::open(doc, project));
        doc.allEntries[1]->description = QStringLiteral("T4");
        ASSERT_TRUE(ProjectFile::save(doc, project));
    }
    const QByteArray later = test::fileBytes(project);
    {
        CMainFrame frame(settings);
        frame.document().setDriveSource({});
        test::Answers answers;
        answers.then(QMessageBox::Open);
        ASSERT_TRUE(frame.offerRecovery());
        EXPECT_TRUE(frame.document().pathName().isEmpty());
        EXPECT_TRUE(frame.document().isModified());
        EXPECT_EQ(frame.document().allEntries[0]->description, QStringLiteral("T3"));
        EXPECT_FALSE(QFileInfo::exists(ProjectLock::lockPath(project))); // the original is not claimed
        frame.document().setModifiedFlag(false);
    }
    EXPECT_EQ(test::fileBytes(project), later);

    // A copy of a session that had the project read-only (another live program held it).
    {
        QFile lock(ProjectLock::lockPath(project));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QStringLiteral(",Anna Berg,%1,14.12.2026 09:15:00,%2;")
                       .arg(ProjectLock::thisProcess().host)
                       .arg(qint64(::getppid()))
                       .toUtf8());
    }
    leaveCopy(settings, project, QStringLiteral("T5"), true);
    QFile::remove(ProjectLock::lockPath(project));
    {
        CMainFrame frame(settings);
        frame.document().setDriveSource({});
        test::Answers answers;
        answers.then(QMessageBox::Open);
        ASSERT_TRUE(frame.offerRecovery());
        ASSERT_EQ(answers.boxes().size(), 1u);
        EXPECT_FALSE(answers.boxes()[0].buttons.testFlag(QMessageBox::Yes)); // no "Wiederherstellen"
        EXPECT_TRUE(frame.document().pathName().isEmpty());
        EXPECT_EQ(frame.document().allEntries[0]->description, QStringLiteral("T5"));
        frame.document().setModifiedFlag(false);
    }
    EXPECT_EQ(test::fileBytes(project), later);

    // A copy of an older program, which named no stamp: restored, Speichern asks all the same.
    {
        CMainFrame frame(settings);
        frame.document().setDriveSource({});
        CZelkoraDoc doc;
        doc.setDriveSource({});
        doc.adoptEntry(test::fullEntry(0));
        ASSERT_TRUE(frame.recovery().store().write(ProjectFile::write(doc), {project}, QDateTime::currentDateTime()));
        test::leaveAsEnded(frame.recovery().store().folder());
        test::Answers answers;
        answers.then(QMessageBox::Yes).then(QMessageBox::Cancel);
        ASSERT_TRUE(frame.offerRecovery());
        frame.commands()->action(cmd::FileSave)->trigger();
        ASSERT_EQ(answers.boxes().size(), 2u);
        EXPECT_TRUE(answers.lastText().startsWith(QStringLiteral("Die Projektdatei wurde gespeichert, nachdem")));
        EXPECT_EQ(test::fileBytes(project), later);
        frame.document().setModifiedFlag(false);
    }
}

// A copy that cannot be written is said once in the status bar, not at every try.
TEST(Recovery, ACopyThatCannotBeWrittenIsSaidOnce)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CZelkoraDoc doc;
    doc.setDriveSource({});
    doc.adoptEntry(test::fullEntry(0));
    doc.setModifiedFlag(true);
    struct Quiet : Broadcaster
    {
        void broadcast(Msg, CListData*, void*) override {}
    } broadcaster;
    SettingsStore settings;
    RecoveryKeeper keeper(doc, broadcaster, settings, blocker.fileName() + QStringLiteral("/Wiederherstellung"));
    QStringList told;
    QObject::connect(&keeper, &RecoveryKeeper::copyFailed, [&](const QString& text) { told << text; });
    keeper.writeNow();
    keeper.writeNow();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Die Wiederherstellungskopie kann nicht geschrieben werden"))) << told[0].toStdString();
    EXPECT_FALSE(keeper.store().hasCopy());
}
