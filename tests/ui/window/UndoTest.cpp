/*
 * Checks undo and redo of typed text and of removed rows in a main frame that has opened a saved
 * project of ten entries. Because the project comes from disk, there is a saved state to return
 * to, and undoing every step must clear the modified flag again. Changes are made by simulated
 * clicks and keys or by the view's own methods, then taken back through the undo and redo actions.
 * Tool tips and enabled states are read after commands()->refresh(), the window title after the
 * event loop has run.
 */
#include "WidgetTestSupport.h"
#include "EntryFixtures.h"
#include "annotation/CDlgText.h"
#include "annotation/CTextPane.h"
#include "app/SettingsStore.h"
#include "history/UndoHistory.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "window/CDlgDelete.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "window/CatalogTableView.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

class Undo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This document only serves to write the project file; the frame loads its own copy, so
        // the tests start unmodified.
        CZelkoraDoc doc;
        doc.setDriveSource({});
        for (int i = 0; i < 10; ++i) {
            auto e = test::fullEntry(i);
            // The number in each name and text equals the row after opening, so row 2 holds f2.mp4
            // with "Text 2".
            e->fileName = QStringLiteral("f%1.mp4").arg(i);
            e->description = QStringLiteral("Text %1").arg(i);
            doc.adoptEntry(std::move(e));
        }
        project = dir.filePath(QStringLiteral("Filme.zkat"));
        ASSERT_TRUE(ProjectFile::save(doc, project));
        frame = std::make_unique<CMainFrame>(settings);
        frame->document().setDriveSource({});
        frame->show();
        ASSERT_TRUE(frame->openProject(project));
        // Waiting here keeps that background work from finishing in the middle of a test.
        frame->jobs().waitAll(); // the existence check of the opening
    }
    void TearDown() override
    {
        frame->document().setModifiedFlag(false);
        frame.reset();
    }
    QAction* undo() { return frame->commands()->action(cmd::EditUndo); }
    QAction* redo() { return frame->commands()->action(cmd::EditRedo); }
    void click(int row)
    {
        CatalogTableView* list = frame->view()->list();
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the list itself. The row must be scrolled into view, or its centre lies outside.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(frame->view()->model()->index(row, 0)).center());
    }
    QString row(int r) { return frame->view()->model()->entry(r)->fileName; }

    QTemporaryDir dir;
    QString project;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

// Typing in the text pane is one step once the row is left; Strg+Z brings the old text back,
// also into the pane, and back at the opened state the title loses " (*)".
TEST_F(Undo, TypedTextIsTakenBack)
{
    // Opening a project is no step: undo is disabled at first, and its tool tip says so.
    frame->commands()->refresh();
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_TRUE(undo()->toolTip().contains(QStringLiteral("nichts")));
    EXPECT_EQ(undo()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(redo()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));

    click(2);
    QLineEdit* description = frame->textPane()->generalPage()->descriptionEdit();
    ASSERT_EQ(description->text(), QStringLiteral("Text 2"));
    // With everything selected, the first key replaces "Text 2" instead of adding to it.
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("Neuer Text"));
    click(4); // the row is left: one step
    EXPECT_EQ(frame->view()->model()->entry(2)->description, QStringLiteral("Neuer Text"));
    frame->commands()->refresh();
    ASSERT_TRUE(undo()->isEnabled());
    EXPECT_TRUE(undo()->toolTip().contains(QStringLiteral("Rückgängig: Beschreibung ändern")))
        << undo()->toolTip().toStdString();
    QCoreApplication::processEvents(); // the title follows in the next turn of the event loop
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral("(*)")));

    // Strg+Z as a user presses it, on the list that has the keyboard.
    frame->activateWindow();
    // A QAction's shortcut by default works only in the active window, hence the activation and
    // the focus before the key press.
    frame->view()->list()->setFocus();
    QTest::keyClick(frame->view()->list(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(frame->view()->model()->entry(2)->description, QStringLiteral("Text 2"));
    // The only step is taken back, so the document equals the saved file again and counts as
    // unmodified.
    EXPECT_FALSE(frame->document().isModified());
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->windowTitle().contains(QStringLiteral("(*)")));
    redo()->trigger();
    EXPECT_EQ(frame->view()->model()->entry(2)->description, QStringLiteral("Neuer Text"));
    EXPECT_TRUE(frame->document().isModified());
    // Selecting the row again loads the pane from the entry, which shows that redo changed the
    // model and the pane follows.
    click(2);
    EXPECT_EQ(description->text(), QStringLiteral("Neuer Text"));
    frame->commands()->refresh();
    // The single undone step has been redone, so nothing is left to redo.
    EXPECT_FALSE(redo()->isEnabled());
}

// Rows 2, 5 and 9 of 10 removed and taken back: in their places again with every field, marked
// as before, the current row current again.
TEST_F(Undo, RemovedRowsComeBackWithTheirMarks)
{
    // The names in their order before the removal, compared row by row after the undo.
    const QStringList before = [&] {
        QStringList names;
        for (int r = 0; r < 10; ++r)
            names << row(r);
        return names;
    }();
    frame->view()->setMarkedRows({2, 5, 9});
    // NoUpdate moves the current row to 5 without touching the selection, so the marks 2, 5 and 9
    // stay. The current row is itself one of those removed.
    frame->view()->list()->selectionModel()->setCurrentIndex(frame->view()->model()->index(5, 0),
                                                             QItemSelectionModel::NoUpdate);
    test::Answers answers;
    // Accepts the dialog directly without ticking the box for deleting files, so this step
    // concerns the list only.
    answers.onDialog<CDlgDelete>([](CDlgDelete& d) {
        d.accept();
        return int(QDialog::Accepted);
    });
    frame->view()->removeMarkedRows();
    ASSERT_EQ(frame->view()->model()->rowCount(), 7);
    frame->commands()->refresh();
    // The three rows form one step, and a single trigger brings all of them back.
    EXPECT_TRUE(undo()->toolTip().contains(QStringLiteral("Rückgängig: Entfernen (3 Zeilen)"))) << undo()->toolTip().toStdString();

    undo()->trigger();
    ASSERT_EQ(frame->view()->model()->rowCount(), 10);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(row(r), before[r]) << r;
    EXPECT_EQ(frame->view()->markedRows(), (std::vector<int>{2, 5, 9}));
    // Row 5 had vanished from the model, so the current index must be set anew by the undo.
    EXPECT_EQ(frame->view()->list()->selectionModel()->currentIndex().row(), 5);
    EXPECT_EQ(frame->view()->model()->entry(5)->description, QStringLiteral("Text 5"));
    // Restoring the rows, their marks and the current row leaves no change against the saved
    // project.
    EXPECT_FALSE(frame->document().isModified());
    redo()->trigger();
    // Redo takes the same three rows out again: 10 - 3 = 7.
    EXPECT_EQ(frame->view()->model()->rowCount(), 7);
}
