#pragma once

#include "export/ListPrintLayout.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QFont;
class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace zelkora {

class CListData;

// The list on paper: every shown row, the columns in the list's order as wide as their widest
// cell where the page allows (else wrapped), the project's name and the column titles on each
// page, "Seite n von m" below.
class ListPrinter
{
public:
    ListPrinter(std::vector<CListData*> rows, std::vector<int> columns, std::vector<int> widths, QString title);

    // Turns the printer's paper when the columns need it and prints every page.
    void print(QPrinter& printer) const;
    // Writes the pages as a PDF file, whole or not at all; false with the reason.
    bool writePdf(const QString& path, QString* error) const;
    // One page drawn with a painter on a device of this size and resolution.
    void paintPage(QPainter& painter, const QRectF& page, double dpiX, int pageNumber) const;
    int pageCount(const QRectF& page, double dpiX) const;
    bool wantsLandscape() const;

    // A cell's text in lines no wider than the width: broken between words, or inside a word
    // that is wider than the line by itself; never cut.
    static QStringList wrapped(const QString& text, const QFont& font, double width);

private:
    void paintAll(QPagedPaintDevice& device, QPainter& painter, double dpiX) const;
    // Measured once per page size and resolution: the preview asks page by page.
    const ListPrintLayout& layout(const QRectF& page, double dpiX) const;

    std::vector<CListData*> m_rows;
    std::vector<int> m_columns;
    std::vector<int> m_widths;
    QString m_title;
    mutable std::optional<std::pair<QRectF, double>> m_layoutKey;
    mutable ListPrintLayout m_layout;
};

} // namespace zelkora
