#include "MediaFixtures.h"
#include "WidgetTestSupport.h"
#include "fakevlc/FakeVlc.h"
#include "annotation/CDlgText1.h"
#include "annotation/CTextPane.h"
#include "model/PositionRequest.h"
#include "model/TimeHms.h"
#include "app/SettingsStore.h"
#include "media/MediaInfoLibrary.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "playback/CDlgSnapshot.h"
#include "playback/CDlgVlcPlayerVollbild.h"
#include "playback/CVlcPlayerPane.h"
#include "playback/VlcRuntime.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QComboBox>
#include <QImage>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

class VlcPlayerPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MediaInfoLibrary::instance().load();
        CZelkoraDoc doc;
        doc.setDriveSource({});
        for (int i = 0; i < 6; ++i) {
            const QString path = dir.filePath(QStringLiteral("r%1.mp4").arg(i));
            QFile::copy(test::media("clip.mp4"), path);
            doc.adoptEntry(doc.createFileEntry(path));
        }
        const QString project = dir.filePath(QStringLiteral("P.zkat"));
        ASSERT_TRUE(ProjectFile::save(doc, project));
        frame = std::make_unique<CMainFrame>(settings);
        // The window has loaded the fake libvlc; its script starts afresh.
        player = &test::fakePlayer();
        *player = test::FakePlayer();
        frame->show();
        ASSERT_TRUE(frame->openProject(project));
        dock = frame->pane(cmd::VlcPane);
        ASSERT_TRUE(dock);
        dock->show();
        dock->raise();
        pane = qobject_cast<CVlcPlayerPane*>(dock->widget());
        ASSERT_TRUE(pane);
        pane->setPaneVisible(true);
    }
    void TearDown() override
    {
        if (frame)
            frame->document().setModifiedFlag(false);
        frame.reset(); // closing the window while a file plays
        MediaInfoLibrary::instance().unload();
    }
    void mark(std::vector<int> rows)
    {
        frame->view()->setMarkedRows(rows);
        frame->broadcast(Msg::ZELKORA_LISTE_TO_DLG, rows.size() == 1 ? frame->view()->model()->entry(rows[0]) : nullptr);
    }
    QString playing() const { return QString::fromStdString(player->media); }
    QString row(int r) const { return frame->view()->model()->entry(r)->fileName; }

    QTemporaryDir dir;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
    QDockWidget* dock = nullptr;
    CVlcPlayerPane* pane = nullptr;
    test::FakePlayer* player = nullptr;
};

} // namespace

TEST_F(VlcPlayerPane, FollowsTheMarkedRowAndPlaysAllMarkedRowsInTurn)
{
    // The docked player: a full-screen button, no close button.
    EXPECT_FALSE(pane->button("fullScreen")->isHidden());
    EXPECT_TRUE(pane->button("close")->isHidden());
    mark({1});
    EXPECT_TRUE(playing().endsWith(row(1)));
    EXPECT_EQ(player->state, 3);
    EXPECT_EQ(player->window, uint32_t(pane->videoArea()->winId()));
    EXPECT_EQ(pane->button("play")->toolTip(), QStringLiteral("Anhalten"));
    EXPECT_FALSE(pane->playAllBox()->isEnabled()); // one row marked

    // Hidden panes only remember; showing plays.
    pane->setPaneVisible(false);
    mark({3});
    EXPECT_TRUE(playing().endsWith(row(1)));
    pane->setPaneVisible(true);
    EXPECT_TRUE(playing().endsWith(row(3)));

    // Several rows load nothing, yet "Alle" and full screen are there for them.
    mark({2, 5});
    EXPECT_TRUE(pane->playAllBox()->isEnabled());
    EXPECT_TRUE(pane->button("fullScreen")->isEnabled());
    EXPECT_FALSE(pane->button("stop")->isEnabled());
    pane->playAllBox()->click();
    EXPECT_TRUE(playing().endsWith(row(2)));
    EXPECT_TRUE(pane->playAllBox()->isChecked());
    player->state = 6; // row 2 has ended
    pane->tick();
    EXPECT_TRUE(playing().endsWith(row(5)));
    EXPECT_FALSE(pane->playAllBox()->isChecked()); // the last one is playing

    // A missing file pauses the player at once, its timer stops it once libvlc has paused (no
    // loop of its own waits), and its buttons are disabled.
    QFile::remove(frame->view()->model()->entry(4)->fullPath());
    mark({4});
    EXPECT_EQ(player->state, 4);
    pane->tick();
    EXPECT_EQ(player->state, 5);
    EXPECT_FALSE(pane->button("stop")->isEnabled());
}

TEST_F(VlcPlayerPane, AnswersTheSceneEditorAndReportsBrokenFiles)
{
    PositionRequest get;
    player->position = -1.0f;
    frame->broadcast(Msg::ZELKORA_GET_SET_POSITION, nullptr, &get);
    EXPECT_EQ(get.positionMs, -1);

    mark({0});
    ASSERT_GT(pane->control().length(), 0); // read from the file when the entry had no record
    player->position = 0.5f;
    frame->broadcast(Msg::ZELKORA_GET_SET_POSITION, nullptr, &get);
    EXPECT_EQ(get.positionMs, pane->control().length() / 2);

    // The scene page's "..." takes the position of the paused clip; a set request moves there.
    pane->button("play")->click();
    EXPECT_EQ(player->state, 4);
    CDlgText1* scenes = frame->textPane()->scenePage();
    scenes->button(QStringLiteral("beginVomPlayer"))->click();
    EXPECT_EQ(scenes->beginEdit()->text(), TimeHms::format(pane->control().length() / 2));
    player->position = 0.0f;
    PositionRequest set{PositionRequest::Set, pane->control().length() / 4};
    frame->broadcast(Msg::ZELKORA_GET_SET_POSITION, nullptr, &set);
    EXPECT_NEAR(player->position, 0.25f, 0.01f);
    EXPECT_FALSE(pane->timeText().isEmpty());

    player->state = 7; // libvlc could not play it
    pane->tick();
    EXPECT_TRUE(pane->messageText().contains(row(0))) << pane->messageText().toStdString();
    mark({1}); // the next row plays as usual
    EXPECT_EQ(player->state, 3);
    EXPECT_TRUE(pane->messageText().isEmpty());
}

TEST_F(VlcPlayerPane, SnapshotAsksForTheFileAndSaysWhyItFailed)
{
    settings.remove(QStringLiteral("Ini_Snapshot"), QString());
    mark({0});
    ASSERT_TRUE(pane->button("snapshot")->isEnabled());
    const QString existing = dir.filePath(QStringLiteral("da.png"));
    QFile(existing).open(QIODevice::WriteOnly);
    int dialogs = 0;
    test::Answers answers;
    ASSERT_EQ(player->state, 3);
    answers.onDialog<CDlgSnapshot>([&](CDlgSnapshot& d) {
        ++dialogs;
        EXPECT_EQ(player->state, 4); // paused while the dialog is open: the picture stays
        if (dialogs == 1) {
            d.accept(); // no name: message 422, the dialog stays
            EXPECT_EQ(d.values().fileName, QString());
            d.fileField()->setText(dir.filePath(QStringLiteral("bild")));
            d.widthField()->setText(QStringLiteral("abc"));
        } else if (dialogs == 2) {
            EXPECT_EQ(d.fileField()->text(), dir.filePath(QStringLiteral("bild"))); // remembered as typed
            EXPECT_EQ(d.fileField()->selectedText(), d.fileField()->text()); // typing replaces it
            d.fileField()->setText(existing);
        } else {
            d.fileField()->setText(QStringLiteral("/gibt/es/nicht/bild.png"));
        }
        d.accept();
        return d.result();
    });
    answers.then(QMessageBox::Ok).then(QMessageBox::Ok).then(QMessageBox::No).then(QMessageBox::Ok);
    pane->button("snapshot")->click(); // 422, then the fake libvlc refuses: 423
    EXPECT_EQ(player->state, 3); // playing on
    EXPECT_EQ(answers.boxes().size(), 2u);
    EXPECT_EQ(answers.boxes()[0].text, QStringLiteral("Kein Dateiname angegeben"));
    EXPECT_TRUE(answers.lastText().startsWith(QStringLiteral("Fehler beim Bilden der Schnappschussdatei.")));
    pane->button("snapshot")->click(); // an existing file: asked, "Nein" keeps it
    EXPECT_EQ(answers.boxes().size(), 3u);
    EXPECT_TRUE(answers.lastText().contains(QStringLiteral("da.png")));
    pane->button("snapshot")->click(); // a folder that does not exist: says why
    EXPECT_EQ(answers.boxes().size(), 4u);
    EXPECT_TRUE(answers.lastText().contains(QStringLiteral("\n"))) << answers.lastText().toStdString();
    settings.remove(QStringLiteral("Ini_Snapshot"), QString());
}

// The full-screen player: its own engine plays the row, the strip and the cursor hide while the
// mouse rests, space pauses without touching the button, Enter does nothing, Escape stops and
// closes with the cursor shown again; with several rows marked it plays them all from the first.
TEST_F(VlcPlayerPane, FullScreenPlayer)
{
    mark({1});
    ASSERT_TRUE(pane->button("fullScreen")->isEnabled());
    int opened = 0;
    test::Answers answers;
    answers.onDialog<CDlgVlcPlayerVollbild>([&](CDlgVlcPlayerVollbild& d) {
        ++opened;
        CVlcPlayerPane* p = d.player();
        EXPECT_EQ(player->state, 3);
        EXPECT_EQ(player->window, uint32_t(p->videoArea()->winId()));
        if (opened == 2) {
            EXPECT_TRUE(playing().endsWith(row(2))); // the first of rows 2 and 4
            d.reject();
            return d.result();
        }
        EXPECT_TRUE(playing().endsWith(row(1)));
        const QString tip = p->button("play")->toolTip();
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(p->button("play"), &space);
        EXPECT_EQ(player->state, 4);
        EXPECT_EQ(p->button("play")->toolTip(), tip);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&d, &enter);
        EXPECT_TRUE(d.isVisible());

        d.autoHideTick(QPoint(50, 50), 0);
        d.autoHideTick(QPoint(52, 50), 1600);
        EXPECT_TRUE(d.cursorHidden());
        EXPECT_FALSE(p->strip()->isVisible());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &escape);
        EXPECT_FALSE(d.cursorHidden());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(player->state, 5); // stopped
        return d.result();
    });
    pane->button("fullScreen")->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(player->state, 5); // the docked player stays stopped

    mark({2, 4});
    pane->button("fullScreen")->click();
    EXPECT_EQ(opened, 2);
}

// "Alle" goes past a file libvlc cannot play and says which; at the end Play starts the last
// file anew; "Neu" leaves nothing of the old project in the player.
TEST_F(VlcPlayerPane, PlayAllSkipsBrokenFilesAndResetClears)
{
    mark({0, 1, 3});
    pane->playAllBox()->click();
    EXPECT_TRUE(playing().endsWith(row(0)));
    player->state = 7; // libvlc cannot play row 0
    pane->tick();
    EXPECT_TRUE(playing().endsWith(row(1)));
    EXPECT_EQ(player->state, 3);
    EXPECT_TRUE(pane->messageText().contains(row(0))) << pane->messageText().toStdString();
    EXPECT_TRUE(pane->messageText().contains(QStringLiteral("übersprungen")));
    player->state = 6;
    pane->tick();
    EXPECT_TRUE(playing().endsWith(row(3)));
    player->state = 6;
    pane->tick();
    EXPECT_EQ(pane->button("play")->toolTip(), QStringLiteral("Wiedergabe")); // ended: Play plays
    const int plays = player->plays;
    pane->button("play")->click();
    EXPECT_EQ(player->plays, plays + 1);
    EXPECT_EQ(player->state, 3);

    player->time = 15'000;
    pane->tick();
    EXPECT_FALSE(pane->timeText().isEmpty());
    frame->commands()->action(cmd::FileNew)->trigger();
    EXPECT_EQ(player->state, 5);
    EXPECT_EQ(pane->timeText(), QString());
    EXPECT_EQ(pane->control().path(), QString());
    EXPECT_FALSE(pane->button("play")->isEnabled());
}

// The DVD box follows the playing title only while its list is closed.
TEST_F(VlcPlayerPane, TitleBoxLeavesAnOpenListAlone)
{
    player->titleCount = 3;
    player->title = 1;
    mark({0});
    pane->tick();
    ASSERT_EQ(pane->titleBox()->count(), 3);
    EXPECT_EQ(pane->titleBox()->currentIndex(), 1);
    pane->titleBox()->showPopup();
    player->title = 2;
    pane->tick();
    EXPECT_EQ(pane->titleBox()->currentIndex(), 1);
    pane->titleBox()->hidePopup();
    pane->tick();
    EXPECT_EQ(pane->titleBox()->currentIndex(), 2);
}

// A click into the seek bar's channel moves there at once.
TEST_F(VlcPlayerPane, AClickIntoTheSeekBarSeeks)
{
    mark({0});
    ASSERT_GT(pane->control().length(), 0);
    QSlider* seek = nullptr;
    for (QSlider* s : pane->findChildren<QSlider*>())
        seek = s->toolTip() == QStringLiteral("Suchleiste") ? s : seek;
    ASSERT_TRUE(seek);
    seek->resize(400, 20);
    player->position = 0.0f;
    QTest::mouseClick(seek, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    EXPECT_NEAR(player->position, 0.75f, 0.05f);
    QTest::mouseClick(seek, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_NEAR(player->position, 0.1f, 0.05f);
}

// Snapshots: in the type the name says, from the player whose button was pressed; each
// player keeps its own volume.
TEST_F(VlcPlayerPane, SnapshotsHaveTheirTypeAndComeFromTheirPlayer)
{
    settings.remove(QStringLiteral("Ini_Snapshot"), QString());
    player->snapshots = true;
    mark({0});
    const struct
    {
        const char* name;
        const char* written;
        QByteArray magic;
    } cases[] = {
        {"s.bmp", "s.bmp", "BM"},        {"s.jpg", "s.jpg", "\xff\xd8"}, {"s.gif", "s.gif", "GIF89a"},
        {"s.tif", "s.tif", "II*"},       {"s.png", "s.png", "\x89PNG"},  {"ohne", "ohne.bmp", "BM"},
    };
    test::Answers answers;
    QString name;
    answers.onDialog<CDlgSnapshot>([&](CDlgSnapshot& d) {
        d.fileField()->setText(dir.filePath(name));
        d.accept();
        return d.result();
    });
    for (const auto& c : cases) {
        name = QString::fromUtf8(c.name);
        pane->button("snapshot")->click();
        QFile f(dir.filePath(QString::fromUtf8(c.written)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.written;
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith(c.magic)) << c.name;
        EXPECT_EQ(QImage::fromData(bytes).size(), QSize(2, 2)) << c.name;
    }
    EXPECT_TRUE(answers.boxes().empty());

    // The full-screen player: its own engine for the picture and for the sound.
    frame->vlc().fullScreen().volume = 60;
    int opened = 0;
    answers.onDialog<CDlgVlcPlayerVollbild>([&](CDlgVlcPlayerVollbild& d) {
        ++opened;
        CVlcPlayerPane* p = d.player();
        QSlider* volume = nullptr;
        for (QSlider* s : p->findChildren<QSlider*>())
            volume = s->toolTip() == QStringLiteral("Lautstärke") ? s : volume;
        EXPECT_TRUE(volume && volume->value() == 60);
        frame->vlc().embedded().release(); // the docked engine could take no picture now
        name = QStringLiteral("voll.png");
        p->button("snapshot")->click();
        EXPECT_TRUE(QFile::exists(dir.filePath(name)));
        d.reject();
        return d.result();
    });
    pane->button("fullScreen")->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(answers.boxes().empty()) << answers.lastText().toStdString();
    settings.remove(QStringLiteral("Ini_Snapshot"), QString());
}
