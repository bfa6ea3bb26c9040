/*
 * Re-reads the properties of every entry of a project and writes the project back. The run
 * function parses the options, loads MediaInfo unless it is switched off, claims and opens the
 * project, hands all rows to CliProject::refreshRows, and saves if the document reports a change.
 * Wrong arguments end with 2, a failed load, claim, open or save with 1.
 */
#include "ZkatCommand.h"

#include "model/GermanNumbers.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "media/ListRefresh.h"
#include "model/CZelkoraDoc.h"


namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("jobs")}, {QStringLiteral("no-media-info"), QStringLiteral("keep-dates"), CliProject::forceFlag()});
    if (!args.ok(1, 1))
        return 2;
    const bool withMediaInfo = !args.flag(QStringLiteral("no-media-info"));
    int jobs = 0;
    if (!CliProject::jobsOption(args, &jobs))
        return 2;
    if (withMediaInfo && !CliProject::loadMediaInfo())
        return 1;
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::claim(args.positional[0], args) || !CliProject::open(doc, args.positional[0]))
        return 1;
    // Each number is the index its entry is about to get in shownEntries: the size is taken before
    // the push, so the first entry is row 0.
    std::vector<int> rows;
    for (auto& e : doc.allEntries) {
        rows.push_back(int(doc.shownEntries.size()));
        doc.shownEntries.push_back(e.get());
    }
    CliProject::refreshRows(doc, rows, (withMediaInfo ? ListRefresh::RebuildMediaInfo : 0)
                               | (args.flag(QStringLiteral("keep-dates")) ? 0 : ListRefresh::DateFromFile),
                           jobs);
    // Counted after the refresh, so fileExists is read as refreshRows left it. With 10 entries and
    // 2 missing files the message reports 8 updated.
    int missing = 0;
    for (CListData* e : doc.shownEntries)
        missing += e->fileExists ? 0 : 1;
    if (doc.isModified() && !CliProject::save(doc, args.positional[0]))
        return 1;
    CliOutput::out(QStringLiteral("%1 aktualisiert, %2.\n")
                       .arg(GermanNumbers::counted(qint64(doc.shownEntries.size()) - missing, "Eintrag", "Einträge"),
                            GermanNumbers::counted(missing, "Datei fehlt", "Dateien fehlen")));
    return 0;
}

} // namespace

ZkatCommand refreshCommand()
{
    return {QStringLiteral("refresh"),
            QStringLiteral("refresh PROJEKT [--no-media-info] [--keep-dates] [--jobs N] [--force]"),
            QStringLiteral("Liste aktualisieren (alle Einträge) und speichern"), run};
}

} // namespace zelkora
