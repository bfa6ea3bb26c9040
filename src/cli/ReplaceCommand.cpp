/*
 * Replaces one text by another in a chosen area of a project's entries and saves the result. Area,
 * serial numbers and search options are all checked before the project is claimed and opened, so a
 * wrong call ends with 2 and leaves it alone. The entries come from SearchMatcher when search
 * options are given, otherwise from the whole document, and Replacement::replace does the work and
 * returns how many changed.
 */
#include "ZkatCommand.h"

#include "model/GermanNumbers.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "CliSearch.h"
#include "annotation/Replacement.h"
#include "model/CZelkoraDoc.h"
#include "search/SearchMatcher.h"

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, CliSearch::valueOptions() << QStringLiteral("area"), CliSearch::flags() << CliProject::forceFlag());
    if (!args.ok(3, 3))
        return 2;
    Replacement::Area area;
    if (!Replacement::areaFromName(args.option(QStringLiteral("area")), &area)) {
        CliOutput::err(QStringLiteral("--area erwartet beschreibung, personen, orte, verzeichnis oder seriennummer."));
        return 2;
    }
    // Serial numbers get a check of both the old and the new value; the other areas take the texts
    // as given.
    if (area == Replacement::Serial) {
        const QString problem = Replacement::serialProblem(args.positional[1], args.positional[2]);
        if (!problem.isEmpty()) {
            CliOutput::err(problem);
            return 2;
        }
    }
    SearchCriteria c;
    if (!CliSearch::criteria(args, &c))
        return 2;
    const QString project = args.positional[0];
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::claim(project, args) || !CliProject::open(doc, project))
        return 1;
    std::vector<CListData*> entries;
    // Without a search option the criteria are not consulted, and every entry is taken.
    if (CliSearch::given(args)) {
        entries = SearchMatcher(c).run(doc, SearchMatcher::Scope::AllEntries);
    } else {
        for (const auto& e : doc.allEntries)
            entries.push_back(e.get());
    }
    const int changed = Replacement::replace(doc, entries, area, args.positional[1], args.positional[2]);
    // With no change there is no save, and the command still ends with 0.
    if (changed > 0 && !CliProject::save(doc, project))
        return 1;
    // The two plural forms differ because German needs the dative after "von": "3 von 10 Einträgen
    // geändert", but "10 Einträge durchsucht".
    CliOutput::out(changed > 0 ? QStringLiteral("%1 von %2 geändert.\n")
                                     .arg(changed)
                                     .arg(GermanNumbers::counted(qint64(entries.size()), "Eintrag", "Einträgen"))
                               : QStringLiteral("Es wurde nichts ersetzt (%1 durchsucht).\n")
                                     .arg(GermanNumbers::counted(qint64(entries.size()), "Eintrag", "Einträge")));
    return 0;
}

} // namespace

ZkatCommand replaceCommand()
{
    return {QStringLiteral("replace"),
            QStringLiteral("replace PROJEKT --area beschreibung|personen|orte|verzeichnis|seriennummer ALT NEU [--force]\n"
                           "               ") + CliSearch::usage(),
            QStringLiteral("Texte ersetzen, in den gesuchten (sonst allen) Einträgen;\n"
                           "                                    \\n steht für einen Zeilenumbruch"),
            run};
}

} // namespace zelkora
