#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zelkora {

// Where the thumbnail pane draws its cells, which cell a point hits and how it scrolls: one
// geometry for drawing, hit testing and scrolling. Row numbers are the list's rows; the scroll
// position is the first grid row shown.
struct ThumbnailGrid
{
    QSize client;       // the pane's inside
    int scrollBar = 0;  // width of the scroll bar at the right
    QSize cell{80, 45};
    int gap = 5;

    // 0 when not even one column fits.
    int columns() const;
    int fullRows() const;
    int drawnRows() const { return fullRows() + 1; }
    // The cell of screen column c and row r.
    QRect cellRect(int c, int r) const;
    // The list row under the point, or -1.
    int hitTest(QPoint point, int position, int rowCount) const;
    // Grid rows needed for all list rows.
    int totalRows(int rowCount) const;
    // The scroll position that shows list row row: unchanged when it is visible already.
    int scrollTo(int row, int position, int maximum) const;
};

} // namespace zelkora
