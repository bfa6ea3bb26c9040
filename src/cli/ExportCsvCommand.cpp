/*
 * Writes the project's entries, sorted by file name, to a CSV file. The options are checked and
 * turned into CsvWriter::Options before the project is opened, so a mistyped separator costs no
 * loading time and answers 2, while a failure to read or write answers 1. Columns and their order
 * are the writer's defaults.
 */
#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "export/CsvWriter.h"
#include "model/CZelkoraDoc.h"
#include "catalog/ListColumns.h"

#include <QDir>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("enclose"), QStringLiteral("separator")}, {QStringLiteral("no-heading")});
    if (!args.ok(2, 2))
        return 2;
    CsvWriter::Options options;
    // One character each (or none for --enclose); the dialog takes the first character of
    // whatever is typed, a script gets told.
    const QString enclose = args.option(QStringLiteral("enclose"), QStringLiteral("\""));
    // An empty value passes and stands for no enclosing character, whereas leaving the option out
    // gives the double quote. The length counts UTF-16 units, so a character that needs two of
    // them, such as an emoji, is refused.
    if (enclose.size() > 1) {
        CliOutput::err(QStringLiteral("--enclose: „%1“ ist mehr als ein Zeichen.").arg(enclose));
        return 2;
    }
    options.enclose = CsvWriter::enclosingFromText(enclose);
    const QString separator = args.option(QStringLiteral("separator"), QStringLiteral(";"));
    // The names for the tab come before the length test because they are longer than one
    // character. The first is a backslash followed by a t, as a shell passes on a quoted \t.
    if (separator == QLatin1String("\\t") || separator.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0) {
        options.separator = QLatin1Char('\t');
    } else if (separator.size() == 1) {
        options.separator = separator.at(0);
    } else {
        CliOutput::err(QStringLiteral("--separator: genau ein Zeichen oder „tab“ angeben, nicht „%1“.").arg(separator));
        return 2;
    }
    options.heading = !args.flag(QStringLiteral("no-heading"));
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::open(doc, args.positional[0]))
        return 1;
    const std::vector<CListData*> rows = CliProject::sortedEntries(doc, ListColumns::FileName, true);
    QString error;
    // The CSV is written in the order of rows, so the sorting above decides it.
    if (!CsvWriter::writeFile(args.positional[1], rows, CsvWriter::defaultColumnOrder(), options, &error)) {
        CliOutput::err(QStringLiteral("„%1“: %2").arg(QDir::toNativeSeparators(args.positional[1]), error));
        return 1;
    }
    return 0;
}

} // namespace

ZkatCommand exportCsvCommand()
{
    return {QStringLiteral("export-csv"),
            QStringLiteral("export-csv PROJEKT AUSGABE [--enclose Z] [--separator Z|tab] [--no-heading]"),
            QStringLiteral("die Liste als CSV-Datei (UTF-16LE, wie die Liste)"), run};
}

} // namespace zelkora
