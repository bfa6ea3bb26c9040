/*
 * Checks the main window as a whole: messages to the panes, command states, the refresh of marked
 * rows, the status bar, the kept layout, the looks and the ribbon. The fixture saves a project of
 * four rows, opens it in a real window and waits for the jobs before a test begins. Commands are
 * triggered through their actions, and since most tests run no event loop, they call updateStates
 * before reading a state or a status text. Some tests start the built program as a separate
 * process, with a time limit, and judge it by its exit code and by its output or screenshot.
 */
#include "WidgetTestSupport.h"
#include "MediaFixtures.h"
#include "app/SettingsStore.h"
#include "media/ListRefresh.h"
#include "media/MediaInfoLibrary.h"
#include "jobs/WorkerCount.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CommandTable.h"
#include "widgets/RibbonBar.h"
#include "model/BroadcastReceiver.h"
#include "media/CDlgLaufwerke.h"
#include "widgets/JobRunner.h"
#include "jobs/Job.h"
#include "jobs/JobContext.h"
#include "jobs/JobThread.h"
#include "widgets/VisualStyle.h"
#include "search/CDlgSuchen.h"
#include "window/CMainFrame.h"
#include "window/CatalogRowDelegate.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "window/CatalogTableView.h"
#include "persistence/ProjectFile.h"
#include "widgets/CommandIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTableWidget>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <QSpinBox>
#include <gtest/gtest.h>
#include <thread>

using namespace zelkora;

namespace {

// Records which receiver saw which message, in order.
class Recorder : public BroadcastReceiver
{
public:
    // Keeps a reference to the log, so that several recorders can write into one list; the list
    // has to outlive them.
    Recorder(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
    int onBroadcast(Msg msg, BroadcastRecord&) override
    {
        // Other messages are let through unrecorded, so a log holds one name per list change and
        // receiver.
        if (msg == Msg::ZELKORA_LISTE_CHANGE)
            m_log.append(m_name);
        return 0;
    }

private:
    QString m_name;
    QStringList& m_log;
};

// Three copies of the test clip (file order c, a, b) and one missing file m; dates preset.
class MainFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These keys would bring back the layout, the column order or the number of parallel reads
        // from an earlier test, so they go before the window is built.
        for (const char* key : {"ClearState", "ColumnOrder", "AnalyseJobs"})
            settings.remove(QStringLiteral("Ini"), QString::fromLatin1(key));
        settings.remove(QStringLiteral("Workspace"), QStringLiteral("State"));
        CZelkoraDoc doc;
        doc.setDriveSource({});
        for (const char* name : {"c.mp4", "a.mp4", "b.mp4", "m.mp4"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            // m.mp4 gets an entry but no file, which makes it the one missing row that the tests
            // count on.
            if (name[0] != 'm')
                QFile::copy(test::media("clip.mp4"), path);
            auto e = std::make_unique<CListData>();
            e->directory = dir.path() + QLatin1Char('/');
            e->fileName = QString::fromLatin1(name);
            // A fixed date far from that of the copied files shows whether a refresh has replaced
            // it. Being a multiple of one half, 1000.5 is exact in binary, so it can be compared
            // with EXPECT_EQ.
            e->date = {1000.5, OleDate::Valid};
            doc.adoptEntry(std::move(e));
        }
        project = dir.filePath(QStringLiteral("Projekt.zkat"));
        // The entries go through a saved project, so the window loads them the way it loads a
        // user's file.
        ASSERT_TRUE(ProjectFile::save(doc, project));
        MediaInfoLibrary::instance().load();
        frame = std::make_unique<CMainFrame>(settings);
        frame->show();
        ASSERT_TRUE(frame->openProject(project));
        frame->jobs().waitAll(); // the existence check runs on a worker
    }
    void TearDown() override
    {
        // The frame is null when SetUp stopped before building it, and TearDown runs in that case
        // too.
        if (frame)
            frame->document().setModifiedFlag(false);
        frame.reset();
        // Unloaded only after the window is gone, so that nothing in it can still be using the
        // library.
        MediaInfoLibrary::instance().unload();
    }

    CZelkoraView& view() { return *frame->view(); }
    QAction* command(int id) { return frame->commands()->action(id); }
    // Asks for a command's state as the user would see it now. Some ids belong to the view and not
    // to the window's command table, so the table is tried first and the view second; one of the
    // two must know the id.
    bool enabled(int id)
    {
        frame->updateStates();
        QAction* a = command(id) ? command(id) : view().action(id);
        return a->isEnabled();
    }
    // Finds a row by file name, because the position depends on the sort order and on which rows
    // are shown. Gives -1 if the name is not shown.
    int row(const char* name)
    {
        for (int r = 0; r < view().model()->rowCount(); ++r) {
            if (view().model()->entry(r)->fileName == QLatin1String(name))
                return r;
        }
        return -1;
    }

    QTemporaryDir dir;
    QString project;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

// The order of the calls is fixed by the window and not by the order of registration: the panes
// are entered here as 354, 310, 353, 351, 352 and called as 351, 352, 310, 353, 354.
TEST_F(MainFrame, BroadcastReachesThePanesInTheirOrderThenTheList)
{
    QStringList log;
    Recorder properties(QStringLiteral("351"), log), vlc(QStringLiteral("352"), log),
        player(QStringLiteral("310"), log), text(QStringLiteral("353"), log), thumbs(QStringLiteral("354"), log);
    // Registered in another order than they are called.
    frame->setPaneReceiver(cmd::ThumbnailPane, &thumbs);
    frame->setPaneReceiver(cmd::MediaPlayerPane, &player);
    frame->setPaneReceiver(cmd::TextPane, &text);
    frame->setPaneReceiver(cmd::PropertiesPane, &properties);
    frame->setPaneReceiver(cmd::VlcPane, &vlc);
    frame->broadcast(Msg::ZELKORA_LISTE_CHANGE);
    EXPECT_EQ(log, (QStringList{"351", "352", "310", "353", "354"}));

    view().setMarkedRows({row("a.mp4")});
    frame->broadcast(Msg::ZELKORA_LISTE_TO_DLG, view().model()->entry(row("a.mp4")));
    EXPECT_TRUE(frame->statusPaneText(CMainFrame::PathPane).endsWith(QStringLiteral("a.mp4")));
    // Without an entry the message says that no row is current, and the path has to vanish from
    // the status bar.
    frame->broadcast(Msg::ZELKORA_LISTE_TO_DLG);
    EXPECT_EQ(frame->statusPaneText(CMainFrame::PathPane), QString());
    // The recorders live on the stack and the window lives on until TearDown, so they are taken
    // out before they go.
    for (int id : {cmd::PropertiesPane, cmd::VlcPane, cmd::MediaPlayerPane, cmd::TextPane, cmd::ThumbnailPane})
        frame->setPaneReceiver(id, nullptr);
}

// The commands that wait for running work follow the runner: greyed while a job runs, free
// again as soon as it has ended, without anything else happening in the window.
TEST_F(MainFrame, CommandsFollowRunningWork)
{
    // Runs until it is cancelled, so the test decides how long the window counts as busy.
    struct Waiting : Job
    {
        QString title() const override { return QStringLiteral("Warten"); }
        void run(JobContext& context) override
        {
            while (!context.cancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    const std::vector<int> waiting{cmd::AddFolder, cmd::AddFiles, cmd::RelocateFiles, cmd::RescanFolders,
                                   cmd::FindDuplicates};
    JobThread* thread = frame->jobs().runQuiet(std::make_shared<Waiting>());
    // Lets the window take notice of the started job before the commands are looked at.
    QCoreApplication::processEvents();
    for (const int id : waiting)
        EXPECT_FALSE(command(id)->isEnabled()) << id;
    QEventLoop loop;
    // Connected before the cancel, and queued: if the thread ends before exec starts, the call of
    // quit waits in the event queue and still ends the loop. Called directly, a quit before exec
    // would be lost and the test would hang.
    QObject::connect(thread, &JobThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->cancel();
    loop.exec();
    QCoreApplication::processEvents();
    for (const int id : waiting)
        EXPECT_TRUE(command(id)->isEnabled()) << id;
}

TEST_F(MainFrame, CommandsFollowTheMarking)
{
    // One row of the table: the marked rows and the states expected of four commands for them.
    struct Case { std::vector<int> marked; bool refresh, unmark, onlyMarked, fileManager; };
    // With no row marked the four are greyed, with one row they are free, and with three rows the
    // file manager command is greyed again, since it needs a single row.
    const Case cases[] = {
        {{}, false, false, false, false},
        {{0}, true, true, true, true},
        {{0, 1, 2}, true, true, true, false},
    };
    for (const Case& c : cases) {
        view().setMarkedRows(c.marked);
        EXPECT_EQ(enabled(355), c.refresh) << c.marked.size();
        EXPECT_EQ(enabled(cmd::UnmarkAll), c.unmark) << c.marked.size();
        EXPECT_EQ(enabled(cmd::ShowOnlyMarked), c.onlyMarked) << c.marked.size();
        EXPECT_EQ(enabled(cmd::ShowInFileManager), c.fileManager) << c.marked.size();
        // Free in each of the three cases, whatever is marked; for 804, the new project below
        // shows that it does need rows in the list.
        EXPECT_TRUE(enabled(804));
        EXPECT_TRUE(enabled(827));
        EXPECT_TRUE(enabled(816));
        EXPECT_TRUE(enabled(829));
        EXPECT_EQ(enabled(cmd::RemoveMarked), c.unmark);
        EXPECT_TRUE(enabled(805));
        EXPECT_EQ(enabled(818), c.unmark);
        // Like the file manager command, this one needs exactly one marked row.
        EXPECT_EQ(enabled(cmd::ShowGeoData), c.marked.size() == 1);
        // A greyed command says what it waits for.
        EXPECT_EQ(frame->commands()->action(cmd::GroupTexts)->toolTip().contains(QStringLiteral("Zuerst Zeilen markieren")),
                  c.marked.empty());
    }
    // A new project has no rows, so even commands that do not need a marked row, such as marking
    // all, have nothing to work on.
    frame->newProject();
    EXPECT_FALSE(enabled(804));
    EXPECT_FALSE(enabled(cmd::MarkAll));
}

TEST_F(MainFrame, RefreshWithNoKeepsDatesAndWithYesSetsThem)
{
    // One marked file exists and one is missing, so a single refresh covers both paths.
    view().setMarkedRows({row("a.mp4"), row("m.mp4")});
    test::Answers answers;
    // Each refresh asks once whether the dates are to be set as well: the first gets No, the
    // second Yes.
    answers.then(QMessageBox::No).then(QMessageBox::Yes);
    command(cmd::RefreshProperties)->trigger(); // "Dateieigenschaften aktualisieren"
    // The refresh fills the entries in place, so these pointers stay good across both runs.
    CListData* a = view().model()->entry(row("a.mp4"));
    CListData* m = view().model()->entry(row("m.mp4"));
    ASSERT_TRUE(a->mediaInfo);
    EXPECT_EQ(a->mediaInfo->width, 320);
    EXPECT_EQ(a->date.value, 1000.5);
    EXPECT_EQ(m->fileExists, 0);
    EXPECT_FALSE(view().model()->entry(row("b.mp4"))->mediaInfo); // not marked
    // Even without new dates the properties read from the files are a change to the project.
    EXPECT_TRUE(frame->document().isModified());

    command(cmd::RefreshProperties)->trigger(); // "Dateieigenschaften aktualisieren"
    // Only the day is compared, so rounding of the time in the stored date value does not matter.
    EXPECT_EQ(a->date.toDateTime().date(), QFileInfo(a->fullPath()).lastModified().date());
    // Yes cannot give the missing file a date, so the old one stays instead of being emptied.
    EXPECT_EQ(m->date.value, 1000.5);
    frame->updateStates();
    EXPECT_EQ(frame->statusPaneText(CMainFrame::MissingPane), QStringLiteral("fehlen: 1"));
}

// The number of files read at once is a setting of the window: "alle Kerne" (0) by default.
TEST_F(MainFrame, FilesReadAtOnceFollowTheSpinBox)
{
    auto* jobs = frame->findChild<QSpinBox*>(QStringLiteral("analysisJobs"));
    ASSERT_TRUE(jobs);
    EXPECT_EQ(jobs->value(), 0);
    EXPECT_EQ(jobs->text(), QStringLiteral("alle Kerne"));
    // 0 stands for one worker per core. hardware_concurrency may return 0 when it cannot tell,
    // hence the lower bound of 1.
    EXPECT_EQ(WorkerCount::configured(settings), int(std::max(1u, std::thread::hardware_concurrency())));
    jobs->setValue(3);
    EXPECT_EQ(WorkerCount::configured(settings), 3);
    // The default -1 would show up here if the spin box had not written its value at once.
    EXPECT_EQ(settings.readInt(QStringLiteral("Ini"), QStringLiteral("AnalyseJobs"), -1), 3);

    // One file at a time reads in place; the result is the same.
    jobs->setValue(1);
    view().setMarkedRows({row("a.mp4"), row("b.mp4"), row("c.mp4")});
    test::Answers answers;
    answers.then(QMessageBox::No); // dates stay
    command(cmd::RefreshProperties)->trigger();
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
        EXPECT_EQ(view().model()->entry(row(name))->mediaInfo->width, 320) << name;
    // The value is kept in the settings, so it goes back to the default for whoever uses them
    // next.
    jobs->setValue(0);
}

// Both counters look at the shown rows only: 4 rows with 1 missing become 2 rows with 0 missing
// once m.mp4 is hidden, although its entry is still in the document.
TEST_F(MainFrame, MissingCounterCountsOnlyShownRows)
{
    frame->updateStates();
    EXPECT_EQ(frame->statusPaneText(CMainFrame::RowsPane), QStringLiteral("Zeilen: 4"));
    EXPECT_EQ(frame->statusPaneText(CMainFrame::MissingPane), QStringLiteral("fehlen: 1"));
    view().setMarkedRows({row("a.mp4"), row("b.mp4")});
    frame->updateStates();
    EXPECT_EQ(frame->statusPaneText(CMainFrame::MarkedPane), QStringLiteral("markiert: 2"));
    view().showOnlyMarked(); // m is hidden now
    frame->updateStates();
    EXPECT_EQ(frame->statusPaneText(CMainFrame::RowsPane), QStringLiteral("Zeilen: 2"));
    EXPECT_EQ(frame->statusPaneText(CMainFrame::MissingPane), QStringLiteral("fehlen: 0"));
}

TEST_F(MainFrame, ClearStateDiscardsTheKeptLayoutOnce)
{
    frame->pane(cmd::TextPane)->hide();
    // The layout is stored when the window closes, so close has to come before the window is
    // destroyed.
    frame->close();
    frame.reset();
    // The kept layout comes back...
    frame = std::make_unique<CMainFrame>(settings);
    EXPECT_TRUE(frame->pane(cmd::TextPane)->isHidden());
    // A disabled action would ignore trigger(), so the command is switched on whatever the window
    // made of it.
    frame->commands()->action(cmd::OriginalLayout)->setEnabled(true);
    {
        test::Answers answers;
        frame->commands()->action(cmd::OriginalLayout)->trigger();
        // The command tells the user about it in exactly one box; the layout itself changes with
        // the next window.
        EXPECT_EQ(answers.boxes().size(), 1u);
    }
    frame->close();
    frame.reset();
    // ...until "Originalansicht laden": then the panes start as first created, once.
    frame = std::make_unique<CMainFrame>(settings);
    EXPECT_FALSE(frame->pane(cmd::TextPane)->isHidden());
    // The new window has put the mark back to 0 after using it, so the start after this one keeps
    // its layout again. The default -1 tells a stored 0 from a missing key.
    EXPECT_EQ(settings.readInt(QStringLiteral("Ini"), QStringLiteral("ClearState"), -1), 0);
}

TEST_F(MainFrame, SavedViewsAndStyles)
{
    // The view is saved while the properties pane is visible, so loading it has to bring the pane
    // back.
    frame->saveView(1);
    frame->pane(cmd::PropertiesPane)->hide();
    frame->loadView(1);
    EXPECT_FALSE(frame->pane(cmd::PropertiesPane)->isHidden());

    QStringList log;
    struct StyleRecorder : BroadcastReceiver {
        int count = 0;
        // The comparison gives 0 or 1, so count goes up only for the change of look.
        int onBroadcast(Msg msg, BroadcastRecord&) override { count += msg == Msg::ZELKORA_CHANGE_VISUAL_STYLE; return 0; }
    } text;
    frame->setPaneReceiver(cmd::TextPane, &text);
    // The commands of the looks carry the same numbers as the looks themselves: 216 is the id of
    // the command, the value of visualStyle() and the number in the settings.
    command(216)->trigger();
    EXPECT_EQ(frame->visualStyle(), 216);
    EXPECT_EQ(text.count, 1);
    EXPECT_EQ(settings.readInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"), 0), 216);
    frame->updateStates();
    // The looks exclude each other, so ticking 216 has to clear 215.
    EXPECT_TRUE(command(216)->isChecked());
    EXPECT_FALSE(command(215)->isChecked());
    // The look applies to the whole application and is kept in the settings, so it is set back for
    // the tests that follow.
    frame->setVisualStyle(215);
    frame->setPaneReceiver(cmd::TextPane, nullptr);

    EXPECT_EQ(frame->ribbon()->categoryTitles(),
              (QStringList{"&Startseite", "Dateitypen", "Bearbeiten", "Metadaten", "Extras"}));
    // An empty list means that each command sits where the ribbon expects it; otherwise the ids
    // are printed.
    EXPECT_TRUE(frame->misplacedCommands().isEmpty()) << frame->misplacedCommands().join(u' ').toStdString();
}

TEST(DriveDialog, ListsTheRootDrive)
{
    CDlgLaufwerke dlg;
    QTableWidget* table = dlg.table();
    ASSERT_EQ(table->columnCount(), 10);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Bus / Beschreibung"));
    bool root = false;
    // Which drives exist depends on the machine, so only the root is looked for, in whatever row
    // it stands.
    for (int r = 0; r < table->rowCount(); ++r)
        root = root || table->item(r, 0)->text() == QLatin1String("/");
    EXPECT_TRUE(root);
}

// A headless run pictures the error box of a damaged project, closes it and ends by itself.
TEST(HeadlessRun, ADamagedProjectIsPicturedAndTheProgramEnds)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("kaputt.zkat"));
    QFile f(project);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromHex("04000000050000000900"));
    // Closed before the program starts, so that the bytes are on disk when it reads them.
    f.close();
    const QString shot = dir.filePath(QStringLiteral("bild.png"));

    QProcess zelkora;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform needs no display and still paints windows, so there is something to
    // picture.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Settings and data go into the temporary folder, so the run neither reads nor changes those
    // of the user.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    zelkora.setProcessEnvironment(env);
    zelkora.start(QStringLiteral(ZELKORA_BINARY), {QStringLiteral("--screenshot"), shot, project});
    // An error box that nobody closes would keep the program running, so the wait is limited to 60
    // seconds and a hanging process is killed before the test fails.
    const bool ended = zelkora.waitForFinished(60000);
    if (!ended)
        zelkora.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(zelkora.exitStatus(), QProcess::NormalExit);
    // The damaged project is reported in the picture and not through the exit code.
    EXPECT_EQ(zelkora.exitCode(), 0);
    const QImage picture(shot);
    EXPECT_FALSE(picture.isNull());
}

// The real libvlc on a virtual display: a generated clip plays in the VLC pane (its colour bars
// are on the screenshot), and the program ends cleanly while the file still plays.
TEST(HeadlessRun, AClipPlaysInTheVlcPane)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    // Where the virtual display or the library is not installed the test is skipped, because a
    // failure there would say nothing about the program.
    if (xvfb.isEmpty() || !QFileInfo::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/libvlc.so.5")))
        GTEST_SKIP() << "needs xvfb-run and libvlc5";
    QTemporaryDir dir;
    CZelkoraDoc doc;
    doc.setDriveSource({});
    doc.adoptEntry(doc.createFileEntry(test::media("clip.mp4")));
    const QString project = dir.filePath(QStringLiteral("Clip.zkat"));
    ASSERT_TRUE(ProjectFile::save(doc, project));
    const QString shot = dir.filePath(QStringLiteral("bild.png"));

    QProcess zelkora;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited value such as offscreen would keep the program off the virtual display, so the
    // choice is left to Qt.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    zelkora.setProcessEnvironment(env);
    // -a lets xvfb-run look for a free display number, so parallel runs do not collide, and -s
    // hands the screen size on to Xvfb. What follows is the program's own command line.
    zelkora.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1400x850x24"),
                         QStringLiteral(ZELKORA_BINARY), QStringLiteral("--show-all"), QStringLiteral("--mark"),
                         QStringLiteral("1"), QStringLiteral("--screenshot"), shot, project});
    const bool ended = zelkora.waitForFinished(50000);
    if (!ended)
        zelkora.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(zelkora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zelkora.exitCode(), 0);
    // Converted to one known pixel format, so that the loop below reads colours the same way
    // however the PNG was stored. A picture that failed to load stays null.
    const QImage picture = QImage(shot).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    // The test pattern's magenta bar: nothing else on the screen has that colour.
    int magenta = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // The limits leave room for losses in video decoding and scaling: 230, 30, 220 still
            // counts, a greyish 210, 120, 210 does not.
            magenta += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) > 200 ? 1 : 0;
        }
    }
    // A patch of 20 by 25 pixels makes exactly 500 and is not enough, so a few stray pixels cannot
    // pass for a playing clip.
    EXPECT_GT(magenta, 500);
}

// "zelkora --help" answers in German and ends, without a window and without a display.
TEST(ZelkoraProgram, HelpNeedsNoDisplay)
{
    QProcess zelkora;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // With both display variables gone, Qt's xcb platform cannot start and would abort the
    // program. The help can therefore come out only if it is answered before the graphical
    // application is set up.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    zelkora.setProcessEnvironment(env);
    for (const char* flag : {"--help", "-h"}) {
        // One QProcess serves both flags, which works because the first run has ended before the
        // second start.
        zelkora.start(QStringLiteral(ZELKORA_BINARY), {QString::fromLatin1(flag)});
        ASSERT_TRUE(zelkora.waitForFinished(30000));
        EXPECT_EQ(zelkora.exitCode(), 0) << flag;
        const QString out = QString::fromUtf8(zelkora.readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(QStringLiteral("Aufruf: zelkora [OPTIONEN] [PROJEKT.zkat]"))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("--screenshot DATEI")));
    }
}

// Rows of missing files and differing group fields stay readable in every look: the text on
// the red keeps at least 4.5:1 (WCAG); the light looks keep the program's light red.
TEST(VisualStyles, TheRedKeepsTheTextReadableInEveryLook)
{
    // Checks the measure itself first: black on white is (1 + 0.05) / (0 + 0.05) = 21, the highest
    // contrast there is.
    EXPECT_NEAR(VisualStyle::contrast(Qt::black, Qt::white), 21.0, 0.01);
    for (int id = VisualStyle::kFirst; id <= VisualStyle::kLast; ++id) {
        // apply changes the palette of the application, so the palette has to be read afresh for
        // each look.
        VisualStyle::apply(id);
        const QPalette palette = QApplication::palette();
        const QColor red = VisualStyle::warningRed(palette);
        EXPECT_GE(VisualStyle::contrast(palette.color(QPalette::Text), red), 4.5) << VisualStyle::name(id).toStdString();
        // Contrast alone would also accept a grey or a brown, so red must lead green by more than
        // 40.
        EXPECT_GT(red.red(), red.green() + 40) << VisualStyle::name(id).toStdString(); // still red
        if (!VisualStyle::isDark(palette))
            EXPECT_EQ(red, CatalogRowDelegate::kMissingColor) << VisualStyle::name(id).toStdString();
    }
    // The last look of the loop would otherwise stay on for the tests that follow in this process.
    VisualStyle::apply(VisualStyle::kDefault);
}

// The hint of an empty catalogue belongs to an empty catalogue only: the search dialog of an
// opened project does not show over it.
TEST_F(MainFrame, NoEmptyListHintBehindTheSearchOfAnOpenedProject)
{
    // Begins with an empty catalogue, so the hint is really there before the project is opened.
    ASSERT_TRUE(frame->newProject());
    EXPECT_FALSE(view().list()->emptyHint().isEmpty());
    test::Answers answers;
    // A start value that is not the expected one: if the search dialog did not come up, it would
    // stay and the last check would fail.
    QString hintBehind = QStringLiteral("nicht gefragt");
    // Opening the project brings up the search dialog, and the hint is read at that moment, while
    // the dialog is still open.
    answers.onDialog<CDlgSuchen>([&](CDlgSuchen&) {
        hintBehind = view().list()->emptyHint();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll();
    EXPECT_EQ(hintBehind, QString());
}

// At the widths of common screens every word of the ribbon stays whole: panels give up room
// (large buttons show their icon only, then small ones) instead of cutting labels. A label is
// cut exactly when its widget is narrower than it asks to be.
TEST(RibbonWidths, NoLabelIsCutShort)
{
    SettingsStore settings;
    // A kept layout could change how much room the ribbon gets, so the window starts without one.
    settings.remove(QStringLiteral("Workspace"), QStringLiteral("State"));
    CMainFrame frame(settings);
    frame.show();
    QTemporaryDir shots;
    // Each width is tried with each category, because the panels differ and run out of room at
    // different widths.
    for (const int width : {1024, 1280, 1366, 1920}) {
        frame.resize(width, 760);
        RibbonBar* ribbon = frame.ribbon();
        auto* pages = ribbon->findChild<QStackedWidget*>();
        ASSERT_TRUE(pages);
        for (int category = 0; category < ribbon->categoryTitles().size(); ++category) {
            ribbon->setCurrentCategory(category);
            // A new width or category can set off layout work that posts more of the same, so a
            // few rounds pass before anything is measured.
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            ribbon->grab().save(shots.filePath(QStringLiteral("ribbon-%1-%2.png").arg(width).arg(category)));
            QWidget* page = pages->currentWidget();
            for (QWidget* w : page->findChildren<QWidget*>()) {
                // Asks whether the widget would be visible if the page were, which leaves out the
                // buttons and labels a panel has hidden to save room.
                if (!w->isVisibleTo(page) || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)))
                    continue;
                // On failure the width, the category and the text of the widget are printed, so
                // the label that was cut can be found without a picture.
                EXPECT_GE(w->width(), w->sizeHint().width())
                    << width << " px, " << ribbon->categoryTitles()[category].toStdString() << ": "
                    << (qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                          : qobject_cast<QLabel*>(w)->text())
                           .toStdString();
            }
        }
    }
}
