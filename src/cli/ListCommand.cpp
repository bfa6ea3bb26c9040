/*
 * Prints the entries of a project as a table, CSV or JSON, sorted by one column. The format and
 * sort option are settled before the project is opened, so a wrong column name answers 2 without
 * reading anything; the sorted entries then go to TableFormat in one call.
 */
#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "TableFormat.h"
#include "model/CZelkoraDoc.h"
#include "catalog/ListColumns.h"


namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("format"), QStringLiteral("sort")});
    if (!args.ok(1, 1))
        return 2;
    QString format;
    if (!TableFormat::formatOption(args, &format))
        return 2;
    QString sortSpec = args.option(QStringLiteral("sort"), QStringLiteral("0"));
    bool ascending = true;
    // The direction is cut off before the column is looked up: "0:desc" leaves "0" and sorts
    // descending. Without an ending the order is ascending.
    if (sortSpec.endsWith(QLatin1String(":desc"), Qt::CaseInsensitive)) {
        ascending = false;
        sortSpec.chop(5);
    } else if (sortSpec.endsWith(QLatin1String(":asc"), Qt::CaseInsensitive)) {
        sortSpec.chop(4);
    }
    const int sortColumn = TableFormat::columnByName(sortSpec);
    if (sortColumn < 0) {
        CliOutput::err(QStringLiteral("Unbekannte Spalte „%1“.").arg(sortSpec));
        return 2;
    }

    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::open(doc, args.positional[0]))
        return 1;
    TableFormat::writeListRows(CliProject::sortedEntries(doc, sortColumn, ascending), format);
    return 0;
}

} // namespace

ZkatCommand listCommand()
{
    return {QStringLiteral("list"),
            QStringLiteral("list PROJEKT [--format table|csv|json] [--sort SPALTE[:desc]]"),
            QStringLiteral("die 13 Spalten der Liste"), run};
}

} // namespace zelkora
