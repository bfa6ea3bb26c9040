#include "QtPrinters.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/ThumbnailMaker.h"

#include <gtest/gtest.h>

using namespace zelkora;

// A pane of 4 columns and 2 full rows of 80 x 45 cells (with 5 pixels between them and a scroll
// bar of 16 pixels) holding 12 list rows.
TEST(ThumbnailGrid, ColumnsRowsCellsAndHits)
{
    ThumbnailGrid g{QSize(5 + 4 * 85 + 16 + 10, 5 + 2 * 50 + 20), 16};
    EXPECT_EQ(g.columns(), 4);
    EXPECT_EQ(g.fullRows(), 2);
    EXPECT_EQ(g.drawnRows(), 3);
    EXPECT_EQ(g.totalRows(12), 3);
    EXPECT_EQ(g.cellRect(1, 1), QRect(90, 55, 80, 45));
    EXPECT_EQ(g.hitTest(QPoint(95, 60), 0, 12), 5);
    EXPECT_EQ(g.hitTest(QPoint(95, 60), 1, 12), 9);  // scrolled down one grid row
    EXPECT_EQ(g.hitTest(QPoint(95, 60), 2, 12), -1); // past the last row
    EXPECT_EQ(g.hitTest(QPoint(2, 2), 0, 12), -1);   // the gaps belong to no cell

    // Scrolling to a row below the visible ones, and leaving visible ones alone.
    EXPECT_EQ(g.scrollTo(5, 0, 3), 0);
    EXPECT_EQ(g.scrollTo(11, 0, 3), 0); // the partly drawn third row counts as visible
    EXPECT_EQ(g.scrollTo(11, 0, 1), 0);
    ThumbnailGrid small = g;
    small.client.setHeight(5 + 50);
    EXPECT_EQ(small.scrollTo(11, 0, 3), 2);
    EXPECT_EQ(small.scrollTo(11, 0, 1), 1); // at most the scroll bar's limit
    EXPECT_EQ(small.scrollTo(-1, 1, 3), 1);

    // Exactly at the edges: the scroll bar's width costs a column, a last row partly filled
    // still counts and its empty cells hit nothing.
    const struct
    {
        int width;
        int scrollBar;
        int columns;
    } widths[] = {
        {5 + 4 * 85, 0, 4}, {5 + 4 * 85 - 1, 0, 3}, {5 + 4 * 85, 16, 3}, {5 + 4 * 85 + 16, 16, 4}, {5 + 85 - 1, 0, 0},
    };
    for (const auto& w : widths)
        EXPECT_EQ((ThumbnailGrid{QSize(w.width, 200), w.scrollBar}.columns()), w.columns) << w.width << " " << w.scrollBar;
    EXPECT_EQ(g.totalRows(13), 4);
    EXPECT_EQ(g.totalRows(9), 3);
    EXPECT_EQ(g.totalRows(8), 2);
    EXPECT_EQ(g.hitTest(QPoint(5 + 85 + 5, 5 + 2 * 50 + 5), 0, 9), -1); // row 3 holds only list row 8
    EXPECT_EQ(g.hitTest(QPoint(10, 5 + 2 * 50 + 5), 0, 9), 8);

    // Slider position 3 is 120 x 67; a pane narrower than one column hits and scrolls nothing.
    ThumbnailGrid big{QSize(200, 300), 16, ThumbnailMaker::sizeForStep(3)};
    EXPECT_EQ(big.cell, QSize(120, 67));
    EXPECT_EQ(big.columns(), 1);
    big.client.setWidth(100);
    EXPECT_EQ(big.columns(), 0);
    EXPECT_EQ(big.hitTest(QPoint(10, 10), 0, 12), -1);
    EXPECT_EQ(big.scrollTo(11, 0, 5), 0);
}
