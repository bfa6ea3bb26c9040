/*
 * Two commands that bring the GPS data of a project out: gpx writes GPX files into a folder, map
 * writes one HTML page for a single entry. Both load the project and go through its entries sorted
 * by column 0, and both start from stored settings, for the GPX options or the map sources.
 * Neither changes the project. Their exit codes agree: 2 for wrong arguments, 1 for a run that
 * failed wholly or in part.
 */
#include "ZkatCommand.h"

#include "model/GermanNumbers.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "CliProject.h"
#include "app/SettingsStore.h"
#include "geodata/GpxJob.h"
#include "geodata/GpxWriter.h"
#include "geodata/MapPage.h"
#include "model/CZelkoraDoc.h"
#include "persistence/AtomicFile.h"

namespace zelkora {

namespace {

int gpx(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("color"), QStringLiteral("suffix")});
    if (!args.ok(2, 2))
        return 2;
    const SettingsStore settings;
    GpxWriter::Settings options = GpxWriter::readSettings(settings);
    // The command line replaces the stored suffix and colour even when the options are missing:
    // the suffix is then empty and the colour Red. Other settings stay as read.
    options.suffix = args.option(QStringLiteral("suffix"));
    const QString colour = args.option(QStringLiteral("color"), QStringLiteral("Red"));
    // -1 marks a colour not found yet. The loop does not stop at a match, because it also gathers
    // the names for the error message; German names are accepted too, but the message lists the
    // English ones.
    options.colour = -1;
    QStringList names;
    for (size_t i = 0; i < GpxWriter::colours().size(); ++i) {
        const GpxWriter::Colour& c = GpxWriter::colours()[i];
        names << QString::fromLatin1(c.english);
        if (colour.compare(QLatin1String(c.english), Qt::CaseInsensitive) == 0
            || colour.compare(QString::fromUtf8(c.german), Qt::CaseInsensitive) == 0)
            options.colour = int(i);
    }
    if (options.colour < 0) {
        CliOutput::err(QStringLiteral("--color „%1“ gibt es nicht; erlaubt: %2.").arg(colour, names.join(QStringLiteral(", "))));
        return 2;
    }
    const QString folder = args.positional[1];
    // The folder is prepared before the project is read, so an unusable target ends the run early.
    // An empty text means there was no problem.
    const QString problem = GpxWriter::prepareFolder(folder);
    if (!problem.isEmpty()) {
        CliOutput::err(problem);
        return 1;
    }
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::open(doc, args.positional[0]))
        return 1;
    std::vector<CListData*> entries = CliProject::sortedEntries(doc, 0, true);
    GpxJob job(entries, folder, options, QDateTime::currentDateTime());
    job.runHere();
    const GpxWriter::Outcome& out = job.outcome();
    // The count is printed before the failures are looked at, so a run that wrote some files and
    // failed on others reports both and still answers 1.
    CliOutput::out(QStringLiteral("%1 geschrieben.\n").arg(GermanNumbers::counted(out.written, "GPX-Datei", "GPX-Dateien")));
    if (!out.failed.isEmpty()) {
        CliOutput::err(GpxWriter::failureText(out).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return 1;
    }
    return 0;
}

int map(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("entry")});
    if (!args.ok(2, 2))
        return 2;
    CZelkoraDoc& doc = CliProject::document();
    if (!CliProject::open(doc, args.positional[0]))
        return 1;
    // The entry by file name, else the first one with a track.
    const QString wanted = args.option(QStringLiteral("entry"));
    CListData* shown = nullptr;
    for (CListData* e : CliProject::sortedEntries(doc, 0, true)) {
        // With --entry the name must match exactly, upper and lower case included, and the first
        // match wins even without GPS points. Without it, entries that have no points are passed
        // over.
        if (wanted.isEmpty() ? MapPage::hasPoints(&e->geoData) : e->fileName == wanted) {
            shown = e;
            break;
        }
    }
    // Only a name that was asked for and not found stops here, before anything is written. With no
    // --entry and no track at all, shown stays null and the page is written without geodata.
    if (!wanted.isEmpty() && !shown) {
        CliOutput::err(QStringLiteral("Kein Eintrag mit dem Dateinamen „%1“.").arg(wanted));
        return 1;
    }
    MapPage::Style style;
    style.size = QSize(1000, 700);
    const QByteArray page =
        MapPage::page(shown ? &shown->geoData : nullptr, style, MapPage::readSources(SettingsStore())).toUtf8();
    AtomicFile file(args.positional[1]);
    // The order matters: commit() is reached only after the open succeeded and all bytes were
    // taken, so a short write ends as an error instead of being committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.commit()) {
        CliOutput::err(AtomicFile::saveFailedText(args.positional[1], file.errorText()));
        return 1;
    }
    if (shown && MapPage::hasPoints(&shown->geoData)) {
        CliOutput::out(QStringLiteral("Karte von „%1“ geschrieben.\n").arg(shown->fileName));
        return 0;
    }
    // The page is written and says so, but there is no map: a script hears that it failed.
    CliOutput::err(shown ? QStringLiteral("„%1“ hat keine Geodaten; die Seite sagt das.").arg(shown->fileName)
                         : QStringLiteral("Kein Eintrag hat Geodaten; die Seite sagt das."));
    return 1;
}

} // namespace

ZkatCommand gpxCommand()
{
    return {QStringLiteral("gpx"), QStringLiteral("gpx PROJEKT AUSGABEORDNER [--color NAME] [--suffix TEXT]"),
            QStringLiteral("die Geodaten jedes Eintrags als GPX-Datei (Name: Datei_Zusatz.gpx)"), gpx};
}

ZkatCommand mapCommand()
{
    return {QStringLiteral("map"), QStringLiteral("map PROJEKT HTMLDATEI [--entry DATEINAME]"),
            QStringLiteral("die Karte der GPS-Spur als Seite für einen Browser (sonst der erste\n"
                           "                                    Eintrag mit Geodaten)"),
            map};
}

} // namespace zelkora
