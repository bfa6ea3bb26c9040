/*
 * Checks how the text pane of a real main frame follows the marked rows and when it writes back.
 * With exactly one row marked the pane shows that entry; with several it is empty and disabled.
 * Typed text sets the modified flag at once but reaches the entry only when the marking changes,
 * while date and time are written immediately. The tests mark rows through the view or with mouse
 * clicks, edit the pages, and compare the widgets with the entries, which belong to the document.
 * The calendar test needs no frame.
 */
#include "WidgetTestSupport.h"
#include "EntryFixtures.h"
#include "widgets/CDlgKalender.h"
#include "annotation/CDlgText.h"
#include "annotation/CDlgText1.h"
#include "annotation/CDlgText2.h"
#include "annotation/CTextPane.h"
#include "model/PositionRequest.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"
#include "model/BroadcastReceiver.h"
#include "widgets/CommandIds.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "window/CatalogTableView.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "MediaFixtures.h"
#include "media/MediaInfoLibrary.h"
#include "persistence/ProjectFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QDockWidget>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// A player stand-in: reports a position and records where it was sent.
class FakePlayer : public BroadcastReceiver
{
public:
    // Messages other than the position request are ignored. For that one, extra must point to a
    // PositionRequest, which also takes the answer back to the sender.
    int onBroadcast(Msg msg, BroadcastRecord& record) override
    {
        if (msg != Msg::ZELKORA_GET_SET_POSITION)
            return 0;
        auto* request = static_cast<PositionRequest*>(record.extra);
        // Report asks where the player stands, so the position goes into the request; otherwise
        // the request holds the target and is noted.
        if (request->mode == PositionRequest::Report)
            request->positionMs = position;
        else
            movedTo = request->positionMs;
        return 0;
    }
    // One millisecond short of 62 s, so a test can tell cutting off from rounding: the expected
    // text is 00:01:01.
    int64_t position = 61999;
    // Stays -1 until a target arrives, so "never sent" differs from "sent to 0".
    int64_t movedTo = -1;
};

class TextPane : public ::testing::Test
{
protected:
    // Rows 0 and 1 are full entries; row 2 has a file name but no date, for the tests of empty
    // dates.
    void SetUp() override
    {
        frame = std::make_unique<CMainFrame>(settings);
        frame->document().setDriveSource({});
        frame->view()->addEntry(test::fullEntry(0));
        frame->view()->addEntry(test::fullEntry(1));
        auto undated = std::make_unique<CListData>();
        undated->fileName = QStringLiteral("ohne Datum.mp4");
        frame->view()->addEntry(std::move(undated));
        // Adding rows is not what the tests look at: from here on the flag tells of their own
        // changes.
        frame->document().setModifiedFlag(false);
        frame->show();
        pane = frame->textPane();
        // A fatal failure in SetUp() keeps googletest from running the test body, so the tests use
        // the pane without checking it.
        ASSERT_TRUE(pane);
    }
    void TearDown() override
    {
        frame->document().setModifiedFlag(false);
        frame.reset();
    }
    CListData* entry(int row) { return frame->view()->model()->entry(row); }
    // Marks this row alone. With true as the last argument the row is added to those already
    // marked.
    void select(int row) { frame->view()->selectFromOutside(row, false, false); }

    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
    // Belongs to the frame and is invalid once TearDown() has reset it.
    CTextPane* pane = nullptr;
};

} // namespace

TEST_F(TextPane, FollowsTheSingleMarkedRowAndWritesBackOnSwitching)
{
    select(0);
    CDlgText* general = pane->generalPage();
    EXPECT_EQ(general->descriptionEdit()->text(), entry(0)->description);
    EXPECT_TRUE(general->descriptionEdit()->isEnabled());
    EXPECT_FALSE(frame->document().isModified()); // showing never modifies

    general->descriptionEdit()->clear();
    QTest::keyClicks(general->descriptionEdit(), QStringLiteral("Neu geschrieben"));
    EXPECT_TRUE(frame->document().isModified()); // typing is noticed at once
    EXPECT_NE(entry(0)->description, QStringLiteral("Neu geschrieben")); // not yet written

    // Changing the marking is the moment of writing back: row 0 gets its text before the pane goes
    // empty for two rows.
    frame->view()->selectFromOutside(1, false, true); // a second row: nothing is shown
    EXPECT_EQ(entry(0)->description, QStringLiteral("Neu geschrieben"));
    EXPECT_EQ(entry(0)->persons, QStringLiteral("Anna\r\nOtto")); // the editor's LF is not stored
    EXPECT_FALSE(general->descriptionEdit()->isEnabled());
    EXPECT_TRUE(general->descriptionEdit()->text().isEmpty());
    select(0);
    EXPECT_EQ(general->descriptionEdit()->text(), QStringLiteral("Neu geschrieben"));
}

TEST_F(TextPane, PickersWriteTheDateAtOnceAndNoDateStaysNoDate)
{
    select(2); // no date
    CDlgText* general = pane->generalPage();
    EXPECT_TRUE(general->dateEdit()->text().trimmed().isEmpty());
    // Leaving row 2 would write its fields back, so whether the blank date stayed blank can be
    // checked only after this.
    select(0);
    EXPECT_FALSE(entry(2)->date.isShown()); // the visit gave it no date
    EXPECT_FALSE(frame->document().isModified());

    // No change of row is needed here. The entry keeps its day, 1 July 2013, and takes the new
    // time.
    general->timeEdit()->setTime(QTime(7, 15, 0));
    EXPECT_TRUE(frame->document().isModified());
    EXPECT_EQ(entry(0)->date.toDateTime(), QDateTime(QDate(2013, 7, 1), QTime(7, 15)));
}

// Nothing of the last row stays on screen after "Neu"; "only the marked rows" keeps showing the
// one marked row.
TEST_F(TextPane, PanesShowWhatTheListNowShows)
{
    select(0);
    CDlgText* general = pane->generalPage();
    // The list is built anew with one row, which has to stay marked for the pane to keep showing
    // it.
    frame->view()->showOnlyMarked();
    ASSERT_EQ(frame->view()->markedCount(), 1);
    EXPECT_EQ(general->descriptionEdit()->text(), entry(0)->description);
    EXPECT_TRUE(general->descriptionEdit()->isEnabled());
    EXPECT_TRUE(frame->statusPaneText(CMainFrame::PathPane).endsWith(entry(0)->fileName));

    // Starts the new project from an unmodified document; no answer to a box is prepared here.
    frame->document().setModifiedFlag(false);
    frame->newProject();
    EXPECT_EQ(frame->statusPaneText(CMainFrame::PathPane), QString());
    EXPECT_TRUE(general->descriptionEdit()->text().isEmpty());
    EXPECT_TRUE(general->dateEdit()->text().trimmed().isEmpty()); // not the last row's date
    EXPECT_EQ(general->timeEdit()->time(), QTime(0, 0));
}

// A click into a date or time field and typing replaces the clicked part, as in every date
// field users know.
TEST_F(TextPane, TypingIntoDateAndTimeAfterAClick)
{
    select(0);
    CDlgText* general = pane->generalPage();
    // Keys typed into a field need the window to be the active one.
    QApplication::setActiveWindow(frame.get());
    QTimeEdit* time = general->timeEdit();
    // Six pixels from the left edge hits the first part, the hours. The digits then run on through
    // the parts: 15, 30 and 00.
    QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(6, time->height() / 2));
    QTest::keyClicks(time, QStringLiteral("153000"));
    EXPECT_EQ(time->time(), QTime(15, 30, 0));
    QDateEdit* date = general->dateEdit();
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(6, date->height() / 2));
    // Day, month and year are filled in turn: 24, 12 and 2015.
    QTest::keyClicks(date, QStringLiteral("24122015"));
    EXPECT_EQ(date->date(), QDate(2015, 12, 24));
    // Both fields have reached the entry although the marking did not change.
    EXPECT_EQ(entry(0)->date.toDateTime(), QDateTime(QDate(2015, 12, 24), QTime(15, 30)));
}

TEST_F(TextPane, HiddenPaneWritesNothingUntilItIsShownAgain)
{
    select(0);
    QPlainTextEdit* persons = pane->generalPage()->personsEdit();
    persons->clear();
    QTest::keyClicks(persons, QStringLiteral("Oma"));
    QDockWidget* dock = frame->pane(cmd::TextPane);
    dock->hide();
    // Lets the pane learn that its dock was hidden before the project is saved.
    QApplication::processEvents();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zkat"));
    ASSERT_TRUE(ProjectFile::save(frame->document(), path));
    EXPECT_NE(entry(0)->persons, QStringLiteral("Oma")); // the save did not see the edit
    frame->document().setModifiedFlag(true);
    // Being shown again is what makes the pane write the pending text into the entry.
    dock->show();
    QApplication::processEvents();
    EXPECT_EQ(entry(0)->persons, QStringLiteral("Oma"));
}

TEST_F(TextPane, OriginRadios)
{
    // No radio stands for 7, so this row has nothing to check.
    entry(1)->origin = 7;
    select(0);
    CDlgText2* options = pane->optionsPage();
    EXPECT_TRUE(options->radio(1)->isChecked()); // fullEntry: own film
    // The click sets the modified flag; the entry takes the 3 when the row is left.
    options->radio(3)->click();
    EXPECT_TRUE(frame->document().isModified());
    select(1); // origin 7 leaves the radios as they were
    EXPECT_TRUE(options->radio(3)->isChecked());
    EXPECT_EQ(entry(0)->origin, 3);
    // Leaving row 1 writes whatever radio is checked. That is still the 3 chosen for row 0, so the
    // 7 is lost.
    select(0);
    EXPECT_EQ(entry(1)->origin, 3); // written back as the checked radio
}

TEST_F(TextPane, SceneEditor)
{
    select(0);
    CDlgText1* scenes = pane->scenePage();
    QTreeWidget* list = scenes->list();
    // Loading sorted the entry's own scenes: the one without begin first.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QString());
    // A begin of -1 means the scene has none. It is shown as an empty text and sorts before real
    // times.
    EXPECT_EQ(entry(0)->scenes[0].begin, -1);

    // The two scenes of the entry are joined by a third, at index 2. Its time stays as typed until
    // the scenes are sorted.
    scenes->beginEdit()->setText(QStringLiteral("1:30"));
    scenes->descriptionEdit()->setPlainText(QStringLiteral("Hafen"));
    scenes->newScene();
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("1:30")); // as typed
    EXPECT_TRUE(frame->document().isModified());

    FakePlayer player;
    // The frame now holds a pointer to a local object, so the receiver has to be set back to null
    // before the player goes out of scope.
    frame->setPaneReceiver(cmd::MediaPlayerPane, &player);
    // False means the end field, true the begin. The 999 ms beyond the full second are dropped.
    scenes->takePosition(false);
    EXPECT_EQ(scenes->endEdit()->text(), QStringLiteral("00:01:01")); // 61999 ms
    // Brings the new end, 61 s, into the scene just added; the check after sorting finds it in the
    // entry.
    scenes->changeScene();
    scenes->goToPosition(true);
    // The begin 1:30 is 90 s, sent to the player as milliseconds.
    EXPECT_EQ(player.movedTo, 90000);
    frame->setPaneReceiver(cmd::MediaPlayerPane, nullptr);

    // Sorting rewrites the times in full, 1:30 as 00:01:30. With the latest begin the scene stays
    // last.
    scenes->sortScenes();
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("00:01:30"));
    EXPECT_EQ(entry(0)->scenes.back().end, 61);

    // "Ändern" with two rows does nothing.
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    // A text that would stand out in the list if the change were carried out in spite of the two
    // selected rows.
    scenes->beginEdit()->setText(QStringLiteral("9:99"));
    scenes->changeScene();
    EXPECT_NE(list->topLevelItem(0)->text(0), QStringLiteral("9:99"));
    EXPECT_FALSE(scenes->button(QStringLiteral("aendern"))->isEnabled());

    // Deleting asks once with the number of rows; Enter alone answers No.
    test::Answers answers;
    // Queued before the call, because the box is answered while deleteScenes() runs. Two of the
    // three scenes go and one is left.
    answers.then(QMessageBox::Yes);
    scenes->deleteScenes();
    EXPECT_TRUE(answers.lastText().contains(QStringLiteral("(Anzahl = 2)")));
    EXPECT_EQ(answers.boxes().back().defaultButton, QMessageBox::No);
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

TEST(Calendar, StartDateAndPlacement)
{
    // The current day is passed in, so the results do not depend on when the test runs.
    const QDate today(2026, 12, 13);
    // Text that is not a date in the form dd.mm.yyyy falls back to today. That holds for single
    // digits as well as for a day that does not exist, like 31 February.
    EXPECT_EQ(CDlgKalender::startDate(QStringLiteral("2.1.2013"), today), today);
    EXPECT_EQ(CDlgKalender::startDate(QStringLiteral("31.02.2013"), today), today);
    EXPECT_EQ(CDlgKalender::startDate(QStringLiteral("01.02.2013"), today), QDate(2013, 2, 1));

    // The calendar opens right below its anchor if it fits: 300 + 24 gives 324. With the anchor at
    // 950 it would end at 950 + 24 + 200 = 1174, beyond 1040, so it moves up to 950 - 200 = 750.
    const QRect work(0, 0, 1920, 1040);
    EXPECT_EQ(CDlgKalender::placement(QSize(250, 200), QRect(100, 300, 120, 24), work), QPoint(100, 324));
    // Near the bottom of the screen it opens above its anchor.
    EXPECT_EQ(CDlgKalender::placement(QSize(250, 200), QRect(100, 950, 120, 24), work), QPoint(100, 750));

    CDlgKalender dlg(QStringLiteral("01.02.2013"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("01.02.2013"));
    // Title and dateText() both follow the selection in the calendar.
    dlg.calendar()->setSelectedDate(QDate(2013, 2, 14));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("14.02.2013"));
    EXPECT_EQ(dlg.dateText(), QStringLiteral("14.02.2013"));
}

// A click that leaves exactly one of several marked rows marked shows it in the panes, also when
// it was the current row already: after Strg+M, after a Shift range, after a drop.
TEST_F(TextPane, AClickOnAMarkedRowShowsItAfterSeveralWereMarked)
{
    CatalogTableView* list = frame->view()->list();
    // Positions are those of the viewport, where the list receives its mouse events; visualRect()
    // answers in the same coordinates.
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(list->model()->index(row, 2)).center());
    };
    // The place a dropped file gets in the list is not assumed but looked up by name. The -1 for a
    // missing name is caught by the check on row below.
    const auto rowOf = [&](const QString& name) {
        for (int r = 0; r < frame->view()->model()->rowCount(); ++r) {
            if (entry(r)->fileName == name)
                return r;
        }
        return -1;
    };
    const struct
    {
        const char* what;
        std::function<int()> markSeveral; // answers the row then clicked
    } cases[] = {
        {"Strg+M, then the current row", [&] {
             // Makes row 1 the current row first, so that the later click on it changes the
             // marking but not the current row.
             click(1);
             frame->commands()->action(cmd::MarkAll)->trigger();
             return 1;
         }},
        {"a Shift range, then its first row", [&] {
             click(0);
             click(2, Qt::ShiftModifier);
             return 0;
         }},
        {"a drop of two files, then one of them", [&] {
             // Needed while the dropped files are read; unloaded at the end of the test.
             MediaInfoLibrary::instance().load();
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(test::media("clip.mp4")), QUrl::fromLocalFile(test::media("lang.mp4"))});
             frame->view()->acceptDrop(&data);
             // Waits for the jobs the drop started. What they leave to the event loop is done by
             // the processEvents() after it.
             frame->jobs().waitAll();
             QApplication::processEvents(); // the refresh of the new rows
             return rowOf(QStringLiteral("clip.mp4"));
         }},
    };
    // The cases share one frame and run in this order, so the drop comes last: it adds rows the
    // others do not expect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int row = c.markSeveral();
        // Fatal checks of the starting point: the row exists and several rows are marked. Without
        // them the click would prove nothing.
        ASSERT_GE(row, 0);
        ASSERT_GT(frame->view()->markedCount(), 1);
        EXPECT_FALSE(pane->generalPage()->descriptionEdit()->isEnabled());
        // The click under test, without modifiers: one row stays marked, and the pane has to fill
        // again even if that row was current before.
        click(row);
        ASSERT_EQ(frame->view()->markedCount(), 1);
        EXPECT_TRUE(pane->generalPage()->descriptionEdit()->isEnabled());
        EXPECT_EQ(pane->generalPage()->descriptionEdit()->text(), entry(row)->description);
        EXPECT_EQ(frame->statusPaneText(CMainFrame::PathPane), QDir::toNativeSeparators(entry(row)->fullPath()));
    }
    MediaInfoLibrary::instance().unload();
}
