/*
 * Works in whole pixels from one pitch, gap plus cell size, and recomputes the column count from
 * the current fields on each call, so a list row can change its place when the pane is resized.
 */
#include "ThumbnailGrid.h"

#include <algorithm>

namespace zelkora {

int ThumbnailGrid::columns() const
{
    // With the default cell and gap, a width of 300 and a bar of 17 leave 278 / 85 = 3 columns.
    return std::max(0, (client.width() - gap - scrollBar) / (gap + cell.width()));
}

int ThumbnailGrid::fullRows() const
{
    return std::max(0, (client.height() - gap) / (gap + cell.height()));
}

QRect ThumbnailGrid::cellRect(int c, int r) const
{
    return QRect(gap + c * (gap + cell.width()), gap + r * (gap + cell.height()), cell.width(), cell.height());
}

int ThumbnailGrid::hitTest(QPoint point, int position, int rowCount) const
{
    const int cols = columns();
    if (cols <= 0)
        return -1;
    int item = position * cols;
    // One pass beyond the full rows, so the row cut off at the bottom can be hit too.
    for (int r = 0; r <= fullRows(); ++r) {
        for (int c = 0; c < cols && item < rowCount; ++c, ++item) {
            const QRect hit(QPoint(gap + c * (gap + cell.width()), gap + r * (gap + cell.height())),
                            QPoint((gap + cell.width()) * (c + 1), (gap + cell.height()) * (r + 1)));
            if (hit.contains(point))
                return item;
        }
    }
    return -1;
}

int ThumbnailGrid::totalRows(int rowCount) const
{
    const int cols = columns();
    // Rounds up: 7 list rows in 3 columns need 3 grid rows.
    return cols > 0 ? (rowCount + cols - 1) / cols : 0;
}

int ThumbnailGrid::scrollTo(int row, int position, int maximum) const
{
    const int cols = columns();
    if (row < 0 || cols < 1)
        return position;
    // The cut-off bottom row counts as visible: 3 columns, 2 full rows and position 1 cover rows 3
    // to 11.
    if (cols * position <= row && row <= cols * (fullRows() + position + 1) - 1)
        return position;
    return std::min(row / cols, std::max(maximum, 0));
}

} // namespace zelkora
