/*
 * Runs a search over all entries of a project and prints the hits sorted by file name. CliSearch
 * turns the options into criteria, SearchMatcher picks the entries, and TableFormat writes them as
 * table, CSV or JSON. The project is only read, so nothing is claimed and there is no --force.
 */
#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliProject.h"
#include "CliSearch.h"
#include "TableFormat.h"
#include "catalog/ListColumns.h"
#include "model/CZelkoraDoc.h"
#include "search/SearchMatcher.h"

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, CliSearch::valueOptions() << QStringLiteral("format"), CliSearch::flags());
    // Arguments, format and criteria are all checked before the project is opened.
    if (!args.ok(1, 1))
        return 2;
    QString format;
    if (!TableFormat::formatOption(args, &format))
        return 2;
    SearchCriteria c;
    if (!CliSearch::criteria(args, &c))
        return 2;
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::open(doc, args.positional[0]))
        return 1;
    // The hits are pointers to entries, so sorting them leaves the document's own order alone.
    std::vector<CListData*> rows = SearchMatcher(c).run(doc, SearchMatcher::Scope::AllEntries);
    ListColumns::sort(rows, ListColumns::FileName, true);
    TableFormat::writeListRows(rows, format);
    return 0;
}

} // namespace

ZkatCommand searchCommand()
{
    return {QStringLiteral("search"),
            QStringLiteral("search PROJEKT ") + CliSearch::usage() + QStringLiteral(" [--format table|csv|json]"),
            QStringLiteral("die Suche des Suchdialogs über alle Einträge"), run};
}

} // namespace zelkora
