/*
 * Searches folders for the files that a project's entries no longer find, and lists a proposal for
 * each. The entries with missing files go into a RelocateJob, whose proposals become both table
 * rows and JSON objects. Without --apply the project is only read; with it, the proposals are
 * applied to the document and the project is saved. Folders come from the command line or, if none
 * are named, from RelocationFinder::defaultFolders.
 */
#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "TableFormat.h"

#include <QJsonArray>
#include "TerminalCounter.h"
#include "media/MediaInfoLibrary.h"
#include "jobs/WorkerCount.h"
#include "model/CZelkoraDoc.h"
#include "model/GermanNumbers.h"
#include "relocate/RelocateJob.h"

#include <QDir>
#include <QFileInfo>
#include <climits>

namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("format"), QStringLiteral("types")}, {QStringLiteral("apply"), CliProject::forceFlag()});
    QString format;
    if (!args.ok(1, INT_MAX) || !TableFormat::formatOption(args, &format))
        return 2;
    const QString project = args.positional[0];
    const bool apply = args.flag(QStringLiteral("apply"));
    QStringList folders;
    // The first positional argument is the project, so folders start at index 1. One bad folder
    // stops the command with 2 before the project is touched.
    for (const QString& f : args.positional.mid(1)) {
        if (!QFileInfo(f).isDir()) {
            CliOutput::err(QStringLiteral("„%1“ ist kein Ordner.").arg(QDir::toNativeSeparators(f)));
            return 2;
        }
        // Made absolute, so the search does not depend on the working directory.
        folders << QFileInfo(f).absoluteFilePath();
    }
    CZelkoraDoc& doc = CliProject::document();
    // The claim is needed only for writing, so a plain search skips it. It comes before the open,
    // so a refused claim ends the command before the project is read.
    if ((apply && !CliProject::claim(project, args)) || !CliProject::open(doc, project))
        return 1;
    // Play times help where names changed; without MediaInfo only names and sizes count.
    MediaInfoLibrary::ensureUtf8CType();
    MediaInfoLibrary::instance().load();

    std::vector<CListData*> entries;
    for (auto& e : doc.allEntries)
        entries.push_back(e.get());
    std::vector<RelocationFinder::Missing> missing = RelocationFinder::missingOf(entries);
    // Nothing to look for counts as success, hence 0 and no table, even when JSON was asked for.
    if (missing.empty()) {
        CliOutput::err(QStringLiteral("Es fehlt keine Datei."));
        return 0;
    }
    // This has to run before missing is moved into the job below, as the default folders are
    // worked out from it.
    if (folders.isEmpty())
        folders = RelocationFinder::defaultFolders(doc, missing);
    if (folders.isEmpty()) {
        CliOutput::err(QStringLiteral("Kein Ordner zum Durchsuchen: bitte Ordner angeben."));
        return 2;
    }
    RelocateJob job(std::move(missing), folders, CliProject::typesFor(args.option(QStringLiteral("types"))),
                    WorkerCount::machine());
    TerminalCounter counter(QStringLiteral("Gesucht:"));
    // The job's results are read only after runHere has returned.
    job.runHere([&](int done, int total, const QString&) { counter.show(done, total); });
    counter.finish();
    for (const QString& problem : job.problems())
        CliOutput::err(problem);

    const auto& proposals = job.proposals();
    std::vector<QStringList> rows;
    std::vector<QJsonObject> objects;
    int found = 0, choices = 0;
    // A proposal gives one JSON object but one table row per candidate. With three candidates it
    // is one object holding a list of three, and three rows that repeat the old path. A proposal
    // without candidates still gets an object with an empty list, and a row with an empty middle
    // cell.
    for (const auto& p : proposals) {
        const QString old = QDir::toNativeSeparators(p.missing.oldPath);
        QJsonArray candidates;
        for (const QString& c : p.candidates)
            candidates.append(c);
        // JSON keeps the paths as stored; only the table cells are turned into native separators.
        objects.push_back({{QStringLiteral("missing"), p.missing.oldPath},
                           {QStringLiteral("candidates"), candidates},
                           {QStringLiteral("reason"), RelocationFinder::reasonText(p.reason)}});
        if (p.candidates.empty()) {
            rows.push_back({old, QString(), RelocationFinder::reasonText(p.reason)});
            continue;
        }
        // Exactly one candidate counts as found, two or more as a choice. The case of none has
        // already left through the continue above.
        p.candidates.size() == 1 ? ++found : ++choices;
        for (const QString& c : p.candidates)
            rows.push_back({old, QDir::toNativeSeparators(c),
                            RelocationFinder::reasonText(p.reason)
                                + (p.candidates.size() > 1 ? QStringLiteral(" (zur Wahl)") : QString())});
    }
    // JSON is written separately because objects and rows differ in number, so a row index could
    // not pick the right object. That is also why the table call can pass an empty object
    // function: write uses it for JSON alone.
    if (format == QLatin1String("json"))
        TableFormat::writeJson(objects.size(), [&objects](size_t i) { return objects[i]; });
    else
        TableFormat::write({QStringLiteral("Alter Pfad"), QStringLiteral("Vorschlag"), QStringLiteral("Grund")}, rows,
                           {false, false, false}, format, {});
    // What is neither found nor a choice was not found: 5 proposals with 2 found and 1 choice
    // leave 2.
    QString summary = QStringLiteral("%1 gesucht in %2: %3 gefunden, %4 zur Wahl, %5 nicht gefunden.")
                          .arg(GermanNumbers::counted(qint64(proposals.size()), "fehlende Datei", "fehlende Dateien"))
                          .arg(GermanNumbers::counted(job.filesIndexed(), "Datei", "Dateien"))
                          .arg(found)
                          .arg(choices)
                          .arg(int(proposals.size()) - found - choices);
    if (apply) {
        // A choice needs a person: only files found once are taken.
        const int moved = RelocationFinder::apply(doc, proposals);
        // The file is written only if an entry was moved. When the save fails, the summary is not
        // printed and the command ends with 1.
        if (moved > 0 && !CliProject::save(doc, project))
            return 1;
        summary += QStringLiteral(" %1 übernommen und gespeichert.").arg(GermanNumbers::counted(moved, "Eintrag", "Einträge"));
    } else if (found > 0) {
        summary += QStringLiteral(" Mit --apply übernimmt zkat die eindeutigen.");
    }
    // Sent through err rather than out, so the summary does not mix with the table, CSV or JSON.
    CliOutput::err(summary);
    return 0;
}

} // namespace

ZkatCommand relocateCommand()
{
    return {QStringLiteral("relocate"),
            QStringLiteral("relocate PROJEKT [ORDNER...] [--types MP4,MKV] [--format table|csv|json] [--apply] [--force]"),
            QStringLiteral("Verschobene Dateien fehlender Einträge suchen (mit --apply übernehmen)"), run};
}

} // namespace zelkora
