/*
 * Drives the catalog list through a real main window and checks shown rows, marks, colours, saved
 * settings and window titles. The fixture writes a five-entry project to a temporary directory and
 * shows an empty window; each test then opens the project itself, where it needs one. Opening
 * starts a background check for missing files, so tests wait for the jobs before they read colours
 * or send input. Sorting and filtering move rows, so results are compared by file name and row
 * numbers are looked up again after each change.
 */
#include "WidgetTestSupport.h"
#include "EntryFixtures.h"
#include "MediaFixtures.h"
#include "window/CDlgDelete.h"
#include "app/CZelkoraApp.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"
#include "widgets/JobRunner.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "window/CatalogRowDelegate.h"
#include "window/CatalogTableView.h"
#include "persistence/ProjectFile.h"
#include "widgets/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// A project whose file order is c, a, d, b, e; d is missing on disk, the others exist.
class CatalogListView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The column order is saved when a window closes, so a value left by an earlier run would
        // change the order that ColumnOrderSurvivesARestart starts from. It must go before the
        // frame is built.
        SettingsStore().remove(QStringLiteral("Ini"), QStringLiteral("ColumnOrder"));
        CZelkoraDoc doc;
        doc.setDriveSource({});
        int i = 0;
        for (const char* name : {"c.mp4", "a.mp4", "d.mp4", "b.mp4", "e.mp4"}) {
            auto e = std::make_unique<CListData>();
            e->directory = dir.path() + QLatin1Char('/');
            e->fileName = QString::fromLatin1(name);
            e->mediaInfo = std::make_unique<CMediaInfoData>();
            // Play times fall in file order: c 300000, a 240000, d 180000, b 120000, e 60000.
            // Sorting by play time therefore gives e, b, d, a, c, which differs from both the file
            // order and the name order.
            e->mediaInfo->duration = 60'000 * (5 - i++);
            if (e->fileName != QLatin1String("d.mp4"))
                QFile::copy(test::media("clip.mp4"), e->directory + e->fileName);
            // The entry is moved away here, so its name has to be read for the copy before this.
            doc.adoptEntry(std::move(e));
        }
        project = dir.filePath(QStringLiteral("Liste.zkat"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // frame.
        ASSERT_TRUE(ProjectFile::save(doc, project));
        frame = std::make_unique<CMainFrame>(settings);
        // Clicks and pixel checks use viewport positions, so the rows and columns they address
        // have to fit in the window.
        frame->resize(1000, 400);
        frame->show();
    }

    // Looked up through the frame on each call; it must not be used between frame.reset() and the
    // creation of the next frame.
    CZelkoraView& view() { return *frame->view(); }
    QStringList rowNames()
    {
        QStringList names;
        for (int r = 0; r < view().model()->rowCount(); ++r)
            names.append(view().model()->entry(r)->fileName);
        return names;
    }
    // Names come in row order, not in the order of marking, so the same marks read differently
    // after a sort.
    QStringList markedNames()
    {
        QStringList names;
        for (int r : view().markedRows())
            names.append(view().model()->entry(r)->fileName);
        return names;
    }
    // Gives -1 for a name that is not shown, for instance one hidden by a filter.
    int row(const char* name) { return int(rowNames().indexOf(QString::fromLatin1(name))); }

    QTemporaryDir dir;
    QString project;
    SettingsStore settings;
    // Declared last and so destroyed first, while the settings and the project directory still
    // exist.
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(CatalogListView, OpeningFillsTheListInFileOrderThenSortsByName)
{
    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll(); // the existence check runs on a worker
    QStringList fileOrder;
    // The document keeps its file order; only the rows of the list are sorted.
    for (const auto& e : frame->document().allEntries)
        fileOrder.append(e->fileName);
    EXPECT_EQ(fileOrder, (QStringList{"c.mp4", "a.mp4", "d.mp4", "b.mp4", "e.mp4"}));
    EXPECT_EQ(rowNames(), (QStringList{"a.mp4", "b.mp4", "c.mp4", "d.mp4", "e.mp4"}));
    EXPECT_EQ(view().list()->horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(view().list()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // The existence test ran: only d is missing.
    EXPECT_TRUE(view().model()->index(row("d.mp4"), 0).data(CatalogListModel::MissingRole).toBool());
    EXPECT_FALSE(view().model()->index(row("a.mp4"), 0).data(CatalogListModel::MissingRole).toBool());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Liste.zkat - Zelkora"));
}

TEST_F(CatalogListView, MissingFilesArePaintedRed)
{
    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll(); // the existence check runs on a worker
    // A marked row hides the red, so the marks are set before the picture is taken.
    view().markRows(2);
    QTableView* list = view().list();
    const QImage picture = list->viewport()->grab().toImage();
    const auto colourOf = [&](int r) {
        // visualRect is in viewport coordinates, which is why the viewport is grabbed and not the
        // whole table.
        const QRect cell = list->visualRect(view().model()->index(r, 2));
        return picture.pixelColor(cell.right() - 3, cell.center().y());
    };
    EXPECT_EQ(colourOf(row("d.mp4")), CatalogRowDelegate::kMissingColor);
    EXPECT_NE(colourOf(row("a.mp4")), CatalogRowDelegate::kMissingColor);
    // A marked missing row shows the highlight instead.
    view().setMarkedRows({row("d.mp4")});
    // The first image is a snapshot and cannot show the new mark.
    const QImage marked = list->viewport()->grab().toImage();
    const QRect cell = list->visualRect(view().model()->index(row("d.mp4"), 2));
    EXPECT_NE(marked.pixelColor(cell.right() - 3, cell.center().y()), CatalogRowDelegate::kMissingColor);
}

TEST_F(CatalogListView, SortingKeepsExactlyTheMarkedEntries)
{
    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll(); // the existence check runs on a worker
    view().setMarkedRows({row("b.mp4"), row("e.mp4")});
    // A click on the "Spieldauer" header sorts by play time; a second click reverses it.
    QHeaderView* header = view().list()->horizontalHeader();
    // Section 3 is a logical index, so the click finds the play time column wherever it is
    // displayed.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    EXPECT_EQ(rowNames(), (QStringList{"e.mp4", "b.mp4", "d.mp4", "a.mp4", "c.mp4"}));
    // The marks were set at rows 1 and 4 and are now at rows 1 and 0: they follow the entries, not
    // the positions.
    EXPECT_EQ(markedNames(), (QStringList{"e.mp4", "b.mp4"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    EXPECT_EQ(rowNames().first(), QStringLiteral("c.mp4"));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(markedNames(), (QStringList{"b.mp4", "e.mp4"}));
}

// Shift+click extends from the row clicked before, also when a sort moved that row.
TEST_F(CatalogListView, ASortCarriesTheCurrentRowAlong)
{
    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll(); // the existence check runs on a worker
    QTableView* list = view().list();
    const auto click = [list](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(list->model()->index(row, 0)).center());
    };
    // This makes d.mp4 the current row, at row 3 of the name order.
    click(row("d.mp4"), {});
    QHeaderView* header = list->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    ASSERT_EQ(rowNames(), (QStringList{"e.mp4", "b.mp4", "d.mp4", "a.mp4", "c.mp4"}));
    EXPECT_EQ(view().model()->entry(list->currentIndex().row())->fileName, QStringLiteral("d.mp4"));
    // d.mp4 is now at row 2 and c.mp4 at row 4, so the range is d, a, c. Had the current row
    // stayed at 3, only a and c would be marked.
    click(row("c.mp4"), Qt::ShiftModifier);
    EXPECT_EQ(markedNames(), (QStringList{"d.mp4", "a.mp4", "c.mp4"}));
}

TEST_F(CatalogListView, ShowOnlyMarkedTwiceThenShowAll)
{
    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll(); // the existence check runs on a worker
    EXPECT_FALSE(view().action(cmd::ShowAll)->isEnabled());
    view().setMarkedRows({0, 1, 2}); // a, b, c
    view().showOnlyMarked();
    EXPECT_EQ(rowNames(), (QStringList{"a.mp4", "b.mp4", "c.mp4"}));
    // Row numbers now count within the filtered list, where b.mp4 is row 1.
    view().setMarkedRows({1}); // b
    view().showOnlyMarked();
    EXPECT_EQ(rowNames(), QStringList{"b.mp4"});
    // The enabled state is refreshed before it is read.
    view().updateActions();
    EXPECT_TRUE(view().action(cmd::ShowAll)->isEnabled());
    view().showAll();
    // d and e were hidden by the first filter and stay away; a and c come back in file order.
    EXPECT_EQ(rowNames(), (QStringList{"b.mp4", "c.mp4", "a.mp4"}));
    EXPECT_EQ(markedNames(), QStringList{"b.mp4"});
}

TEST_F(CatalogListView, ListKeys)
{
    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll(); // the existence check runs on a worker
    QTableView* list = view().list();
    list->setFocus();
    // Window shortcuts fire only in the active window.
    QApplication::setActiveWindow(frame.get());
    QTest::keyClick(list, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(view().markedCount(), 5);
    QTest::keyClick(list, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(view().markedCount(), 0);
    view().setMarkedRows({0, 4});
    // Ctrl+T inverts the marks: five marked rows became none above, and rows 0 and 4 become rows
    // 1, 2 and 3.
    QTest::keyClick(list, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(markedNames(), (QStringList{"b.mp4", "c.mp4", "d.mp4"}));
    QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(view().markedCount(), 0);
    // Ctrl+S shows only the marked rows and also saves the project.
    view().setMarkedRows({0});
    // Set by hand so that the save can be recognised by the flag being cleared.
    frame->document().setModifiedFlag(true);
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(rowNames(), QStringList{"a.mp4"});
    EXPECT_FALSE(frame->document().isModified());

    // Delete removes the marked rows with or without modifiers.
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
        test::Answers answers;
        int asked = 0;
        answers.onDialog<CDlgDelete>([&](CDlgDelete&) {
            ++asked;
            // Rejecting keeps a.mp4 listed and marked, so the second pass again has a row to ask
            // about.
            return int(QDialog::Rejected);
        });
        QTest::keyClick(list, Qt::Key_Delete, modifiers);
        EXPECT_EQ(asked, 1) << int(modifiers);
    }
}

TEST_F(CatalogListView, CopyCellUnderTheMouse)
{
    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll(); // the existence check runs on a worker
    QTableView* list = view().list();
    const QRect cell = list->visualRect(view().model()->index(row("b.mp4"), 0));
    // The cell is found from a screen position, hence the mapping from viewport coordinates.
    ASSERT_TRUE(view().copyCellAt(list->viewport()->mapToGlobal(cell.center())));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b.mp4"));
}

TEST_F(CatalogListView, ColumnOrderSurvivesARestart)
{
    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll(); // the existence check runs on a worker
    QHeaderView* header = view().list()->horizontalHeader();
    // moveSection takes visual positions, so logical column 4 is converted first.
    header->moveSection(header->visualIndex(4), 0); // "Datum" first
    frame->close();
    frame.reset();
    // Logical column numbers from left to right, each followed by a semicolon, the last one too.
    EXPECT_EQ(settings.readString(QStringLiteral("Ini"), QStringLiteral("ColumnOrder")),
              QStringLiteral("4;0;1;2;3;5;6;7;8;9;10;11;12;"));
    frame = std::make_unique<CMainFrame>(settings);
    // No project is opened in the second window, so the order can only come from the settings.
    EXPECT_EQ(frame->view()->list()->horizontalHeader()->logicalIndex(0), 4);
    EXPECT_EQ(frame->view()->list()->horizontalHeader()->logicalIndex(1), 0);
}

TEST_F(CatalogListView, CommandLineOpensAProjectOrReportsADamagedOne)
{
    CZelkoraApp::processCommandLine(*frame, {project});
    EXPECT_EQ(view().model()->rowCount(), 5);

    const QString broken = dir.filePath(QStringLiteral("kaputt.zkat"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromHex("0400000003000000090000"));
    f.close();
    // Has to exist before the damaged file is opened, so that it answers the error box and records
    // its text.
    test::Answers answers;
    CZelkoraApp::processCommandLine(*frame, {broken});
    const QString shown = answers.lastText();
    EXPECT_TRUE(shown.contains(QStringLiteral("unerwartetes Dateiende"))) << shown.toStdString();
    // A failed load does not fall back to the project that was open: list, document and title are
    // those of a new one.
    EXPECT_EQ(view().model()->rowCount(), 0);
    EXPECT_TRUE(frame->document().allEntries.empty());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Unbenannt - Zelkora"));
}

TEST_F(CatalogListView, AddPathMarksTheNewRowAndModifiesTheProject)
{
    ASSERT_TRUE(frame->openProject(project));
    frame->jobs().waitAll(); // the existence check runs on a worker
    view().setMarkedRows({0});
    view().addPath(test::media("Urlaub-DVD/VIDEO_TS"), CZelkoraView::DvdFolder);
    view().addPath(test::media("film.mkv"), CZelkoraView::MediaFile);
    view().addPath(test::media("film.mkv"), 3); // unknown hints are ignored
    // Five rows plus the DVD folder and the film; the call with hint 3 adds none.
    EXPECT_EQ(view().model()->rowCount(), 7);
    // The earlier mark on a.mp4 stays. The empty name is the DVD folder, whose entry has no file
    // name.
    EXPECT_EQ(markedNames(), (QStringList{"a.mp4", "", "film.mkv"}));
    EXPECT_TRUE(frame->document().isModified());
    // The title shows the modified mark after this refresh.
    frame->updateStates();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Liste.zkat (*) - Zelkora"));
    // Leaves no unsaved changes to ask about when the window goes away.
    frame->document().setModifiedFlag(false);
}
