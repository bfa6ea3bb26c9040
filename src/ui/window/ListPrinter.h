#pragma once

#include "export/ListPrintLayout.h"

#include <QString>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace zelkora {

class CListData;

// The list on paper: every shown row, the columns in the list's order with their widths scaled
// to the page, the project's name and the column titles on each page, "Seite n von m" below.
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

private:
    void paintAll(QPagedPaintDevice& device, QPainter& painter, double dpiX) const;
    ListPrintLayout layout(const QRectF& page, double dpiX) const;

    std::vector<CListData*> m_rows;
    std::vector<int> m_columns;
    std::vector<int> m_widths;
    QString m_title;
};

} // namespace zelkora
