#include "WidgetTestSupport.h"
#include "EntryFixtures.h"
#include "FileBytes.h"
#include "MediaFixtures.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectLock.h"
#include "search/CDlgSuchen.h"
#include "jobs/Job.h"
#include "jobs/JobContext.h"
#include "jobs/JobThread.h"
#include "widgets/JobDialog.h"
#include "widgets/JobRunner.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"

#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// A project large enough to be read on a worker; the window opens it while the tests watch.
class ProjectOpening : public ::testing::Test
{
protected:
    static constexpr int kEntries = 20000;

    void SetUp() override
    {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        for (int i = 0; i < kEntries; ++i) {
            auto e = test::fullEntry(i % 7);
            e->fileName = QStringLiteral("Clip %1.mp4").arg(i);
            doc.adoptEntry(std::move(e));
        }
        project = dir.filePath(QStringLiteral("Groß.zkat"));
        ASSERT_TRUE(ProjectFile::save(doc, project));
        bytes = test::fileBytes(project);
        frame = std::make_unique<CMainFrame>(settings);
        frame->document().setDriveSource({});
    }
    void TearDown() override
    {
        frame->document().setModifiedFlag(false);
        frame.reset();
    }
    CZelkoraDoc& doc() { return frame->document(); }
    int rows() { return frame->view()->model()->rowCount(); }

    QTemporaryDir dir;
    QString project;
    QByteArray bytes;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

// The search dialog comes while the entries are still read: it knows how many there will be
// and shows how far the reading is; its "Suchen" runs once they are all there.
TEST_F(ProjectOpening, TheSearchDialogComesAtOnceAndSearchesWhenTheEntriesAreThere)
{
    bool asked = false;
    test::Answers answers;
    answers.onDialog<CDlgSuchen>([&](CDlgSuchen& d) {
        asked = true;
        EXPECT_TRUE(doc().allEntries.empty()); // nothing is handed over before the dialog is answered
        EXPECT_TRUE(d.readingText().startsWith(QStringLiteral("Das Projekt wird gelesen: ")));
        EXPECT_TRUE(d.readingText().endsWith(QStringLiteral(" von 20.000 Einträgen"))) << d.readingText().toStdString();
        EXPECT_TRUE(d.scopeRadio(SearchMatcher::Scope::AllEntries)->text().contains(QStringLiteral("Anzahl = 20000")));
        EXPECT_EQ(d.titleField()->text(), QStringLiteral("Groß.zkat"));
        EXPECT_TRUE(frame->jobs().isBusy());
        return CDlgSuchen::searchEverything(d);
    });
    EXPECT_TRUE(frame->openProject(project));
    EXPECT_TRUE(asked);
    EXPECT_EQ(int(doc().allEntries.size()), kEntries);
    EXPECT_EQ(rows(), kEntries);
    EXPECT_EQ(doc().pathName(), QFileInfo(project).absoluteFilePath());
    EXPECT_FALSE(doc().isModified());
    EXPECT_TRUE(QFileInfo::exists(ProjectLock::lockPath(project)));
    EXPECT_TRUE(answers.boxes().empty());
}

// "Abbrechen" while the entries are read: an empty project without a name, nothing written (no
// lock, the file as it was), no work left running, and the project is not offered as recent.
TEST_F(ProjectOpening, CancellingTheOpeningLeavesAnEmptyUnmodifiedProject)
{
    bool cancel = true;
    test::Answers answers;
    answers.onDialog<CDlgSuchen>([&](CDlgSuchen& d) {
        if (cancel)
            frame->jobs().stopAll(); // what "Abbrechen" of the progress does to its job
        return CDlgSuchen::searchEverything(d);
    });
    EXPECT_FALSE(frame->openProject(project));
    EXPECT_TRUE(doc().allEntries.empty());
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(doc().pathName().isEmpty());
    EXPECT_FALSE(doc().isModified());
    EXPECT_FALSE(frame->jobs().isBusy());
    EXPECT_FALSE(QFileInfo::exists(ProjectLock::lockPath(project)));
    EXPECT_EQ(test::fileBytes(project), bytes);
    EXPECT_TRUE(answers.boxes().empty()) << answers.lastText().toStdString();
    // Opened again, it is all there.
    cancel = false;
    EXPECT_TRUE(frame->openProject(project));
    EXPECT_EQ(rows(), kEntries);
}

// A file dropped while the search dialog waits (a modal dialog lets none through, but nothing
// may depend on that) joins the project once it is read: not lost, not taken for part of it.
TEST_F(ProjectOpening, ADropWaitsForTheReading)
{
    const QString clip = dir.filePath(QStringLiteral("neu.mp4"));
    ASSERT_TRUE(QFile::copy(test::media("clip.mp4"), clip));
    test::Answers answers;
    answers.onDialog<CDlgSuchen>([&](CDlgSuchen& d) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(clip)});
        EXPECT_TRUE(frame->view()->acceptDrop(&data));
        return CDlgSuchen::searchEverything(d);
    });
    EXPECT_TRUE(frame->openProject(project));
    ASSERT_EQ(int(doc().allEntries.size()), kEntries + 1);
    EXPECT_EQ(doc().allEntries.back()->fullPath(), clip);
    EXPECT_TRUE(doc().isModified());
}

// A project without entries is read at once (there is nothing to search), and is open and
// locked like any other; a file too short for a project's first words is refused without a
// lock and without a place among the recent projects.
TEST_F(ProjectOpening, ProjectsWithoutEntriesAndFilesWithoutAHeader)
{
    const QString empty = dir.filePath(QStringLiteral("Leer.zkat"));
    {
        CZelkoraDoc none;
        none.setDriveSource({});
        ASSERT_TRUE(ProjectFile::save(none, empty));
    }
    const QString cut = dir.filePath(QStringLiteral("Kurz.zkat"));
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ab");
    }
    test::Answers answers;
    EXPECT_TRUE(frame->openProject(empty));
    EXPECT_EQ(doc().pathName(), QFileInfo(empty).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(ProjectLock::lockPath(empty)));
    EXPECT_TRUE(frame->project().recent().files().contains(QFileInfo(empty).absoluteFilePath()));

    answers.then(QMessageBox::Ok);
    EXPECT_FALSE(frame->openProject(cut));
    EXPECT_TRUE(answers.lastText().contains(QStringLiteral("Kurz.zkat"))) << answers.lastText().toStdString();
    EXPECT_TRUE(doc().pathName().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ProjectLock::lockPath(cut)));
    EXPECT_FALSE(QFileInfo::exists(ProjectLock::lockPath(empty)));
    EXPECT_FALSE(frame->project().recent().files().contains(QFileInfo(cut).absoluteFilePath()));
}

// The progress window of a long opening (and of every job) counts as the rest of the program
// does: "622.592 von 1.000.000".
TEST(JobDialogCounter, CountsWithThousandsSeparators)
{
    struct Counting : Job
    {
        QString title() const override { return QStringLiteral("Projekt öffnen"); }
        void run(JobContext& context) override { context.progress(622592, 1000000, QString()); }
    };
    JobThread thread(std::make_shared<Counting>());
    JobDialog dialog{QString()};
    dialog.follow(&thread);
    thread.start();
    thread.wait();
    EXPECT_EQ(dialog.counterText(), QStringLiteral("622.592 von 1.000.000"));
}
