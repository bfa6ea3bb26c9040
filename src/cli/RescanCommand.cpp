/*
 * Looks in a project's folders for files that it does not list yet, prints them and, with --add,
 * takes them in. NewFileScan works on the opened document and groups its finds by folder; the run
 * function turns them into table rows and JSON objects. For --add the same finds are walked a
 * second time to append entries, which are then refreshed and saved. Without --add the project is
 * only read.
 */
#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "TableFormat.h"
#include "media/ListRefresh.h"
#include "model/CZelkoraDoc.h"
#include "model/GermanNumbers.h"
#include "relocate/NewFileScan.h"

#include <QDir>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("format"), QStringLiteral("types"), QStringLiteral("jobs")},
                 {QStringLiteral("add"), QStringLiteral("no-media-info"), CliProject::forceFlag()});
    QString format;
    int jobs = 0;
    if (!args.ok(1, 1) || !TableFormat::formatOption(args, &format) || !CliProject::jobsOption(args, &jobs))
        return 2;
    const QString project = args.positional[0];
    const bool add = args.flag(QStringLiteral("add"));
    const bool withMediaInfo = !args.flag(QStringLiteral("no-media-info"));
    // Media properties are read only for files that are added, so a mere listing does not need
    // MediaInfo.
    if (add && withMediaInfo && !CliProject::loadMediaInfo())
        return 1;
    CZelkoraDoc& doc = CliProject::document();
    if ((add && !CliProject::claim(project, args)) || !CliProject::open(doc, project))
        return 1;
    // The shown list is filled with all entries, in document order, before the scan and before new
    // entries are appended.
    for (auto& e : doc.allEntries)
        doc.shownEntries.push_back(e.get());

    NewFileScan scan(doc, CliProject::typesFor(args.option(QStringLiteral("types"))));
    scan.runHere();
    std::vector<QStringList> rows;
    std::vector<QJsonObject> objects;
    int unreachable = 0;
    // An unreachable folder is reported and counted, but does not stop the scan's output or change
    // the exit code.
    for (const NewFileScan::Folder& f : scan.folders()) {
        if (!f.unreachable.isEmpty()) {
            CliOutput::err(QStringLiteral("„%1“ wurde nicht durchsucht: %2.")
                               .arg(QDir::toNativeSeparators(f.path), f.unreachable));
            ++unreachable;
        }
        for (const auto& [path, isDvd] : f.found) {
            // The folder is shown in its own column, so its length is cut from the front of the
            // path: with folder "/v/" the path "/v/a.mp4" becomes "a.mp4". JSON gets the full path
            // instead.
            rows.push_back({QDir::toNativeSeparators(f.path), QDir::toNativeSeparators(path.mid(f.path.size())),
                            isDvd ? QStringLiteral("DVD") : QString()});
            objects.push_back({{QStringLiteral("folder"), f.path},
                               {QStringLiteral("path"), path},
                               {QStringLiteral("dvd"), isDvd}});
        }
    }
    // Each find added one row and one object in the same step, so index r means the same file in
    // both lists. A change that skips one of them would break JSON output.
    TableFormat::write({QStringLiteral("Ordner"), QStringLiteral("Neue Datei"), QStringLiteral("Art")}, rows,
                       {false, false, false}, format, [&objects](size_t i) { return objects[i]; });
    // Only folders that were searched count here: 5 folders with 1 unreachable give "in 4
    // Ordnern".
    QString summary = QStringLiteral("%1 in %2 gefunden")
                          .arg(GermanNumbers::counted(scan.newCount(), "neue Datei", "neue Dateien"))
                          .arg(GermanNumbers::counted(qint64(scan.folders().size()) - unreachable, "Ordner", "Ordnern"));
    if (unreachable > 0)
        summary += QStringLiteral(", %1 nicht erreichbar").arg(GermanNumbers::counted(unreachable, "Ordner", "Ordner"));
    summary += QLatin1Char('.');
    if (add && scan.newCount() > 0) {
        // Taken as "zkat add" takes them: entries, then their properties and dates.
        std::vector<int> newRows;
        for (const NewFileScan::Folder& f : scan.folders()) {
            for (const auto& [path, isDvd] : f.found)
                newRows.push_back(CliProject::appendEntry(doc, path, isDvd));
        }
        CliProject::refreshRows(doc, newRows, ListRefresh::DateFromFile | (withMediaInfo ? ListRefresh::RebuildMediaInfo : 0),
                                jobs);
        // Saved once, after all entries are appended and refreshed. A failed save ends with 1
        // before the summary is printed.
        if (!CliProject::save(doc, project))
            return 1;
        summary += QStringLiteral(" %1 aufgenommen und gespeichert.").arg(scan.newCount());
    } else if (scan.newCount() > 0) {
        summary += QStringLiteral(" Mit --add nimmt zkat sie auf.");
    }
    CliOutput::err(summary);
    return 0;
}

} // namespace

ZkatCommand rescanCommand()
{
    return {QStringLiteral("rescan"),
            QStringLiteral("rescan PROJEKT [--types MP4,MKV,DVD] [--format table|csv|json] [--add] [--no-media-info] [--jobs N] [--force]"),
            QStringLiteral("Neue Dateien in den Ordnern des Projekts suchen (mit --add aufnehmen)"), run};
}

} // namespace zelkora
