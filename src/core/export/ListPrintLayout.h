#pragma once

#include <QRectF>

#include <algorithm>
#include <vector>

namespace zelkora {

// Where the list goes on paper: margins of 15 mm left and 10 mm elsewhere, a frame around the
// printable area, a heading line and the column titles at the top of every page, the rows below
// in lines, and the page number at the bottom; the columns in the list's order with their
// widths scaled to the page. All lengths in device pixels; dpiX sets every conversion.
class ListPrintLayout
{
public:
    struct Input
    {
        QRectF page;                 // the drawing rectangle of a page
        double dpiX = 600;
        std::vector<int> listWidths; // the list's column widths on screen, in display order
        // What each column needs on paper to show its widest cell on one line, padding included
        // (device pixels); empty: the screen widths scaled to the page.
        std::vector<double> neededWidths;
        int rows = 0;
    };

    QRectF frame;               // inside the margins
    double headingFont = 0;     // em size of the heading (a sixth of an inch)
    double rowFont = 0;         // em size of the rows and titles
    double lineHeight = 0;      // per row
    double headingHeight = 0;   // heading line and column titles together
    double footerHeight = 0;    // the page number
    std::vector<double> columnX;     // left edges
    std::vector<double> columnWidths;
    int rowsPerPage = 1;             // lines of the body of a page
    int pages = 1;
    std::vector<int> pageStarts;     // first row of every page, once rows of several lines are known

    // Columns get what their widest cell needs where the page allows, the space left over in
    // the proportions of the screen; where it does not, the columns that fit keep their need
    // and the others share the rest in those proportions (their text is wrapped).
    static ListPrintLayout compute(const Input& input);
    static double rowFontFor(double dpiX) { return std::max(0.1, dpiX / 9); }
    // Pages for rows of several lines (wrapped text): a row is never split, and one taller
    // than a page is given a page of its own (its lines are cut to the page).
    void paginate(const std::vector<int>& rowLines);
    int linesOf(int rowLines) const { return std::clamp(rowLines, 1, rowsPerPage); }
    // Whether the columns fit an upright page of this width (mm) at their screen widths
    // (96 pixels an inch); if not, the page is turned.
    static bool needsLandscape(const std::vector<int>& listWidths, double pageWidthMm);
    static double mm(double dpiX, double millimetres) { return dpiX * millimetres / 25.4; }
    // The rows of a page (from 0): first and one past the last.
    std::pair<int, int> rowsOf(int page, int rows) const;
};

} // namespace zelkora
