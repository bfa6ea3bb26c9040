/*
 * Picks the subcommand named by the first argument, runs it with the remaining ones and hands back
 * its exit status. One table of commands feeds the dispatch, the general usage and the help for a
 * single command, so a command added there appears in all three. The option texts are kept apart
 * and are joined to a command through the option names found in its synopsis. Help that was asked
 * for goes to standard output with status 0; a missing or unknown command puts the usage on
 * standard error with status 2.
 */
#include "Zkat.h"

#include <QHash>
#include <QRegularExpression>

#include "CliOutput.h"
#include "ZkatCommand.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace zelkora {

namespace {

// Every subcommand, in the order the usage lists them: a new subcommand is one line here.
const std::vector<ZkatCommand>& commands()
{
    // Built on the first call and kept until the program ends, so references and pointers to its
    // elements stay valid.
    static const std::vector<ZkatCommand> all{
        newCommand(),      listCommand(),     dumpCommand(),   restoreCommand(),   infoCommand(),
        addCommand(),      refreshCommand(),  checkCommand(),  drivesCommand(),    exportCsvCommand(),
        searchCommand(),   replaceCommand(),  metadataCommand(), thumbnailsCommand(), gpxCommand(),
        mapCommand(),      relocateCommand(), rescanCommand(), duplicatesCommand(), storyboardCommand(), sheetCommand(), nfoCommand(), xmpCommand(),
    };
    return all;
}

// Every option of every command, explained once; "zkat help BEFEHL" lists those its synopsis names.
const QHash<QString, QString>& optionTexts()
{
    // The keys must be spelled just as in the synopses, dashes included; an option without an
    // entry here is left out of the command's help. One text serves all commands that share an
    // option, which is why some name the command they speak of.
    static const QHash<QString, QString> texts{
        {"--format", "Ausgabe als Tabelle (table oder text, Vorgabe), CSV (csv) oder JSON (json); Tabelle und CSV mit "
                     "den Texten der Liste, JSON für Programme: feste englische Schlüssel und Werte mit Typ (Zahlen als "
                     "Zahlen, Spieldauer in Millisekunden (durationMs), Datum nach ISO 8601, Größen in Bytes, null für "
                     "Unbekanntes); list und search: fileName, directory, type, durationMs, date, aspectRatio, width, "
                     "height, frameRate, videoBitRate, frameCount, audioBitRate, geoPoints, fileSize, volumeSerial; "
                     "duplicates: je Gruppe group, kind (sameFile, reencoded, sameContent), wastedBytes, members"},
        {"--sort", "nach dieser Spalte sortieren (Titel oder Nummer 0..12), :desc absteigend"},
        {"--types", "nur diese Dateitypen aufnehmen, durch Komma getrennt (DVD = DVD-Ordner); sonst die angehakten der Einstellungen"},
        {"--no-media-info", "keine technischen Eigenschaften lesen (nur Datum und Existenz)"},
        {"--jobs", "so viele Dateien gleichzeitig lesen (1 bis 64; sonst je Kern eine)"},
        {"--again", "auch Dateien aufnehmen, die schon im Projekt sind (sonst ausgelassen und gezählt)"},
        {"--content", "den Inhalt prüfen: erstes, mittleres und letztes MiB jeder erreichbaren Datei"},
        {"--apply", "die Vorschläge übernehmen und speichern (sonst nur zeigen)"},
        {"--add", "die neuen Dateien aufnehmen und speichern (sonst nur zeigen)"},
        {"--keep-dates", "das Datum der Einträge nicht aus der Datei übernehmen"},
        {"--title", "bei einem DVD-Ordner die Eigenschaften dieses Titels"},
        {"--json", "die Eigenschaften als JSON ausgeben"},
        {"--enclose", "dieses Zeichen vor und nach jede Zelle setzen"},
        {"--separator", "Trennzeichen zwischen den Zellen (ein Zeichen oder tab)"},
        {"--no-heading", "ohne die Überschriftszeile"},
        {"--camera", "Kameradaten lesen"},
        {"--geo", "Geodaten (GPS-Spur) lesen"},
        {"--size", "Größe als Faktor von 80 x 45 (0.5, 0.75, 1, 1.5, 2); sonst die Einstellung des Fensters"},
        {"--description", "Beschreibung enthält (; = oder, + = und)"},
        {"--scenes", "Szenen enthalten"},
        {"--persons", "Personen enthalten"},
        {"--places", "Orte enthalten"},
        {"--or", "die Textfelder mit ODER verknüpfen (sonst UND)"},
        {"--from", "Datum ab TT.MM.JJJJ"},
        {"--to", "Datum bis TT.MM.JJJJ"},
        {"--origin", "Herkunft, durch Komma getrennt (0 unbekannt, 1 eigener Film, 2 Internet, 3 gekauft)"},
        {"--filename", "Dateiname enthält"},
        {"--folder", "Verzeichnis enthält"},
        {"--type", "Dateityp enthält"},
        {"--or2", "die Felder der zweiten Seite mit ODER verknüpfen"},
        {"--pages-or", "die Seiten mit ODER verknüpfen (sonst UND)"},
        {"--invert", "das Suchergebnis umkehren"},
        {"--area", "Bereich: beschreibung, personen, orte, verzeichnis oder seriennummer"},
        {"--color", "Farbe der Spur, deutsch oder englisch (Rot/Red, Blau/Blue, ...)"},
        {"--suffix", "Zusatz des Ausgabedateinamens (00125.mts mit abc ergibt 00125_abc.gpx)"},
        {"--frames", "so viele Bilder je Video (1 bis 64; sonst die Einstellung, Vorgabe 8)"},
        {"--renew", "alle Bildfolgen neu bilden, auch die schon vorhandenen"},
        {"--png", "PNG statt JPEG schreiben"},
        {"--out", "der Ordner, in den die Dateien geschrieben werden (wird angelegt)"},
        {"--into", "export: alle Dateien in diesen Ordner (sonst neben die Videos); import: die Dateien dort lesen"},
        {"--overwrite", "export: vorhandene Dateien überschreiben; import: auch gefüllte Felder überschreiben (sonst nur leere)"},
        {"--base-name", "NAME.xmp statt NAME.EXT.xmp (digiKams Form)"},
        {"--columns", "so viele Bilder nebeneinander (1 bis 16, Vorgabe 4)"},
        {"--force", "auch schreiben, wenn ein anderes Programm das Projekt offen hat oder es inzwischen geändert hat"},
        {"--entry", "der Eintrag mit diesem Dateinamen (sonst der erste mit einer Spur)"},
    };
    return texts;
}

// Builds the help from the synopsis itself: each option found there is looked up in optionTexts()
// and listed in the order of its first appearance.
QString commandHelp(const ZkatCommand& c)
{
    QString text = QStringLiteral("Aufruf: zkat %1\n  %2\n").arg(c.synopsis, QString(c.description).simplified());
    // A match ends at the first character that is no small letter, digit or dash, so "[--size
    // 0.5|0.75]" gives "--size". It takes as much as it can, so "--or2" is not mistaken for
    // "--or".
    static const QRegularExpression option(QStringLiteral("--[a-z0-9-]+"));
    QStringList seen;
    for (auto it = option.globalMatch(c.synopsis); it.hasNext();) {
        const QString name = it.next().captured(0);
        // A synopsis of several lines may name an option more than once; it is explained only the
        // first time.
        if (seen.contains(name) || !optionTexts().contains(name))
            continue;
        // The heading waits for the first explained option, so a command without options gets
        // none.
        if (seen.isEmpty())
            text += QStringLiteral("\nOptionen:\n");
        seen << name;
        // Names are padded to 16 characters so that the texts line up; a longer name would not be
        // cut but would push its text to the right.
        text += QStringLiteral("  %1 %2\n").arg(name.leftJustified(16), optionTexts().value(name));
    }
    return text;
}

} // namespace

QString Zkat::usage()
{
    // Width of the synopsis column. With the indent of two, descriptions start after 36
    // characters, whether they share the line or stand on the next one.
    constexpr qsizetype kColumn = 34;
    QString text = QStringLiteral("Aufruf: zkat BEFEHL ...   (zkat help BEFEHL, zkat --version)\n");
    for (const ZkatCommand& c : commands()) {
        const QStringList lines = c.synopsis.split(QLatin1Char('\n'));
        // Writes all lines but the last, which is handled below because the description follows
        // it. Splitting yields at least one line even for an empty synopsis, so back() has
        // something to return.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            text += QStringLiteral("  ") + lines[i] + QLatin1Char('\n');
        // Only a one-line synopsis under 34 characters has its description beside it. The one of
        // thumbnails is longer, so its description goes on a line of its own.
        if (lines.size() == 1 && lines.back().size() < kColumn)
            text += QStringLiteral("  ") + lines.back().leftJustified(kColumn) + c.description + QLatin1Char('\n');
        else
            text += QStringLiteral("  ") + lines.back() + QLatin1Char('\n') + QString(kColumn + 2, QLatin1Char(' '))
                    + c.description + QLatin1Char('\n');
    }
    return text;
}

// The order of the tests matters: the program's own options come first, then the help, and only
// then is a command looked up and run.
int Zkat::run(const QStringList& args)
{
    // A call without arguments is a wrong call, so the usage goes to standard error and leaves
    // standard output empty for scripts.
    if (args.isEmpty()) {
        std::fputs(usage().toUtf8().constData(), stderr);
        return 2;
    }
    if (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        CliOutput::out(usage());
        return 0;
    }
    if (args[0] == QLatin1String("--version")) {
        CliOutput::out(QStringLiteral("zkat %1\n").arg(QStringLiteral(ZELKORA_VERSION)));
        return 0;
    }
    // "zkat BEFEHL --help" (or -h) is "zkat help BEFEHL".
    const bool askedForHelp = args.size() >= 2 && (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h")));
    // A help option anywhere after the command wins over running it, even where it was meant as
    // another option's value. For "help" alone, value(1) is past the end and gives an empty name,
    // which leads to the general usage.
    if (args[0] == QLatin1String("help") || askedForHelp) {
        const QString name = args[0] == QLatin1String("help") ? args.value(1) : args[0];
        if (name.isEmpty()) {
            CliOutput::out(usage());
            return 0;
        }
        for (const ZkatCommand& c : commands()) {
            if (c.name == name) {
                CliOutput::out(commandHelp(c));
                return 0;
            }
        }
        CliOutput::err(QStringLiteral("Unbekannter Befehl „%1“.\n").arg(name) + usage());
        return 2;
    }
    // Names are compared exactly, case included. This loop keeps the last match while the help
    // above takes the first, so the names in the table must differ.
    const ZkatCommand* command = nullptr;
    for (const ZkatCommand& c : commands()) {
        if (c.name == args[0])
            command = &c;
    }
    if (!command) {
        CliOutput::err(QStringLiteral("Unbekannter Befehl „%1“.\n").arg(args[0]) + usage());
        return 2;
    }
    const int status = command->run(args.mid(1));
    // Output to a full disk or a closed pipe is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // The stream's error flag also covers a write that failed earlier, after which errno may
        // be 0; EIO then supplies the message. The command's own status is replaced by 1.
        CliOutput::err(CliOutput::errorText(errno ? errno : EIO));
        return 1;
    }
    return status;
}

} // namespace zelkora
