#include "WidgetTestSupport.h"
#include "EntryFixtures.h"
#include "app/SettingsStore.h"
#include "history/ChangeRecorder.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectLock.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "window/CMainFrame.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include "FileBytes.h"
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

int zkat(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZKAT_BINARY), args);
    p.waitForFinished(60000);
    return p.exitCode();
}

class ProjectSafetyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        doc.adoptEntry(test::fullEntry(0));
        doc.adoptEntry(test::fullEntry(1));
        project = dir.filePath(QStringLiteral("Filme.zkat"));
        ASSERT_TRUE(ProjectFile::save(doc, project));
        frame = std::make_unique<CMainFrame>(settings);
        frame->document().setDriveSource({});
    }
    void TearDown() override
    {
        if (holder.state() != QProcess::NotRunning) {
            holder.kill();
            holder.waitForFinished();
        }
        if (frame)
            frame->document().setModifiedFlag(false);
        frame.reset();
    }
    // A real process of another program holds the project: its lock line names that process.
    void holdByAnotherProcess()
    {
        holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        ASSERT_TRUE(holder.waitForStarted());
        QFile lock(ProjectLock::lockPath(project));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        const ProjectLock::Holder me = ProjectLock::thisProcess();
        lock.write(QStringLiteral(",Anna Berg,%1,14.12.2026 09:15:00,%2;").arg(me.host).arg(holder.processId()).toUtf8());
    }
    void save() { frame->commands()->action(cmd::FileSave)->trigger(); }

    QTemporaryDir dir;
    QString project;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
    QProcess holder;
};

} // namespace

// Another live program holds the project: the window asks; "Abbrechen" opens nothing,
// "Schreibgeschützt öffnen" leaves its lock alone and says so in the title, "Trotzdem öffnen"
// takes the lock, which goes when the window closes.
TEST_F(ProjectSafetyTest, ALockOfAnotherProgramIsAskedAbout)
{
    holdByAnotherProcess();
    const QByteArray theirs = test::fileBytes(ProjectLock::lockPath(project));
    test::Answers answers;
    answers.then(QMessageBox::Cancel).then(QMessageBox::Yes).then(QMessageBox::Ignore);
    EXPECT_FALSE(frame->openProject(project));
    ASSERT_EQ(answers.boxes().size(), 1u);
    EXPECT_EQ(answers.lastText(), QStringLiteral("„Filme.zkat“ wird seit 14.12.2026 09:15 von Anna Berg auf %1 bearbeitet.")
                                      .arg(ProjectLock::thisProcess().host));
    EXPECT_EQ(answers.boxes()[0].defaultButton, QMessageBox::Yes);
    EXPECT_TRUE(frame->document().allEntries.empty());

    ASSERT_TRUE(frame->openProject(project));
    EXPECT_EQ(frame->document().allEntries.size(), 2u);
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral("(schreibgeschützt)"))) << frame->windowTitle().toStdString();
    EXPECT_EQ(test::fileBytes(ProjectLock::lockPath(project)), theirs);

    ASSERT_TRUE(frame->openProject(project));
    EXPECT_FALSE(frame->windowTitle().contains(QStringLiteral("(schreibgeschützt)")));
    ProjectLock::Holder now;
    ASSERT_TRUE(ProjectLock::read(project, &now));
    EXPECT_EQ(now.pid, ProjectLock::thisProcess().pid);
    frame->close();
    EXPECT_FALSE(QFile::exists(ProjectLock::lockPath(project)));
}

// A lock whose process has ended is taken over without a word; zkat cannot write while the
// window holds the project, and --force can.
TEST_F(ProjectSafetyTest, StaleLocksAreTakenAndZkatIsKeptOut)
{
    holdByAnotherProcess();
    holder.kill();
    holder.waitForFinished();
    test::Answers answers;
    ASSERT_TRUE(frame->openProject(project));
    EXPECT_TRUE(answers.boxes().empty());
    ProjectLock::Holder now;
    ASSERT_TRUE(ProjectLock::read(project, &now));
    EXPECT_EQ(now.pid, ProjectLock::thisProcess().pid);

    const QByteArray before = test::fileBytes(project);
    EXPECT_EQ(zkat({"replace", project, "--area", "orte", "Calais", "Paris"}), 1);
    EXPECT_EQ(test::fileBytes(project), before);
    EXPECT_EQ(zkat({"replace", project, "--area", "orte", "Calais", "Paris", "--force"}), 0);
    EXPECT_NE(test::fileBytes(project), before);
}

// A change on disk since the project was read is noticed before saving, even one that kept the
// size and the time of the change: "Abbrechen" (the default) keeps the other change,
// "Überschreiben" writes.
TEST_F(ProjectSafetyTest, AChangeOnDiskIsNoticedBeforeSaving)
{
    ASSERT_TRUE(frame->openProject(project));
    frame->document().allEntries[0]->description = QStringLiteral("im Fenster");
    frame->document().setModifiedFlag(true);

    // Another process changes one byte in place and puts the old time back.
    const QString stamp = dir.filePath(QStringLiteral("zeit"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("touch"), {QStringLiteral("-r"), project, stamp}), 0);
    const QByteArray before = test::fileBytes(project);
    const QString flip = QStringLiteral("import sys\nf = open(sys.argv[1], 'r+b')\nf.seek(%1)\nb = f.read(1)\n"
                                        "f.seek(%1)\nf.write(bytes([b[0] ^ 1]))\n")
                             .arg(before.size() / 2);
    ASSERT_EQ(QProcess::execute(QStringLiteral("python3"), {QStringLiteral("-c"), flip, project}), 0);
    ASSERT_EQ(QProcess::execute(QStringLiteral("touch"), {QStringLiteral("-r"), stamp, project}), 0);
    const QByteArray theirs = test::fileBytes(project);
    ASSERT_EQ(theirs.size(), before.size());
    ASSERT_NE(theirs, before);

    test::Answers answers;
    answers.then(QMessageBox::Cancel).then(QMessageBox::Save);
    save();
    ASSERT_EQ(answers.boxes().size(), 1u);
    EXPECT_EQ(answers.lastText(), QStringLiteral("Die Projektdatei wurde inzwischen von einem anderen Programm geändert."));
    EXPECT_EQ(answers.boxes()[0].defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(test::fileBytes(project), theirs);
    EXPECT_TRUE(frame->document().isModified());
    save();
    EXPECT_FALSE(frame->document().isModified());
    EXPECT_EQ(ProjectFile::read(test::fileBytes(project))[0]->description, QStringLiteral("im Fenster"));
    save(); // nothing changed meanwhile: no question
    EXPECT_EQ(answers.boxes().size(), 2u);
}

// "Öffnen" and "Speichern unter" ask through the program's own prompts. A project whose changes
// the user let go for another one that then is not opened (its lock is refused) keeps them
// marked as changes, so that closing still asks; a name without ".zkat" gets it.
TEST_F(ProjectSafetyTest, TheFileDialogsAnswerAndARefusedOpenKeepsTheChanges)
{
    frame->document().adoptEntry(test::fullEntry(5));
    frame->document().setModifiedFlag(true);
    holdByAnotherProcess();
    test::Answers answers;
    answers.then(QMessageBox::Discard).then(QMessageBox::Cancel);
    answers.onDialog<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
        d.setDirectory(dir.path());
        d.selectFile(QStringLiteral("Filme.zkat"));
        return int(QDialog::Accepted);
    });
    frame->commands()->action(cmd::FileOpen)->trigger();
    ASSERT_EQ(answers.boxes().size(), 2u);
    EXPECT_TRUE(answers.boxes()[1].text.contains(QStringLiteral("Anna Berg"))) << answers.lastText().toStdString();
    EXPECT_EQ(frame->document().allEntries.size(), 1u);
    EXPECT_TRUE(frame->document().isModified());

    answers.onDialog<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        d.setDirectory(dir.path());
        d.selectFile(QStringLiteral("Neu"));
        return int(QDialog::Accepted);
    });
    frame->commands()->action(cmd::FileSaveAs)->trigger();
    EXPECT_EQ(frame->document().pathName(), QFileInfo(dir.filePath(QStringLiteral("Neu.zkat"))).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Neu.zkat"))));
    EXPECT_FALSE(frame->document().isModified());
    // Another ending is no project's: ".zkat" is added to it too.
    answers.onDialog<QFileDialog>([&](QFileDialog& d) {
        d.setDirectory(dir.path());
        d.selectFile(QStringLiteral("Neu.alt"));
        return int(QDialog::Accepted);
    });
    frame->commands()->action(cmd::FileSaveAs)->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Neu.alt.zkat"))));
}

// A project that cannot be read leaves no lock beside it; after saving, the history knows the
// saved place: a step taken back makes the project changed, done again makes it saved.
TEST_F(ProjectSafetyTest, AFailedOpenHoldsNoLockAndSavingMovesTheSavedPlace)
{
    const QString damaged = dir.filePath(QStringLiteral("Kaputt.zkat"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Projekt");
    }
    {
        test::Answers answers;
        answers.then(QMessageBox::Ok);
        EXPECT_FALSE(frame->openProject(damaged));
    }
    EXPECT_FALSE(QFile::exists(ProjectLock::lockPath(damaged)));

    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll(); // the existence check; "Rückgängig" waits for running work
    CListData* e = frame->document().allEntries.front().get();
    ChangeRecorder record(&frame->history(), QStringLiteral("Beschreibung"), EntryFields::Description);
    record.before(e);
    e->description = QStringLiteral("neu");
    frame->document().setModifiedFlag(true);
    record.commit();
    ASSERT_TRUE(frame->saveProject());
    EXPECT_FALSE(frame->document().isModified());
    frame->commands()->action(cmd::EditUndo)->trigger();
    EXPECT_TRUE(frame->document().isModified());
    frame->commands()->action(cmd::EditRedo)->trigger();
    EXPECT_FALSE(frame->document().isModified());
}
