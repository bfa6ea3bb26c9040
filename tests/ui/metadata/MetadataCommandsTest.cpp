/*
 * Runs the metadata commands of the main frame on sample media and reads the result back from the
 * entries. The fixture saves a project with two files and a DVD folder, opens it in a frame and
 * marks the three rows. run() then triggers a command and drives its progress dialog to the end,
 * and the test looks at the frame's own document, not at the one the project was saved from.
 */
#include "MediaFixtures.h"
#include "WidgetTestSupport.h"
#include "app/SettingsStore.h"
#include "widgets/JobDialog.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"

#include <QAction>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

class MetadataCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
            GTEST_SKIP() << "exiftool is not installed";
        CZelkoraDoc doc;
        doc.setDriveSource({});
        for (const char* name : {"Spur Küste.mov", "kamera.mp4", "Urlaub-DVD"}) {
            const QString path = test::media(name);
            doc.adoptEntry(name[0] == 'U' ? doc.createDvdEntry(path) : doc.createFileEntry(path));
        }
        project = dir.filePath(QStringLiteral("Meta.zkat"));
        ASSERT_TRUE(ProjectFile::save(doc, project));
        frame = std::make_unique<CMainFrame>(settings);
        frame->show();
        ASSERT_TRUE(frame->openProject(project));
        frame->view()->setMarkedRows({0, 1, 2});
        // run() asserts that the action is enabled, so the states are brought up to date after the
        // marking.
        frame->updateStates();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown() even after a skip or a failed assertion in SetUp(), when
        // there may be no frame yet.
        if (frame)
            frame->document().setModifiedFlag(false);
    }
    // The document keeps ownership; the first entry with that name wins, and nullptr means there
    // is none.
    CListData* entry(const char* name)
    {
        for (auto& e : frame->document().allEntries) {
            if (e->fileName == QString::fromUtf8(name))
                return e.get();
        }
        return nullptr;
    }
    // The progress dialog follows the run and closes itself when ExifTool is done.
    void run(int command, QStringList* actionTexts = nullptr)
    {
        test::Answers answers;
        answers.onDialog<JobDialog>([actionTexts](JobDialog& d) {
            const int result = d.runToEnd();
            if (actionTexts)
                *actionTexts << d.actionLineText();
            return result;
        });
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(frame->commands()->action(command)->isEnabled());
        frame->commands()->action(command)->trigger();
        EXPECT_TRUE(answers.boxes().empty()) << answers.lastText().toStdString();
    }

    // Members are destroyed in reverse order: the frame goes first, while the settings it was
    // given still exist.
    QTemporaryDir dir;
    QString project;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(MetadataCommands, ReadTheMarkedFilesIntoTheirEntries)
{
    QStringList actions;
    run(cmd::GeoData, &actions);
    EXPECT_EQ(actions, QStringList{"Geodaten aktualisieren"});
    EXPECT_EQ(entry("Spur Küste.mov")->geoData.values.size(), 3u);
    EXPECT_TRUE(entry("kamera.mp4")->geoData.values.empty());
    EXPECT_TRUE(frame->document().isModified());

    run(cmd::CameraData);
    // One matching value is enough, and group and tag value must match in the same one.
    bool camera = false;
    for (const CPropValue& v : entry("kamera.mp4")->cameraData.values)
        camera = camera || (v.groupName == QLatin1String("Camera") && v.tagValues.contains(QStringLiteral("Sony")));
    EXPECT_TRUE(camera);
    EXPECT_TRUE(entry("")->cameraData.values.empty()); // the DVD folder is not given to ExifTool

    frame->view()->setMarkedRows({});
    frame->updateStates();
    EXPECT_FALSE(frame->commands()->action(cmd::GeoData)->isEnabled());
}
