#pragma once

#include "model/CListData.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace zelkora {

class CliArgs;

// zkat's output of tables: aligned text, CSV (";" between quoted cells) or a JSON array of
// objects, chosen with --format.
class TableFormat
{
public:
    using RowCells = std::function<QStringList(size_t row)>;
    // Writes the table to standard output row by row as the rows are made; the cells of a row
    // are asked for when it is written (twice for aligned text, which needs every width first).
    static void write(const QStringList& titles, size_t rowCount, const RowCells& cellsOf,
                      const std::vector<bool>& rightAligned, const QString& format);
    static void write(const QStringList& titles, const std::vector<QStringList>& rows,
                      const std::vector<bool>& rightAligned, const QString& format);
    // The thirteen list columns of these rows, as the list shows them.
    static void writeListRows(const std::vector<CListData*>& rows, const QString& format);
    // The --format option (table when not given); false with a message when it is unknown.
    static bool formatOption(const CliArgs& args, QString* format);
    // A list column by its title (any case) or number 0..12; -1 when there is none.
    static int columnByName(const QString& name);
};

} // namespace zelkora
