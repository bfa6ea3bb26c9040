#pragma once

#include "model/CListData.h"

#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <vector>

namespace zelkora {

class CliArgs;

// zkat's output of tables: aligned text, CSV (";" between quoted cells) or a JSON array of
// objects, chosen with --format. Table and CSV carry the German texts the list shows; JSON is for
// scripts: stable ASCII keys and typed values (numbers as numbers, durations in milliseconds,
// dates in ISO 8601, sizes in bytes, null for what is not known).
class TableFormat
{
public:
    using RowCells = std::function<QStringList(size_t row)>;
    using RowObject = std::function<QJsonObject(size_t row)>;
    // Writes the table to standard output row by row as the rows are made; the cells of a row
    // are asked for when it is written (twice for aligned text, which needs every width first).
    // objectOf gives a row's typed JSON object; the format json needs it.
    static void write(const QStringList& titles, size_t rowCount, const RowCells& cellsOf,
                      const std::vector<bool>& rightAligned, const QString& format, const RowObject& objectOf);
    static void write(const QStringList& titles, const std::vector<QStringList>& rows,
                      const std::vector<bool>& rightAligned, const QString& format, const RowObject& objectOf);
    // The JSON array of the objects, written one at a time.
    static void writeJson(size_t count, const RowObject& objectOf);
    // The typed object of a list row: fileName, directory, type, durationMs, date, aspectRatio,
    // width, height, frameRate, videoBitRate, frameCount, audioBitRate, geoPoints, fileSize,
    // volumeSerial.
    static QJsonObject listObject(CListData& entry);
    // An ISO 8601 date and time, or null when there is none.
    static QJsonValue isoDate(const OleDate& date);
    // The thirteen list columns of these rows, as the list shows them.
    static void writeListRows(const std::vector<CListData*>& rows, const QString& format);
    // The --format option (table when not given); false with a message when it is unknown.
    static bool formatOption(const CliArgs& args, QString* format);
    // A list column by its title (any case) or number 0..12; -1 when there is none.
    static int columnByName(const QString& name);
};

} // namespace zelkora
