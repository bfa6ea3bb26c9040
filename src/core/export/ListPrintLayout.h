#pragma once

#include <QRectF>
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
    int rowsPerPage = 1;
    int pages = 1;

    static ListPrintLayout compute(const Input& input);
    // Whether the columns fit an upright page of this width (mm) at their screen widths
    // (96 pixels an inch); if not, the page is turned.
    static bool needsLandscape(const std::vector<int>& listWidths, double pageWidthMm);
    static double mm(double dpiX, double millimetres) { return dpiX * millimetres / 25.4; }
    // The rows of a page (from 0): first and one past the last.
    std::pair<int, int> rowsOf(int page, int rows) const;
};

} // namespace zelkora
