/*
 * Writes sidecar files for a project's videos, as XMP or NFO, and reads NFO files back into the
 * project. Both exports share exportSidecars, which only reads the project and tells the two kinds
 * apart by the options. The import works on the document itself, so it claims the project first
 * and saves it when entries changed. The xmp and nfo commands differ in their run function. Wrong
 * arguments end with 2, other failures with 1.
 */
#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "TerminalCounter.h"
#include "model/CZelkoraDoc.h"
#include "model/GermanNumbers.h"
#include "sidecars/SidecarExportJob.h"
#include "sidecars/NfoImportJob.h"

#include <QDir>

namespace zelkora {

namespace {

// Creates the target folder, opens the project and lets a SidecarExportJob write the files.
// Existing files that were kept are counted but are no failure; a single file that could not be
// written makes the result 1, even though the rest are done.
int exportSidecars(const QString& project, const QString& folder, const SidecarExportJob::Options& options)
{
    // An empty folder means that no target was named with --into, so there is nothing to create.
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        CliOutput::err(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.").arg(folder));
        return 1;
    }
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::open(doc, project))
        return 1;
    const std::vector<CListData*> entries = CliProject::entries(doc);
    // Affects only the wording of the counter and the message; the job reads the kind from the
    // options itself.
    const bool xmp = options.kind == SidecarExportJob::Kind::Xmp;
    SidecarExportJob job(entries, options);
    TerminalCounter counter(xmp ? QStringLiteral("XMP-Dateien") : QStringLiteral("NFO-Dateien"));
    job.runHere([&](int done, int total, const QString&) { counter.show(done, total); });
    counter.finish();
    CliOutput::out(QStringLiteral("%1 geschrieben, %2 schon vorhanden (nicht überschrieben).\n")
                       .arg(xmp ? GermanNumbers::counted(job.written().size(), "XMP-Datei", "XMP-Dateien")
                                : GermanNumbers::counted(job.written().size(), "NFO-Datei", "NFO-Dateien"))
                       .arg(job.kept().size()));
    if (job.failed().isEmpty())
        return 0;
    CliOutput::err(QStringLiteral("Nicht geschrieben:\n%1").arg(job.failed().join(QLatin1Char('\n'))));
    return 1;
}

// Only exports, so it takes no action word and, as the project is not written, no --force.
int runXmp(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("into")}, {QStringLiteral("overwrite"), QStringLiteral("base-name")});
    if (!args.ok(1, 1))
        return 2;
    SidecarExportJob::Options options;
    options.folder = args.option(QStringLiteral("into"));
    // Derived from the folder, so the two fields cannot disagree: without --into both say that no
    // folder is used.
    options.intoFolder = !options.folder.isEmpty();
    options.overwrite = args.flag(QStringLiteral("overwrite"));
    options.kind = SidecarExportJob::Kind::Xmp;
    options.baseNameOnly = args.flag(QStringLiteral("base-name"));
    return exportSidecars(args.positional[0], options.folder, options);
}

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("into")}, {QStringLiteral("overwrite"), CliProject::forceFlag()});
    if (!args.ok(2, 2))
        return 2;
    const QString action = args.positional[0];
    const QString project = args.positional[1];
    const QString folder = args.option(QStringLiteral("into"));
    const bool overwrite = args.flag(QStringLiteral("overwrite"));
    // Checked before the branch below, so everything after the export case can only be an import.
    if (action != QLatin1String("export") && action != QLatin1String("import")) {
        CliOutput::err(QStringLiteral("nfo erwartet export oder import, nicht „%1“.").arg(action));
        return 2;
    }
    // The values are given by position: folder, whether to use it, overwrite. They depend on the
    // order of the fields in Options; the fields after them keep their defaults.
    if (action == QLatin1String("export"))
        return exportSidecars(project, folder, {folder, !folder.isEmpty(), overwrite});
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::claim(project, args) || !CliProject::open(doc, project))
        return 1;
    NfoImportJob job(doc, CliProject::entries(doc), folder, overwrite);
    TerminalCounter counter(QStringLiteral("NFO-Dateien"));
    job.runHere([&](int done, int total, const QString&) { counter.show(done, total); });
    counter.finish();
    // Saved before unreadable files are reported, so what was taken from the readable ones is kept
    // even when the command ends with 1.
    if (job.changed() > 0 && !CliProject::save(doc, project))
        return 1;
    CliOutput::out(QStringLiteral("%1 gelesen, %2 geändert.\n")
                       .arg(GermanNumbers::counted(job.found(), "NFO-Datei", "NFO-Dateien"))
                       .arg(GermanNumbers::counted(job.changed(), "Eintrag", "Einträge")));
    if (job.failed().isEmpty())
        return 0;
    CliOutput::err(QStringLiteral("Nicht lesbar:\n%1").arg(job.failed().join(QLatin1Char('\n'))));
    return 1;
}

} // namespace

ZkatCommand xmpCommand()
{
    return {QStringLiteral("xmp"), QStringLiteral("xmp PROJEKT [--into ORDNER] [--overwrite] [--base-name]"),
            QStringLiteral("Texte, Datum und GPS-Position als XMP-Dateien (digiKam: NAME.EXT.xmp) neben die Videos schreiben"),
            runXmp};
}

ZkatCommand nfoCommand()
{
    return {QStringLiteral("nfo"), QStringLiteral("nfo export|import PROJEKT [--into ORDNER] [--overwrite] [--force]"),
            QStringLiteral("Texte als NFO-Dateien (Kodi, Jellyfin) neben die Videos schreiben oder aus ihnen übernehmen"),
            run};
}

} // namespace zelkora
