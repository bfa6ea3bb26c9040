#pragma once

#include "model/BroadcastReceiver.h"
#include "thumbnails/ThumbnailGrid.h"
#include "widgets/PaneContext.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

class QScrollBar;

namespace zelkora {

class CListData;
class StoryboardStrips;

// "Miniaturfenster": the thumbnails of all list rows as a grid in the list's order. Marked rows
// get a red frame, a click marks as a click in the list would, the pane scrolls to the row the
// list announces, and pointing at a picture shows its path in the status bar. Decoded pictures
// are kept per entry and size, so that scrolling a large catalogue does not decode again.
// Moving the pointer across a picture whose entry has a storyboard shows the frame under it
// (left edge the first, right edge the last); leaving the cell shows the thumbnail again.
class CThumbnailPane : public QWidget, public BroadcastReceiver
{
    Q_OBJECT
public:
    CThumbnailPane(const PaneContext& context, QWidget* parent = nullptr);

    static PaneContent create(const PaneContext& context, QDockWidget* dock);

    int onBroadcast(Msg msg, BroadcastRecord& record) override;
    void setPaneVisible(bool visible);
    // The size of the slider's position; scrolls to the first marked row.
    void applySize(QSize cell);

    const ThumbnailGrid& grid() const { return m_grid; }
    int position() const;
    QScrollBar* scrollBar() const { return m_scroll; }
    // The list row under a point of the pane, or -1.
    int rowAt(QPoint point) const;
    // The storyboard frame shown in place of a thumbnail: list row and frame, or -1.
    int scrubRow() const { return m_scrubRow; }
    int scrubFrame() const { return m_scrubFrame; }
    StoryboardStrips& strips() const { return *m_strips; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static constexpr int DragDistance = 20;

    void setUpScrollBar();
    void scrollToRow(int row);
    int rowCount() const;
    QPixmap picture(const CListData& entry);
    QRect cellOfRow(int row) const;
    void setScrub(int row, int frame);
    QString owner() const;

    struct Cached
    {
        const char* bytes = nullptr;
        qsizetype size = 0;
        QPixmap pixmap;
    };

    PaneContext m_context;
    ThumbnailGrid m_grid;
    QScrollBar* m_scroll;
    QHash<const CListData*, Cached> m_cache;
    bool m_visible = false;
    bool m_ownClick = false;
    QPoint m_pressPoint;
    int m_wheel = 0;
    StoryboardStrips* m_strips;
    int m_scrubRow = -1;
    int m_scrubFrame = -1;
};

} // namespace zelkora
