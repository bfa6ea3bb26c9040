/*
 * Measures the list, breaks it into pages and paints them, with the same code for a printer and
 * for a PDF file. print and writePdf each set up a device and hand it to paintAll, which asks for
 * the page count and then calls paintPage page by page. Both steps go through layout, which keeps
 * its last result in mutable members. wrapped breaks the cell texts once for measuring and again
 * for painting, so both passes have to use the same font and inner width. The rows are plain
 * pointers that are not owned here, so the entries must outlive the ListPrinter.
 */
#include "ListPrinter.h"

#include "catalog/ListColumns.h"
#include "persistence/AtomicFile.h"

#include <QBuffer>
#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>

namespace zelkora {

namespace {

QFont fontOf(double emPixels, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    // Qt takes whole pixels and refuses sizes below 1, so the size is rounded and held at 1: 12.4
    // gives 12, 12.5 gives 13.
    f.setPixelSize(std::max(1, int(emPixels + 0.5)));
    f.setBold(bold);
    return f;
}

} // namespace

ListPrinter::ListPrinter(std::vector<CListData*> rows, std::vector<int> columns, std::vector<int> widths, QString title)
    : m_rows(std::move(rows)), m_columns(std::move(columns)), m_widths(std::move(widths)), m_title(std::move(title))
{
}

// Fills lines greedily: a word joins the current line while the result fits, otherwise that line
// is closed and the word starts the next one.
QStringList ListPrinter::wrapped(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return {text}; // most cells: no layout needed
    // Lines break at blanks only: a file name or a word is never split while it fits the column
    // ("Küste.mov" stays whole). Only a word wider than the column is cut where it must be.
    QStringList lines;
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= width; };
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        // Runs of blanks shrink to one here, while a text that fits at once keeps them.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(longer)) {
                line = longer;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            QString rest = word;
            // Each pass takes off at least one character, so the loop ends even in a column
            // narrower than a single letter. With room for 10 equal letters, a word of 25 gives
            // two full lines, and the remaining 5 stay open for the next word to join.
            while (rest.size() > 1 && !fits(rest)) {
                qsizetype n = 1;
                while (n < rest.size() && fits(rest.left(n + 1)))
                    ++n;
                if (n > 1 && rest.at(n - 1).isHighSurrogate())
                    --n; // never half a character
                lines << rest.left(n);
                rest = rest.mid(n);
            }
            line = rest;
        }
        // Also reached for an empty paragraph, so a blank line in the text keeps its height.
        lines << line;
    }
    return lines;
}

// Returns a reference to the cached member: a call with another page or resolution overwrites what
// an earlier caller still holds. The key knows nothing of the entries, so a text changed after
// measuring does not cause a new layout.
const ListPrintLayout& ListPrinter::layout(const QRectF& page, double dpiX) const
{
    if (m_layoutKey && m_layoutKey->first == page && m_layoutKey->second == dpiX)
        return m_layout;
    ListPrintLayout::Input in;
    in.page = page;
    in.dpiX = dpiX;
    in.listWidths = m_widths;
    in.rows = int(m_rows.size());
    const double pad = ListPrintLayout::mm(dpiX, 1);
    const QFont font = fontOf(ListPrintLayout::rowFontFor(dpiX), false);
    const QFontMetricsF rowMetrics(font);
    // Titles are painted bold and therefore measured bold, as they run wider than the same text in
    // the row font.
    const QFontMetricsF titleMetrics(fontOf(ListPrintLayout::rowFontFor(dpiX), true));
    for (int column : m_columns) {
        double widest = titleMetrics.horizontalAdvance(ListColumns::title(column));
        for (CListData* row : m_rows)
            widest = std::max(widest, rowMetrics.horizontalAdvance(ListColumns::cellText(*row, column)));
        // A little more than the text: advances round differently when painted.
        in.neededWidths.push_back(std::ceil(widest * 1.02) + 2 * pad + 1);
    }
    m_layout = ListPrintLayout::compute(in);
    // Rows with text wider than its column take several lines.
    std::vector<int> lines(m_rows.size(), 1);
    for (size_t c = 0; c < m_columns.size(); ++c) {
        // At its full needed width a column has every text on one line, so the costly wrapping can
        // be skipped.
        if (m_layout.columnWidths[c] >= in.neededWidths[c])
            continue;
        const double width = m_layout.columnWidths[c] - 2 * pad;
        for (size_t r = 0; r < m_rows.size(); ++r) {
            const QString text = ListColumns::cellText(*m_rows[r], m_columns[c]);
            lines[r] = std::max(lines[r], int(wrapped(text, font, width).size()));
        }
    }
    // The line counts depend on the column widths that compute has just fixed, so the page breaks
    // can only be found in this second step.
    m_layout.paginate(lines);
    m_layoutKey = std::make_pair(page, dpiX);
    return m_layout;
}

int ListPrinter::pageCount(const QRectF& page, double dpiX) const { return layout(page, dpiX).pages; }

// Judged from the list's column widths alone, so it can be asked before any device or page size
// exists.
bool ListPrinter::wantsLandscape() const { return ListPrintLayout::needsLandscape(m_widths, 210); }

// pageNumber counts from 0; only the footer adds 1. The painter's pen and font are restored at the
// end.
void ListPrinter::paintPage(QPainter& painter, const QRectF& page, double dpiX, int pageNumber) const
{
    const ListPrintLayout& l = layout(page, dpiX);
    painter.save();
    // A line is a 300th of an inch thick: 1 pixel at 300 dpi, 2 at 600. The lower bound keeps the
    // width above 0, which Qt would take for a cosmetic pen.
    painter.setPen(QPen(Qt::black, std::max(0.1, dpiX / 300)));
    painter.drawRect(l.frame);
    const double pad = ListPrintLayout::mm(dpiX, 1);

    // The heading: the project's name, and the day it was printed.
    painter.setFont(fontOf(l.headingFont, true));
    const QRectF heading(l.frame.left() + pad, l.frame.top(), l.frame.width() - 2 * pad, l.headingFont * 1.6);
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.setFont(fontOf(l.rowFont, false));
    painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

    // The column titles, underlined.
    const double titlesTop = l.frame.top() + l.headingFont * 1.6;
    painter.setFont(fontOf(l.rowFont, true));
    QFontMetricsF titleMetrics(painter.font());
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const QRectF cell(l.columnX[c] + pad, titlesTop, l.columnWidths[c] - 2 * pad, l.lineHeight * 1.3);
        const int align = (ListColumns::isRightAligned(m_columns[c]) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // Titles have a band of one line only, so they are shortened with an ellipsis where a cell
        // would wrap.
        painter.drawText(cell, align, titleMetrics.elidedText(ListColumns::title(m_columns[c]), Qt::ElideRight, cell.width()));
    }
    // With the frame's top at 50, a heading font of 40 and a line height of 30, the titles start
    // at 114 and the rows at 153.
    const double rowsTop = titlesTop + l.lineHeight * 1.3;
    painter.drawLine(QPointF(l.frame.left(), rowsTop), QPointF(l.frame.right(), rowsTop));

    // The rows: a text wider than its column goes on in further lines of the same row.
    const QFont font = fontOf(l.rowFont, false);
    painter.setFont(font);
    const auto [first, end] = l.rowsOf(pageNumber, int(m_rows.size()));
    double top = rowsTop;
    for (int r = first; r < end; ++r) {
        int rowLines = 1;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const int column = m_columns[c];
            const double width = l.columnWidths[c] - 2 * pad;
            const QString text = ListColumns::cellText(*m_rows[size_t(r)], column);
            const QStringList lines = wrapped(text, font, width);
            // shown indexes lines below, so linesOf must not return more than it was given.
            const int shown = l.linesOf(int(lines.size()));
            rowLines = std::max(rowLines, shown);
            const int align = (ListColumns::isRightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            for (int i = 0; i < shown; ++i)
                painter.drawText(QRectF(l.columnX[c] + pad, top + i * l.lineHeight, width, l.lineHeight), align, lines[i]);
        }
        // The tallest cell sets the row's height: cells of 1, 3 and 2 lines move the next row down
        // by 3 line heights.
        top += rowLines * l.lineHeight;
    }
    const QRectF footer(l.frame.left(), l.frame.bottom() - l.footerHeight, l.frame.width(), l.footerHeight);
    painter.drawText(footer, Qt::AlignCenter, QStringLiteral("Seite %1 von %2").arg(pageNumber + 1).arg(l.pages));
    painter.restore();
}

void ListPrinter::paintAll(QPagedPaintDevice& device, QPainter& painter, double dpiX) const
{
    const QRectF page(0, 0, device.width(), device.height());
    const int pages = pageCount(page, dpiX);
    for (int p = 0; p < pages; ++p) {
        // The painter has already opened the first page when it began; a call before page 0 would
        // leave a blank sheet.
        if (p > 0)
            device.newPage();
        paintPage(painter, page, dpiX, p);
    }
}

// Prints in the orientation the printer already has, so the caller sets it beforehand.
void ListPrinter::print(QPrinter& printer) const
{
    printer.setFullPage(true); // the margins are ours
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    paintAll(printer, painter, printer.logicalDpiX());
}

bool ListPrinter::writePdf(const QString& path, QString* error) const
{
    QByteArray bytes;
    {
        // The order of destruction at the end of this block matters: the painter ends first, then
        // the writer, then the buffer goes, so bytes holds the finished document before it is
        // saved.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(wantsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Without margins the device's width and height cover the whole sheet, as setFullPage does
        // for the printer.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(m_title);
        pdf.setCreator(QStringLiteral("Zelkora"));
        QPainter painter(&pdf);
        paintAll(pdf, painter, pdf.resolution());
    }
    AtomicFile file(path);
    // A short write counts as a failure too, and commit is then not reached.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = AtomicFile::saveFailedText(path, file.errorText());
    return false;
}

} // namespace zelkora
