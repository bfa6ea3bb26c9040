#include "WidgetTestSupport.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ClipboardFormat.h"
#include "persistence/ProjectFile.h"
#include "window/CatalogTableView.h"
#include "thumbnails/CThumbnailPane.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"

#include <QApplication>
#include <QBuffer>
#include <QDockWidget>
#include <QDrag>
#include <QMimeData>
#include <QImage>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

QByteArray greenJpeg()
{
    QImage green(80, 45, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    green.save(&buffer, "JPEG", 99);
    return bytes;
}

} // namespace

// Twelve rows, the first with a picture, the second with a damaged one: cells, the red frame of
// the marked row, a click that marks like the list, and the slider's sizes.
TEST(ThumbnailPane, ShowsMarksAndSelects)
{
    QTemporaryDir dir;
    CZelkoraDoc doc;
    doc.setDriveSource({});
    for (int i = 0; i < 12; ++i) {
        auto e = std::make_unique<CListData>();
        e->directory = dir.path() + QLatin1Char('/');
        e->fileName = QStringLiteral("f%1.mp4").arg(i, 2, 10, QLatin1Char('0'));
        if (i == 0)
            e->setThumbnail(greenJpeg());
        if (i == 1)
            e->setThumbnail(QByteArray("kein Bild"));
        doc.adoptEntry(std::move(e));
    }
    const QString project = dir.filePath(QStringLiteral("P.zkat"));
    ASSERT_TRUE(ProjectFile::save(doc, project));
    SettingsStore settings;
    settings.writeInt(QStringLiteral("Ini"), QStringLiteral("Slider_ThumbnailSize"), 2);
    CMainFrame frame(settings);
    frame.show();
    ASSERT_TRUE(frame.openProject(project));
    QDockWidget* dock = frame.pane(cmd::ThumbnailPane);
    ASSERT_TRUE(dock);
    auto* pane = qobject_cast<CThumbnailPane*>(dock->widget());
    ASSERT_TRUE(pane);
    dock->setFloating(true);
    pane->setPaneVisible(true);
    pane->resize(5 + 4 * 85 + pane->grid().scrollBar + 10, 5 + 2 * 50 + 20);
    EXPECT_EQ(pane->grid().cell, QSize(80, 45));
    EXPECT_EQ(pane->grid().columns(), 4);
    EXPECT_EQ(pane->grid().fullRows(), 2);

    QImage shown = pane->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(40, 25)).green() > 150 && QColor(shown.pixel(40, 25)).red() < 60, true);
    EXPECT_EQ(QColor(shown.pixel(130, 25)), QColor(0x80, 0x80, 0xFF)); // the damaged picture: placeholder

    // A click on the third cell of the second grid row marks row 6 as a click in the list would.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(95 + 85, 60), pane->mapToGlobal(QPointF(95 + 85, 60)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &press);
    EXPECT_EQ(frame.view()->markedRows(), std::vector<int>{6});
    shown = pane->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(2 * 85 + 6, 56)).red(), 255); // the red frame

    // Marks changed without a message to the panes (Strg+D) still repaint the frames; a double
    // click is no second click (Ctrl+double-click leaves the mark as the first click set it).
    struct Paints : QObject
    {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    pane->installEventFilter(&paints);
    QApplication::processEvents();
    paints.count = 0;
    frame.commands()->action(cmd::UnmarkAll)->trigger();
    QApplication::processEvents();
    EXPECT_GT(paints.count, 0);
    pane->removeEventFilter(&paints);
    const QPointF cell(95, 60);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, cell, pane->mapToGlobal(cell), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(pane, &e);
    }
    EXPECT_EQ(frame.view()->markedRows(), std::vector<int>{5});
    frame.commands()->action(cmd::UnmarkAll)->trigger();
    QMouseEvent again(QEvent::MouseButtonPress, QPointF(95 + 85, 60), pane->mapToGlobal(QPointF(95 + 85, 60)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &again);

    // Moving with the button down drags the marked file out, but only beyond 20 pixels.
    const auto move = [&](QPointF to) {
        QMouseEvent e(QEvent::MouseMove, to, pane->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &e);
        return pane->findChild<QDrag*>();
    };
    EXPECT_EQ(move(QPointF(95 + 85 + 20, 60 + 20)), nullptr);
    const QDrag* drag = move(QPointF(95 + 85 + 21, 60));
    ASSERT_TRUE(drag);
    ASSERT_TRUE(drag->mimeData());
    EXPECT_EQ(drag->mimeData()->urls(), QList<QUrl>{QUrl::fromLocalFile(dir.filePath(QStringLiteral("f06.mp4")))});
    EXPECT_TRUE(drag->mimeData()->hasFormat(ClipboardFormat::mimeType()));
    EXPECT_FALSE(frame.view()->list()->isDragSource());

    // The slider: position 3 is 120 x 67.
    auto* slider = frame.findChild<QSlider*>(QStringLiteral("slider821"));
    ASSERT_TRUE(slider);
    slider->setValue(3);
    EXPECT_EQ(pane->grid().cell, QSize(120, 67));
    slider->setValue(2);
    frame.document().setModifiedFlag(false);

    // Another project: the tiles of the last one go from the screen at once (no mark changes
    // on the way that would repaint it anyway).
    frame.commands()->action(cmd::UnmarkAll)->trigger();
    pane->installEventFilter(&paints);
    QApplication::processEvents();
    paints.count = 0;
    frame.document().setModifiedFlag(false);
    ASSERT_TRUE(frame.newProject());
    QApplication::processEvents();
    EXPECT_GT(paints.count, 0);
    pane->removeEventFilter(&paints);
}
