/*
 * Follows storyboards from their making to their display in the thumbnail pane, using a main
 * window on a project of copied clips in a temporary folder. Boards reach the cache either
 * directly through store or through the window's commands, whose jobs have to be waited for before
 * the cache is checked. To show them, the pane must first be painted, which requests the strips,
 * and the loads must finish; only then does a pointer move pick a frame. Cache keys are computed
 * from the entries, so a test takes the key of a row before it removes that row.
 */
#include "MediaFixtures.h"
#include "WidgetTestSupport.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "playback/CVlcLibrary.h"
#include "storyboard/StoryboardCache.h"
#include "storyboard/StoryboardCommands.h"
#include "storyboard/StoryboardSettings.h"
#include "storyboard/StoryboardStrips.h"
#include "thumbnails/CThumbnailPane.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "window/CDlgDelete.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// Encodes a picture of one colour in memory. JPEG is lossy, so pixels read back are compared with
// near and not for equality.
QByteArray jpegOf(QColor colour)
{
    QImage picture(80, 45, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 95);
    return bytes;
}

// Adds up the differences of the three channels. The limit of 40 absorbs JPEG loss and still
// separates the test colours: green and yellow, for example, differ by 255.
bool near(QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40; }

// A main window on a project of clips (copies of the clip with a key frame a second).
std::unique_ptr<CMainFrame> windowWith(QTemporaryDir& dir, SettingsStore& settings, int count, QString* project)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("s%1.mp4").arg(i));
        QFile::copy(test::media("sekunden.mp4"), path);
        CListData* e = doc.adoptEntry(doc.createFileEntry(path));
        // Gray is none of the frame colours used below, so a gray cell means that the thumbnail is
        // showing.
        e->setThumbnail(jpegOf(Qt::gray));
    }
    *project = dir.filePath(QStringLiteral("p.zkat"));
    // A failed save or open gives null, which the tests assert on before they use the window.
    if (!ProjectFile::save(doc, *project))
        return nullptr;
    auto frame = std::make_unique<CMainFrame>(settings);
    frame->show();
    if (!frame->openProject(*project))
        return nullptr;
    frame->jobs().waitAll();
    return frame;
}

CThumbnailPane* thumbnailPane(CMainFrame& frame)
{
    QDockWidget* dock = frame.pane(cmd::ThumbnailPane);
    if (!dock)
        return nullptr;
    auto* pane = qobject_cast<CThumbnailPane*>(dock->widget());
    // Floating, the pane is no longer sized by the main window's dock layout, so the resize below
    // can take effect.
    dock->setFloating(true);
    pane->setPaneVisible(true);
    // Four columns of 85 pixels and two rows of 50, each with 5 in front and some to spare: 345
    // plus the scroll bar and 10 wide, 125 high. The cells the tests point at are then in view
    // without scrolling.
    pane->resize(5 + 4 * 85 + pane->grid().scrollBar + 10, 5 + 2 * 50 + 20);
    return pane;
}

// Takes a position in the widget's own coordinates. sendEvent delivers at once, so the widget has
// handled the move on return and the real mouse pointer plays no part.
void moveTo(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

// The pointer across the first cell shows the four kept frames in order, from memory; leaving
// the cell shows the thumbnail again. A row without a storyboard keeps its thumbnail.
TEST(StoryboardWindow, ScrubbingAcrossACellShowsTheFramesInOrder)
{
    QTemporaryDir dir;
    SettingsStore settings;
    QString project;
    std::unique_ptr<CMainFrame> frame = windowWith(dir, settings, 2, &project);
    ASSERT_TRUE(frame);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    Storyboard board;
    for (int i = 0; i < 4; ++i)
        board.frames.push_back({double(i), jpegOf(colours[i])});
    CListData* first = frame->document().shownEntries[0];
    StoryboardCache& cache = StoryboardCommands::cache(&settings);
    // Stored under the key of the first entry only; the second row stays without a board for the
    // check further down.
    ASSERT_TRUE(cache.store(StoryboardCache::keyOf(*first), board, 4, QFileInfo(project).absoluteFilePath(),
                            first->fullPath()));
    CThumbnailPane* pane = thumbnailPane(*frame);
    ASSERT_TRUE(pane);
    pane->grab(); // painting asks for the strips of the cells in view
    pane->strips().waitForLoads();

    const QRect cell = pane->grid().cellRect(0, 0);
    const QPoint middle = cell.center();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Three pixels into each quarter of the cell: with a width of 80 the offsets are 3, 23, 43
        // and 63, for frames 0 to 3.
        moveTo(pane, QPoint(cell.left() + cell.width() * i / 4 + 3, middle.y()));
        EXPECT_EQ(pane->scrubRow(), 0);
        EXPECT_EQ(pane->scrubFrame(), i);
        // The colour is read at the middle of the cell wherever the pointer is, as the frame
        // replaces the whole thumbnail.
        EXPECT_TRUE(near(pane->grab().toImage().pixelColor(middle), colours[i]));
    }
    // The second cell: no storyboard, its thumbnail stays.
    moveTo(pane, pane->grid().cellRect(1, 0).center());
    // -1 means that no row is being scrubbed; the first cell must have gone back to its thumbnail
    // too.
    EXPECT_EQ(pane->scrubRow(), -1);
    const QImage shown = pane->grab().toImage();
    EXPECT_TRUE(near(shown.pixelColor(middle), Qt::gray));
    EXPECT_TRUE(near(shown.pixelColor(pane->grid().cellRect(1, 0).center()), Qt::gray));
    // Back into the first cell, just past its middle, so that the leave event below has a scrub to
    // end.
    moveTo(pane, QPoint(cell.left() + 41, middle.y()));
    EXPECT_EQ(pane->scrubFrame(), 2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pane, &leave);
    EXPECT_EQ(pane->scrubRow(), -1);
    EXPECT_TRUE(near(pane->grab().toImage().pixelColor(middle), Qt::gray));
}

// "Bildfolgen bilden" for the marked rows keeps them in the cache; removing a row sets its
// storyboard aside, and "Rückgängig" brings it back to the pane.
TEST(StoryboardWindow, MadeForMarkedRowsAndGoneWithARemovedRowUntilUndo)
{
    QTemporaryDir dir;
    SettingsStore settings;
    // Five frames a board; the size check and the last frame index, 4, rest on this number.
    settings.writeInt(QStringLiteral("Ini"), QString::fromLatin1(SettingsStore::kBildfolgeBilder), 5);
    QString project;
    std::unique_ptr<CMainFrame> frame = windowWith(dir, settings, 2, &project);
    ASSERT_TRUE(frame);
    // The 1 marks both rows and is not an index; setMarkedRows further down takes row indexes.
    frame->view()->markRows(1);
    frame->updateStates();
    QAction* make = frame->commands()->action(cmd::MakeStoryboards);
    ASSERT_TRUE(make && make->isEnabled());
    make->trigger();
    frame->jobs().waitAll();
    // Results that the finished jobs have posted to this thread are delivered here, before the
    // cache is read.
    QCoreApplication::processEvents();
    StoryboardCache& cache = StoryboardCommands::cache(&settings);
    const auto keyOf = [&](int row) { return StoryboardCache::keyOf(*frame->document().shownEntries[size_t(row)]); };
    // Taken now, because after the removal keyOf(0) gives the key of the row that moved up.
    const StoryboardCache::Key removedKey = keyOf(0);
    for (int row = 0; row < 2; ++row) {
        const auto kept = cache.load(keyOf(row), QFileInfo(project).absoluteFilePath());
        ASSERT_TRUE(kept) << row;
        EXPECT_EQ(kept->frames.size(), 5u);
    }

    frame->view()->setMarkedRows({0});
    test::Answers answers;
    answers.onDialog<CDlgDelete>([](CDlgDelete& d) {
        d.accept();
        return int(QDialog::Accepted);
    });
    frame->view()->removeMarkedRows();
    // The file must be gone from its place in the cache, and the check at the end expects it under
    // the same name after the undo.
    EXPECT_FALSE(QFile::exists(cache.fileOf(removedKey)));
    EXPECT_TRUE(cache.load(keyOf(0), QFileInfo(project).absoluteFilePath())); // the other row's stays

    frame->commands()->refresh();
    frame->commands()->action(cmd::EditUndo)->trigger();
    ASSERT_EQ(frame->document().shownEntries.size(), 2u);
    CThumbnailPane* pane = thumbnailPane(*frame);
    pane->grab();
    pane->strips().waitForLoads();
    const QRect cell = pane->grid().cellRect(0, 0);
    // Near the right edge lies the last fifth of the cell: at a width of 80 the offset is 77, and
    // 77 * 5 / 80 gives 4.
    moveTo(pane, QPoint(cell.right() - 2, cell.center().y()));
    EXPECT_EQ(pane->scrubFrame(), 4);
    EXPECT_TRUE(QFile::exists(cache.fileOf(removedKey)));
}

// "Übersichtsbild speichern …" writes one picture per marked row into the chosen folder.
TEST(StoryboardWindow, ContactSheetsOfTheMarkedRows)
{
    QTemporaryDir dir;
    SettingsStore settings;
    QString project;
    std::unique_ptr<CMainFrame> frame = windowWith(dir, settings, 2, &project);
    ASSERT_TRUE(frame);
    frame->view()->setMarkedRows({1});
    frame->updateStates();
    const QString out = dir.filePath(QStringLiteral("bogen"));
    QDir().mkpath(out);
    test::Answers answers;
    answers.onDialog<QFileDialog>([&out](QFileDialog& d) {
        d.setDirectory(out);
        return int(QDialog::Accepted);
    });
    answers.then(QMessageBox::Ok);
    frame->commands()->action(cmd::SaveContactSheets)->trigger();
    ASSERT_EQ(answers.boxes().size(), 1u);
    // Comparing the whole list also proves that the unmarked s0.mp4 got no picture. The name keeps
    // the video's extension and adds .jpg.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{QStringLiteral("s1.mp4.jpg")});
    EXPECT_TRUE(answers.boxes()[0].text.contains(QStringLiteral("1 Übersichtsbild gespeichert"))) << answers.boxes()[0].text.toStdString();
}

// With "Auch Bildfolge bilden" ticked, the thumbnail run of the marked rows is followed by their
// storyboards.
TEST(StoryboardWindow, TheThumbnailRunMakesThemToo)
{
    // This test runs with the real libvlc instead of the fake one and is skipped where it cannot
    // be loaded.
    CVlcLibrary probe;
    if (!probe.load(QStringLiteral("libvlc.so.5")))
        GTEST_SKIP() << "libvlc.so.5 is not installed";
    QTemporaryDir dir;
    SettingsStore settings;
    // Must be set before windowWith, since the main window loads the library named here.
    settings.writeString(QStringLiteral("Ini"), QStringLiteral("VlcBibliothek"), QStringLiteral("libvlc.so.5"));
    QString project;
    std::unique_ptr<CMainFrame> frame = windowWith(dir, settings, 2, &project);
    // Back to the fake library for later windows, and ahead of the assertion, so that a failure
    // there does not leave the real one set.
    settings.writeString(QStringLiteral("Ini"), QStringLiteral("VlcBibliothek"), QStringLiteral(ZELKORA_FAKEVLC));
    ASSERT_TRUE(frame);
    QAction* tick = frame->commands()->action(cmd::StoryboardWithThumbnails);
    ASSERT_TRUE(tick);
    // The trigger toggles the setting, which is stored; the one at the end of the test switches it
    // off again.
    tick->trigger();
    EXPECT_TRUE(StoryboardSettings::withThumbnails(settings));
    frame->view()->markRows(1);
    frame->updateStates();
    frame->commands()->action(cmd::MakeThumbnails)->trigger();
    frame->jobs().waitAll();
    QCoreApplication::processEvents(); // the end of the thumbnail run starts the storyboards
    // The first wait covered the thumbnails; this one covers the storyboard jobs started by the
    // events just processed.
    frame->jobs().waitAll();
    QCoreApplication::processEvents();
    StoryboardCache& cache = StoryboardCommands::cache(&settings);
    for (CListData* e : frame->document().shownEntries) {
        EXPECT_FALSE(e->thumbnailData.isEmpty());
        // Checks each board against its video file and the frame count now in the settings, not
        // merely that one exists.
        EXPECT_TRUE(cache.isCurrent(StoryboardCache::keyOf(*e), e->fullPath(), StoryboardSettings::frames(settings)));
    }
    tick->trigger();
    EXPECT_FALSE(StoryboardSettings::withThumbnails(settings));
}
