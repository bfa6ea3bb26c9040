/*
 * Lists the drives of the machine as a table, CSV or JSON. One pass over
 * DriveInformation::collect() builds two parallel lists, display texts for the table forms and
 * typed values for JSON, and TableFormat picks the one that suits the format. Both get one element
 * per drive in the same order, which lets the JSON callback find its object by row index.
 */
#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "TableFormat.h"
#include "media/DriveInformation.h"

#include <QJsonObject>


namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("format")});
    QString format;
    if (!args.ok(0, 0) || !TableFormat::formatOption(args, &format))
        return 2;
    std::vector<QStringList> rows;
    std::vector<QJsonObject> objects;
    for (const DriveInformation::Row& r : DriveInformation::collect()) {
        rows.push_back({r.root, r.typeText, r.busColumn(), r.volumeName, r.fileSystem,
                        r.componentSize, r.serial, r.attributes, r.total, r.free});
        // Unknown values become JSON null instead of a number a script could take for real: an
        // empty serial, or a byte count below zero. A drive of 0 bytes still reports 0.
        objects.push_back({{QStringLiteral("root"), r.root},
                           {QStringLiteral("type"), r.typeText},
                           {QStringLiteral("bus"), r.busText},
                           {QStringLiteral("description"), r.description},
                           {QStringLiteral("volumeName"), r.volumeName},
                           {QStringLiteral("fileSystem"), r.fileSystem},
                           {QStringLiteral("serial"), r.serial.isEmpty() ? QJsonValue() : QJsonValue(r.serial.toLongLong())},
                           {QStringLiteral("totalBytes"), r.totalBytes >= 0 ? QJsonValue(qint64(r.totalBytes)) : QJsonValue()},
                           {QStringLiteral("freeBytes"), r.freeBytes >= 0 ? QJsonValue(qint64(r.freeBytes)) : QJsonValue()}});
    }
    // One flag per column, in the order of the row texts; those set are componentSize, serial,
    // total and free. A new column needs its heading, its text and its flag at the same position.
    TableFormat::write(DriveInformation::headings(), rows,
                       {false, false, false, false, false, true, true, false, true, true}, format,
                       [&objects](size_t i) { return objects[i]; });
    return 0;
}

} // namespace

ZkatCommand drivesCommand()
{
    return {QStringLiteral("drives"),
            QStringLiteral("drives [--format table|csv|json]"),
            QStringLiteral("Laufwerksinformationen"), run};
}

} // namespace zelkora
