/*
 * Adds files and folders to a project and saves it, creating the project when its path does not
 * exist yet. The arguments are checked first; then the project is claimed, opened, extended by the
 * folder walk, refreshed and saved, with all steps working on the one document of CliProject. The
 * project is saved only at the end, so an early return drops what was added in memory. The status
 * is 2 for wrong arguments and 1 for a failure or a mistyped path.
 */
#include "ZkatCommand.h"

#include "model/GermanNumbers.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "TerminalCounter.h"
#include "platform/LocalPath.h"
#include "media/FolderWalkJob.h"
#include "media/ListRefresh.h"
#include "model/CZelkoraDoc.h"
#include "media/FileDropList.h"

#include <QDir>
#include <QFileInfo>
#include <climits>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("types"), QStringLiteral("jobs")}, {QStringLiteral("no-media-info"), QStringLiteral("again"), CliProject::forceFlag()});
    if (!args.ok(2, INT_MAX))
        return 2;
    const QString projectPath = args.positional[0];
    const bool withMediaInfo = !args.flag(QStringLiteral("no-media-info"));
    int jobs = 0;
    if (!CliProject::jobsOption(args, &jobs))
        return 2;
    // Comes before the claim, so a missing library ends the command before the project is opened.
    // With --no-media-info the load is skipped and the refresh below leaves out RebuildMediaInfo.
    if (withMediaInfo && !CliProject::loadMediaInfo())
        return 1;

    CZelkoraDoc& doc = CliProject::document();
    // Must precede the open: CliProject::open keeps the file's stamp only for the claimed path,
    // and save compares against that stamp.
    if (!CliProject::claim(projectPath, args))
        return 1;
    // A path that does not exist leaves the document empty, and the save creates the file.
    if (QFileInfo::exists(projectPath) && !CliProject::open(doc, projectPath))
        return 1;
    // The loaded entries take the first rows, so with 10 of them the first new file gets row 10.
    for (auto& e : doc.allEntries)
        doc.shownEntries.push_back(e.get());

    // A mistyped path is named and left out; the others are added all the same.
    QStringList items;
    int missing = 0;
    for (const QString& item : args.positional.mid(1)) {
        if (LocalPath::exists(item)) {
            items << item;
        } else {
            CliOutput::err(QStringLiteral("„%1“ gibt es nicht.").arg(QDir::toNativeSeparators(item)));
            ++missing;
        }
    }
    // With no existing path left, the command ends here and no project is created.
    if (items.isEmpty())
        return 1;
    const CFileTypenDataArray types = CliProject::typesFor(args.option(QStringLiteral("types")));
    std::vector<int> newRows;
    TerminalCounter walking(QStringLiteral("Gefunden:"));
    // The window's walk of a drop, in place.
    FolderWalkJob walk(items, types);
    // Files the project holds already are left out and counted, unless --again.
    if (!args.flag(QStringLiteral("again")))
        walk.skipKnownIn(&doc);
    // The row numbers are kept so that only the new rows are refreshed and counted below.
    walk.onAdd = [&](const QString& path, bool isDvd) { newRows.push_back(CliProject::appendEntry(doc, path, isDvd)); };
    walk.runHere([&](int found, int, const QString&) { walking.show(found, 0); });
    walking.finish();
    const FileDropList::Result& result = walk.result();
    // A project file among the paths ends the command unsaved, even if other files were already
    // appended.
    if (!result.projectToOpen.isEmpty()) {
        CliOutput::err(QStringLiteral("„%1“ ist eine Projektdatei und wird nicht hinzugefügt.")
                .arg(QDir::toNativeSeparators(result.projectToOpen)));
        return 1;
    }

    for (const QString& problem : result.problems)
        CliOutput::err(problem);
    if (!result.alreadyKnown.empty())
        CliOutput::err(FileDropList::alreadyKnownText(int(result.alreadyKnown.size()))
                       + QStringLiteral(" Mit --again nimmt zkat sie trotzdem auf."));
    if (result.leftOutByType > 0)
        CliOutput::err(FileDropList::leftOutText(result.leftOutByType,
                                                 QStringLiteral("--types oder die Dateitypen der Einstellungen")));
    if (result.leftOutDvds > 0)
        CliOutput::err(FileDropList::leftOutDvdText(result.leftOutDvds)
                       + QStringLiteral(" Mit DVD in --types werden sie aufgenommen."));

    // The refresh of the new rows: existence, technical properties, date from the file.
    CliProject::refreshRows(doc, newRows, ListRefresh::DateFromFile | (withMediaInfo ? ListRefresh::RebuildMediaInfo : 0),
                            jobs);

    if (!CliProject::save(doc, projectPath))
        return 1;
    CliOutput::out(QStringLiteral("%1 hinzugefügt, %2 im Projekt.\n")
                       .arg(GermanNumbers::counted(qint64(newRows.size()), "Eintrag", "Einträge"))
                       .arg(doc.allEntries.size()));
    // The existing paths are saved by now: with a.mp4 present and b.mp4 mistyped, a.mp4 is added
    // and the status is still 1.
    return missing > 0 ? 1 : 0;
}

} // namespace

ZkatCommand addCommand()
{
    return {QStringLiteral("add"),
            QStringLiteral("add PROJEKT PFAD... [--no-media-info] [--types MP4,MKV,DVD] [--jobs N] [--again] [--force]"),
            QStringLiteral("Dateien und Ordner hinzufügen (legt PROJEKT an)"), run};
}

} // namespace zelkora
