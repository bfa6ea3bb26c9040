#include "export/ListPrintLayout.h"

#include <gtest/gtest.h>

using namespace zelkora;

TEST(ListPrintLayout, MarginsColumnsAndPages)
{
    // A4 at 600 dpi.
    ListPrintLayout::Input in;
    in.page = QRectF(0, 0, 4960, 7016);
    in.dpiX = 600;
    in.listWidths = {300, 100, 100};
    in.rows = 250;
    const ListPrintLayout l = ListPrintLayout::compute(in);
    EXPECT_NEAR(l.frame.left(), 354.3, 0.1); // 15 mm
    EXPECT_NEAR(l.frame.top(), 236.2, 0.1);  // 10 mm
    EXPECT_NEAR(l.frame.right(), 4960 - 236.2, 0.1);
    EXPECT_NEAR(l.headingFont, 100, 1e-9);
    ASSERT_EQ(l.columnWidths.size(), 3u);
    EXPECT_NEAR(l.columnWidths[0], l.frame.width() * 0.6, 1e-6);
    EXPECT_NEAR(l.columnX[2], l.frame.left() + l.frame.width() * 0.8, 1e-6);
    EXPECT_EQ(l.pages, (250 + l.rowsPerPage - 1) / l.rowsPerPage);
    EXPECT_GT(l.rowsPerPage, 40);
    const auto last = l.rowsOf(l.pages - 1, 250);
    EXPECT_EQ(last.second, 250);
    EXPECT_GT(last.second, last.first);
    EXPECT_EQ(l.rowsOf(l.pages, 250).first, 250); // nothing beyond the last page

    in.rows = 0;
    EXPECT_EQ(ListPrintLayout::compute(in).pages, 1); // an empty list still prints its heading

    // The thirteen columns at their screen widths need a turned A4 page; three narrow ones do not.
    EXPECT_TRUE(ListPrintLayout::needsLandscape(std::vector<int>(13, 90), 210));
    EXPECT_FALSE(ListPrintLayout::needsLandscape({200, 150, 150}, 210));
}
