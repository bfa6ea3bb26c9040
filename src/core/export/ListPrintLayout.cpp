/*
 * Works out the geometry of a printed list and divides its rows among pages. compute() comes
 * first: it derives rowsPerPage from the frame and font sizes and takes the column widths from
 * fitColumns(). Its page count allows one line per row; where text wraps, paginate() is then
 * called on the result and replaces that count, filling pageStarts. rowsOf() goes by pageStarts
 * when it is filled, else by rowsPerPage.
 */
#include "ListPrintLayout.h"

#include <algorithm>
#include <numeric>

namespace zelkora {

namespace {

// The widths of the columns on a line of this width (see compute()).
std::vector<double> fitColumns(double width, const std::vector<int>& screen, const std::vector<double>& needed)
{
    const size_t n = screen.size();
    // With no screen widths to go by (total 0) the open columns share equally, which also avoids a
    // division by zero.
    const auto share = [&](size_t c, double total, double space, size_t open) {
        return total > 0 ? space * screen[c] / total : space / double(open);
    };
    std::vector<double> widths(n, 0.0);
    if (needed.size() != n) {
        const double total = std::accumulate(screen.begin(), screen.end(), 0.0);
        for (size_t c = 0; c < n; ++c)
            widths[c] = share(c, total, width, n);
        return widths;
    }
    const double sumNeeded = std::accumulate(needed.begin(), needed.end(), 0.0);
    if (sumNeeded <= width) {
        const double total = std::accumulate(screen.begin(), screen.end(), 0.0);
        for (size_t c = 0; c < n; ++c)
            widths[c] = needed[c] + share(c, total, width - sumNeeded, n);
        return widths;
    }
    // Too narrow for all: columns whose need is below their share keep their need, again and
    // again, until the rest all need more than they get.
    std::vector<bool> open(n, true);
    double space = width;
    for (bool changed = true; changed;) {
        changed = false;
        double total = 0;
        size_t count = 0;
        for (size_t c = 0; c < n; ++c) {
            if (open[c])
                total += screen[c], ++count;
        }
        for (size_t c = 0; c < n; ++c) {
            // Example: width 100, screen widths 50 and 50, needs 20 and 120. The first column
            // keeps 20, leaving 80; the next pass offers the second all 80.
            if (open[c] && needed[c] <= share(c, total, space, count)) {
                widths[c] = needed[c];
                open[c] = false;
                space -= needed[c];
                changed = true;
            }
        }
        // No column was closed in this pass, so total and count still belong to space and the
        // shares add up to it.
        if (!changed) {
            for (size_t c = 0; c < n; ++c) {
                if (open[c])
                    widths[c] = share(c, total, space, count);
            }
        }
    }
    return widths;
}

} // namespace

ListPrintLayout ListPrintLayout::compute(const Input& in)
{
    ListPrintLayout l;
    const double left = mm(in.dpiX, 15);
    const double other = mm(in.dpiX, 10);
    l.frame = QRectF(in.page.left() + left, in.page.top() + other, in.page.width() - left - other,
                     in.page.height() - 2 * other);
    l.headingFont = std::max(0.1, in.dpiX / 6);
    // Rows in a size a list can be read in (8 points); the heading keeps the sixth of an inch.
    l.rowFont = rowFontFor(in.dpiX);
    l.lineHeight = l.rowFont * 1.5;
    l.headingHeight = l.headingFont * 1.6 + l.lineHeight * 1.3;
    l.footerHeight = l.lineHeight * 1.5;
    const double body = l.frame.height() - l.headingHeight - l.footerHeight;
    // At 600 dpi a line is 100 high, the heading 290 and the footer 150: a frame 6543 high leaves
    // 6103, so 61 whole lines. The minimum of 1 keeps the next division valid.
    l.rowsPerPage = std::max(1, int(body / l.lineHeight));
    l.pages = std::max(1, (in.rows + l.rowsPerPage - 1) / l.rowsPerPage);

    l.columnWidths = fitColumns(l.frame.width(), in.listWidths, in.neededWidths);
    double x = l.frame.left();
    for (double width : l.columnWidths) {
        l.columnX.push_back(x);
        x += width;
    }
    return l;
}

void ListPrintLayout::paginate(const std::vector<int>& rowLines)
{
    pageStarts.assign(1, 0);
    int used = 0;
    for (int r = 0; r < int(rowLines.size()); ++r) {
        const int lines = linesOf(rowLines[size_t(r)]);
        // With 10 lines a page, rows of 4, 5 and 3 lines start pages at rows 0 and 2, since 9 + 3
        // is over 10.
        if (used > 0 && used + lines > rowsPerPage) {
            pageStarts.push_back(r);
            used = 0;
        }
        used += lines;
    }
    pages = int(pageStarts.size());
}

bool ListPrintLayout::needsLandscape(const std::vector<int>& listWidths, double pageWidthMm)
{
    const double total = std::accumulate(listWidths.begin(), listWidths.end(), 0.0);
    // The 25 mm are the left and right margins of compute(): 210 mm leave 185 mm, about 699
    // pixels.
    const double printable = (pageWidthMm - 25) / 25.4 * 96;
    return total > printable;
}

std::pair<int, int> ListPrintLayout::rowsOf(int page, int rows) const
{
    if (!pageStarts.empty()) {
        if (page < 0 || page >= int(pageStarts.size()))
            return {rows, rows};
        const int first = std::min(rows, pageStarts[size_t(page)]);
        const int end = page + 1 < int(pageStarts.size()) ? pageStarts[size_t(page) + 1] : rows;
        return {first, std::min(rows, end)};
    }
    // Of 130 rows at 61 a page, page 2 gets 122 to 130; a page past the end gets an empty range.
    const int first = std::min(rows, page * rowsPerPage);
    return {first, std::min(rows, first + rowsPerPage)};
}

} // namespace zelkora
