#include "MediaFixtures.h"
#include "WidgetTestSupport.h"
#include "app/SettingsStore.h"
#include "history/UndoHistory.h"
#include "jobs/JobThread.h"
#include "model/BroadcastReceiver.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "playback/CVlcLibrary.h"
#include "thumbnails/ThumbnailJob.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobDialog.h"
#include "widgets/JobRunner.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// Five copies of a six-second clip; the real libvlc takes their pictures.
class MakeThumbnail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!vlc.load(QStringLiteral("libvlc.so.5")))
            GTEST_SKIP() << "libvlc.so.5 is not installed";
        doc.setDriveSource({});
        for (int i = 0; i < 5; ++i) {
            const QString path = dir.filePath(QStringLiteral("t%1.mp4").arg(i));
            QFile::copy(test::media("lang.mp4"), path);
            entries.push_back(doc.adoptEntry(doc.createFileEntry(path)));
        }
        entries[4]->setThumbnail(QByteArray("alt"));
    }
    std::shared_ptr<ThumbnailJob> job(std::vector<CListData*> which)
    {
        ThumbnailMaker::Options options;
        options.size = QSize(40, 22);
        auto j = std::make_shared<ThumbnailJob>(&vlc, doc, which, options, 2);
        j->onStored = [this](CListData*, const QByteArray&) { ++created; };
        return j;
    }
    // Runs the job with its modeless progress window until it has finished.
    void run(const std::shared_ptr<ThumbnailJob>& j, JobDialog& dialog)
    {
        JobThread thread(j);
        dialog.follow(&thread);
        dialog.show();
        QEventLoop loop;
        QObject::connect(&thread, &JobThread::finished, &loop, &QEventLoop::quit);
        thread.start();
        loop.exec();
        EXPECT_FALSE(thread.isRunning());
    }

    CVlcLibrary vlc;
    QTemporaryDir dir;
    CZelkoraDoc doc;
    int created = 0;
    std::vector<CListData*> entries;
};

} // namespace

// Cancelling while the third of five files is read finishes the third and reads no more; a row
// removed from the project during the run is passed over, never touched.
TEST_F(MakeThumbnail, CancelAndARemovedRow)
{
    test::Answers answers;
    answers.then(QMessageBox::Yes);
    JobDialog dialog(QStringLiteral("Soll das Bilden der Miniaturbilder (Thumbnails) abgebrochen werden ?\n"));
    auto j = job(entries);
    j->onBegun = [&](int i) {
        if (i == 2) {
            // The counter shows at least this file (the run may be further: workers go ahead).
            const QStringList counter = dialog.counterText().split(QLatin1Char(' '));
            ASSERT_EQ(counter.size(), 3) << dialog.counterText().toStdString();
            EXPECT_GE(counter[0].toInt(), 3);
            EXPECT_EQ(counter[1] + QLatin1Char(' ') + counter[2], QStringLiteral("von 5"));
            dialog.reject(); // "Soll das Bilden ... abgebrochen werden ?" - Ja, while the third is read
        }
    };
    j->onDone = [&](int i) {
        if (i == 0)
            doc.allEntries.erase(doc.allEntries.begin() + 1); // t1 goes while it is read
    };
    run(j, dialog);
    EXPECT_EQ(answers.boxes().size(), 1u);
    EXPECT_EQ(j->stored(), 2); // t0 and t2; t1 was removed, t3 and t4 never begun
    EXPECT_EQ(created, 2);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(QImage::fromData(entries[0]->thumbnailData, "JPEG").size(), QSize(40, 22));
    EXPECT_FALSE(entries[2]->thumbnailData.isEmpty());
    EXPECT_TRUE(entries[3]->thumbnailData.isEmpty());
    EXPECT_EQ(entries[4]->thumbnailData, QByteArray("alt"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The run ends while its cancel question is open: the question is answered afterwards with Ja
// or with Nein, and nothing breaks; the pictures made are kept.
TEST_F(MakeThumbnail, TheRunEndsWhileTheCancelQuestionIsOpen)
{
    for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Ja" : "Nein");
        for (CListData* e : entries)
            e->thumbnailData.clear();
        auto* dialog = new JobDialog(QStringLiteral("Soll das Bilden abgebrochen werden ?"));
        QPointer<JobDialog> alive(dialog);
        auto j = job({entries[0], entries[1]});
        JobThread* thread = nullptr;
        int asked = 0;
        Prompt::setHandler([&](const Prompt::Request&) {
            ++asked;
            thread->wait(); // the run ends (and its dialog is told) while the question is open
            return answer;
        });
        j->onBegun = [&](int i) {
            if (i == 0)
                dialog->reject();
        };
        JobRunner runner(nullptr);
        thread = runner.runModeless(j, dialog);
        QEventLoop loop;
        QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
        Prompt::setHandler(&test::Answers::answerBox);
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(alive); // the finished run took its dialog with it, after the question
        EXPECT_FALSE(runner.isBusy());
        EXPECT_EQ(j->stored(), 2); // it had ended before any answer could stop it
    }
}

TEST_F(MakeThumbnail, AFileThatNeverPlaysKeepsItsPicture)
{
    const QString text = dir.filePath(QStringLiteral("t9.mp4"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Video");
    f.close();
    CListData* broken = doc.adoptEntry(doc.createFileEntry(text));
    broken->setThumbnail(QByteArray("alt"));
    JobDialog dialog{QString()};
    auto j = job({broken, entries[0]});
    run(j, dialog);
    EXPECT_EQ(j->stored(), 1);
    EXPECT_EQ(j->missed(), QStringList{text});
    EXPECT_EQ(broken->thumbnailData, QByteArray("alt"));
    EXPECT_FALSE(entries[0]->thumbnailData.isEmpty());
}

namespace {

struct Created : BroadcastReceiver
{
    std::function<void()> seen;
    int onBroadcast(Msg msg, BroadcastRecord&) override
    {
        if (msg == Msg::ZELKORA_THUMBNAIL_CREATED && seen)
            seen();
        return 0;
    }
};

// A main window on a project of count copies of a clip, every row marked, with the real libvlc.
std::unique_ptr<CMainFrame> windowWithClips(QTemporaryDir& dir, SettingsStore& settings, int count)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("k%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
        QFile::copy(test::media("lang.mp4"), path);
        doc.adoptEntry(doc.createFileEntry(path));
    }
    const QString project = dir.filePath(QStringLiteral("p.zkat"));
    if (!ProjectFile::save(doc, project))
        return nullptr;
    settings.writeString(QStringLiteral("Ini"), QStringLiteral("VlcBibliothek"), QStringLiteral("libvlc.so.5"));
    auto frame = std::make_unique<CMainFrame>(settings);
    settings.writeString(QStringLiteral("Ini"), QStringLiteral("VlcBibliothek"), QStringLiteral(ZELKORA_FAKEVLC));
    frame->show();
    if (!frame->openProject(project))
        return nullptr;
    frame->jobs().waitAll();
    frame->view()->markRows(1); // Strg+M
    frame->updateStates();
    return frame;
}

} // namespace

// Closing the main window while thumbnails of 60 clips are made: the stop question comes first,
// the run ends early, the pictures made are in the project when the save question asks, and no thread is left running (the sanitizer build runs this too).
TEST(MakeThumbnailWindow, ClosingTheWindowStopsTheRunAndKeepsItsPictures)
{
    CVlcLibrary probe;
    if (!probe.load(QStringLiteral("libvlc.so.5")))
        GTEST_SKIP() << "libvlc.so.5 is not installed";
    QTemporaryDir dir;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame = windowWithClips(dir, settings, 60);
    ASSERT_TRUE(frame);

    test::Answers answers;
    answers.then(QMessageBox::Yes).then(QMessageBox::Cancel);
    int made = 0;
    int pictures = 0;
    QEventLoop loop;
    Created created;
    created.seen = [&] {
        if (++made == 2) {
            // The user closes the window now; the loop ends once the close is through.
            QMetaObject::invokeMethod(frame.get(), [&] {
                frame->close();
                for (const auto& e : frame->document().allEntries)
                    pictures += e->thumbnailData.isEmpty() ? 0 : 1;
                loop.quit();
            }, Qt::QueuedConnection);
        }
    };
    frame->addReceiver(&created);
    frame->commands()->action(cmd::MakeThumbnails)->trigger();
    loop.exec();
    frame->removeReceiver(&created);
    ASSERT_EQ(answers.boxes().size(), 2u);
    EXPECT_EQ(answers.boxes()[0].text,
              QStringLiteral("Es laufen noch Arbeiten (Miniaturbilder bilden). Abbrechen und beenden?"));
    EXPECT_TRUE(answers.boxes()[1].text.startsWith(QStringLiteral("Änderungen an")));
    EXPECT_TRUE(frame->isVisible()); // "Abbrechen" at the save question
    EXPECT_FALSE(frame->jobs().isBusy());
    EXPECT_GE(pictures, 2);
    // What the workers had handed over before the close is kept; they go a few files ahead.
    EXPECT_LE(pictures, 20);
    // Nothing runs any more: the commands that wait for running work are free again.
    QCoreApplication::processEvents();
    for (const int id : {cmd::AddFolder, cmd::AddFiles, cmd::RelocateFiles, cmd::RescanFolders, cmd::FindDuplicates,
                         cmd::EditUndo})
        EXPECT_TRUE(frame->commands()->action(id)->isEnabled()) << id;
    // The stopped run is one step that takes back exactly its pictures.
    ASSERT_TRUE(frame->history().canUndo());
    EXPECT_EQ(frame->history().undoName(), QStringLiteral("Miniaturbilder (%1 Zeilen)").arg(pictures));
    frame->history().undo();
    for (const auto& e : frame->document().allEntries)
        EXPECT_TRUE(e->thumbnailData.isEmpty());
    EXPECT_FALSE(frame->document().isModified());
    EXPECT_FALSE(frame->history().canUndo());
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    frame.reset();
}

// "Abbrechen" in the run's own progress window, answered with Ja: the pictures made are one
// step that Rückgängig takes back, and the commands that wait for the run are free again.
TEST(MakeThumbnailWindow, ACancelledRunIsOneUndoStep)
{
    CVlcLibrary probe;
    if (!probe.load(QStringLiteral("libvlc.so.5")))
        GTEST_SKIP() << "libvlc.so.5 is not installed";
    QTemporaryDir dir;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame = windowWithClips(dir, settings, 30);
    ASSERT_TRUE(frame);

    test::Answers answers;
    answers.then(QMessageBox::Yes); // "Soll das Bilden ... abgebrochen werden ?"
    QEventLoop loop;
    Created created;
    int made = 0;
    created.seen = [&] {
        if (++made != 2)
            return;
        const QList<JobDialog*> dialogs = frame->findChildren<JobDialog*>();
        ASSERT_EQ(dialogs.size(), 1);
        QObject::connect(dialogs[0], &QObject::destroyed, &loop, &QEventLoop::quit);
        QMetaObject::invokeMethod(dialogs[0], &JobDialog::reject, Qt::QueuedConnection);
    };
    frame->addReceiver(&created);
    frame->commands()->action(cmd::MakeThumbnails)->trigger();
    loop.exec();
    frame->removeReceiver(&created);
    ASSERT_EQ(answers.boxes().size(), 1u);
    EXPECT_FALSE(frame->jobs().isBusy());
    QCoreApplication::processEvents(); // the runner's news that the run ended
    for (const int id : {cmd::AddFolder, cmd::AddFiles, cmd::RelocateFiles, cmd::RescanFolders, cmd::FindDuplicates})
        EXPECT_TRUE(frame->commands()->action(id)->isEnabled()) << id;
    int pictures = 0;
    for (const auto& e : frame->document().allEntries)
        pictures += e->thumbnailData.isEmpty() ? 0 : 1;
    EXPECT_GE(pictures, 2);
    EXPECT_LT(pictures, 30);
    QAction* undo = frame->commands()->action(cmd::EditUndo);
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_EQ(frame->history().undoName(), QStringLiteral("Miniaturbilder (%1 Zeilen)").arg(pictures));
    undo->trigger();
    for (const auto& e : frame->document().allEntries)
        EXPECT_TRUE(e->thumbnailData.isEmpty());
    EXPECT_FALSE(frame->document().isModified());
    frame->close();
    frame.reset();
}
