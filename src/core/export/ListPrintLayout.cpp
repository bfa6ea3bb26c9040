#include "ListPrintLayout.h"

#include <algorithm>
#include <numeric>

namespace zelkora {

ListPrintLayout ListPrintLayout::compute(const Input& in)
{
    ListPrintLayout l;
    const double left = mm(in.dpiX, 15);
    const double other = mm(in.dpiX, 10);
    l.frame = QRectF(in.page.left() + left, in.page.top() + other, in.page.width() - left - other,
                     in.page.height() - 2 * other);
    l.headingFont = std::max(0.1, in.dpiX / 6);
    // Rows in a size a list can be read in (8 points); the heading keeps the sixth of an inch.
    l.rowFont = std::max(0.1, in.dpiX / 9);
    l.lineHeight = l.rowFont * 1.5;
    l.headingHeight = l.headingFont * 1.6 + l.lineHeight * 1.3;
    l.footerHeight = l.lineHeight * 1.5;
    const double body = l.frame.height() - l.headingHeight - l.footerHeight;
    l.rowsPerPage = std::max(1, int(body / l.lineHeight));
    l.pages = std::max(1, (in.rows + l.rowsPerPage - 1) / l.rowsPerPage);

    const double total = std::accumulate(in.listWidths.begin(), in.listWidths.end(), 0.0);
    double x = l.frame.left();
    for (int w : in.listWidths) {
        const double width = total > 0 ? l.frame.width() * w / total : 0;
        l.columnX.push_back(x);
        l.columnWidths.push_back(width);
        x += width;
    }
    return l;
}

bool ListPrintLayout::needsLandscape(const std::vector<int>& listWidths, double pageWidthMm)
{
    const double total = std::accumulate(listWidths.begin(), listWidths.end(), 0.0);
    const double printable = (pageWidthMm - 25) / 25.4 * 96;
    return total > printable;
}

std::pair<int, int> ListPrintLayout::rowsOf(int page, int rows) const
{
    const int first = std::min(rows, page * rowsPerPage);
    return {first, std::min(rows, first + rowsPerPage)};
}

} // namespace zelkora
