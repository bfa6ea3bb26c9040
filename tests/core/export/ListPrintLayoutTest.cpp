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

// Columns on paper: what the widest cell needs where the page allows, else the fitting ones keep
// their need and the rest share what is left; rows of several lines are never split by a page.
TEST(ListPrintLayout, ColumnsGetWhatTheirCellsNeed)
{
    ListPrintLayout::Input in;
    in.page = QRectF(0, 0, 1240, 1754); // A4 at 150 dpi: 1092.36 pixels inside the margins
    in.dpiX = 150;
    in.listWidths = {100, 100, 100};
    in.rows = 3;
    const struct
    {
        std::vector<double> needed;
        std::vector<double> widths;
    } cases[] = {
        {{}, {364.12, 364.12, 364.12}},                 // nothing measured: the screen's proportions
        {{400, 100, 63.8}, {576.19, 276.19, 239.99}},   // all fit: the rest shared out
        {{900, 100, 100}, {892.36, 100, 100}},          // one too wide: it gets what is left
        {{2000, 2000, 100}, {496.18, 496.18, 100}},     // two too wide share it
        {{2000, 380, 300}, {412.36, 380, 300}},         // the second fits once the third is set
    };
    for (const auto& c : cases) {
        in.neededWidths = c.needed;
        const ListPrintLayout l = ListPrintLayout::compute(in);
        ASSERT_EQ(l.columnWidths.size(), 3u);
        double sum = 0;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(l.columnWidths[i], c.widths[i], 0.2) << i << " of case " << c.needed.size();
            sum += l.columnWidths[i];
        }
        EXPECT_NEAR(sum, l.frame.width(), 1e-6);
        EXPECT_NEAR(l.columnX[2], l.columnX[1] + l.columnWidths[1], 1e-6);
    }

    ListPrintLayout l = ListPrintLayout::compute(in);
    const int body = l.rowsPerPage;
    std::vector<int> lines(10, 1);
    lines[3] = body - 4; // rows 0..3 fill the first page but one line
    lines[4] = 2;        // does not fit beside it: the second page starts here
    lines[7] = body * 3; // taller than a page: a page of its own, cut to the page
    l.paginate(lines);
    EXPECT_EQ(l.pageStarts, (std::vector<int>{0, 4, 7, 8}));
    EXPECT_EQ(l.pages, 4);
    EXPECT_EQ(l.rowsOf(1, 10), (std::pair<int, int>{4, 7}));
    EXPECT_EQ(l.rowsOf(3, 10), (std::pair<int, int>{8, 10}));
    EXPECT_EQ(l.rowsOf(4, 10), (std::pair<int, int>{10, 10}));
}

// Only whole rows fit a page: the body of every page size holds rowsPerPage lines and not one
// more; a row that fills the rest of a page exactly stays on it.
TEST(ListPrintLayout, WholeRowsAndAPageFilledExactly)
{
    ListPrintLayout::Input in;
    in.dpiX = 600;
    in.listWidths = {300, 100};
    in.rows = 10;
    for (double height : {7016.0, 7016.0 + 37, 7016.0 + 61, 7016.0 + 83, 4960.0 + 29}) {
        in.page = QRectF(0, 0, 4960, height);
        const ListPrintLayout l = ListPrintLayout::compute(in);
        const double body = l.frame.height() - l.headingHeight - l.footerHeight;
        EXPECT_LE(l.rowsPerPage * l.lineHeight, body) << height;
        EXPECT_GT((l.rowsPerPage + 1) * l.lineHeight, body) << height;
    }

    in.page = QRectF(0, 0, 4960, 7016);
    ListPrintLayout l = ListPrintLayout::compute(in);
    const int r = l.rowsPerPage;
    ASSERT_GT(r, 4);
    l.paginate({r - 3, 1, 2, 1});
    EXPECT_EQ(l.pageStarts, (std::vector<int>{0, 3}));
    EXPECT_EQ(l.rowsOf(0, 4), std::make_pair(0, 3));
}
