/*
 * Turns geodata records into GPX 1.1 track files and keeps the settings of the export. write()
 * goes through the tracks one by one: fileName() derives the output name, text() builds the whole
 * document in memory, and the file is opened only after that has worked. latitude(), longitude(),
 * elevation() and pointTime() convert the stored values for text(). prepareFolder() belongs before
 * a run, since write() does not check the folder itself; the Outcome of the run then feeds
 * writtenText() and failureText().
 */
#include "GpxWriter.h"

#include "model/GermanNumbers.h"

#include "app/SettingsStore.h"
#include "model/CListData.h"
#include "persistence/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace zelkora {

namespace {

const QString kSection = QStringLiteral("Geodatenausgabe");

// Names and texts from a file's metadata or the user's file names must never break the XML.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// The reference letter at the end decides the sign; the blank and the letter go.
QString signedValue(const QString& stored, QChar negative)
{
    QString v = stored.trimmed();
    const bool minus = v.endsWith(negative);
    // The sign is read before this step, because the letter is cut here together with the blank in
    // front of it: "11.5 E" becomes "11.5". The value has to end in exactly these two characters.
    v.chop(2);
    return minus ? QLatin1Char('-') + v : v;
}

// Namespace and schema file in pairs, as xsi:schemaLocation lists them. text() opens the
// attribute's quote with the first row and closes it with the last, so the table needs at least
// two rows.
const char* const kSchemas[][2] = {
    {"http://www.topografix.com/GPX/1/1", "http://www.topografix.com/GPX/1/1/gpx.xsd"},
    {"http://www.garmin.com/xmlschemas/WaypointExtension/v1", "http://www8.garmin.com/xmlschemas/WaypointExtensionv1.xsd"},
    {"http://www.garmin.com/xmlschemas/TrackPointExtension/v1", "http://www.garmin.com/xmlschemas/TrackPointExtensionv1.xsd"},
    {"http://www.garmin.com/xmlschemas/GpxExtensions/v3", "http://www8.garmin.com/xmlschemas/GpxExtensionsv3.xsd"},
    {"http://www.garmin.com/xmlschemas/ActivityExtension/v1", "http://www8.garmin.com/xmlschemas/ActivityExtensionv1.xsd"},
    {"http://www.garmin.com/xmlschemas/AdventuresExtensions/v1", "http://www8.garmin.com/xmlschemas/AdventuresExtensionv1.xsd"},
    {"http://www.garmin.com/xmlschemas/PressureExtension/v1", "http://www.garmin.com/xmlschemas/PressureExtensionv1.xsd"},
    {"http://www.garmin.com/xmlschemas/TripExtensions/v1", "http://www.garmin.com/xmlschemas/TripExtensionsv1.xsd"},
    {"http://www.garmin.com/xmlschemas/TripMetaDataExtensions/v1", "http://www.garmin.com/xmlschemas/TripMetaDataExtensionsv1.xsd"},
    {"http://www.garmin.com/xmlschemas/ViaPointTransportationModeExtensions/v1",
     "http://www.garmin.com/xmlschemas/ViaPointTransportationModeExtensionsv1.xsd"},
    {"http://www.garmin.com/xmlschemas/CreationTimeExtension/v1", "http://www.garmin.com/xmlschemas/CreationTimeExtensionsv1.xsd"},
};

// The gpxx row must stay: text() writes the track colour with that prefix, and a prefix without a
// declaration is an error to an XML reader that knows namespaces.
const char* const kPrefixes[][2] = {
    {"wptx1", "http://www.garmin.com/xmlschemas/WaypointExtension/v1"},
    {"gpxtrx", "http://www.garmin.com/xmlschemas/GpxExtensions/v3"},
    {"gpxtpx", "http://www.garmin.com/xmlschemas/TrackPointExtension/v1"},
    {"gpxx", "http://www.garmin.com/xmlschemas/GpxExtensions/v3"},
    {"trp", "http://www.garmin.com/xmlschemas/TripExtensions/v1"},
    {"adv", "http://www.garmin.com/xmlschemas/AdventuresExtensions/v1"},
    {"prs", "http://www.garmin.com/xmlschemas/PressureExtension/v1"},
    {"tmd", "http://www.garmin.com/xmlschemas/TripMetaDataExtensions/v1"},
    {"vptm", "http://www.garmin.com/xmlschemas/ViaPointTransportationModeExtensions/v1"},
    {"ctx", "http://www.garmin.com/xmlschemas/CreationTimeExtension/v1"},
};

} // namespace

const std::vector<GpxWriter::Colour>& GpxWriter::colours()
{
    // The position in this table is what the settings store as "Linienfarbe" and what
    // kDefaultColour counts, so a row inserted or moved changes the meaning of stored values. New
    // colours belong at the end.
    static const std::vector<Colour> table{
        {"Schwarz", "Black", QColor(0, 0, 0)},
        {"Dunkelrot", "DarkRed", QColor(96, 0, 0)},
        {"Dunkelgrün", "DarkGreen", QColor(0, 96, 0)},
        {"Dunkelgelb", "DarkYellow", QColor(128, 128, 0)},
        {"Dunkelblau", "DarkBlue", QColor(0, 0, 96)},
        {"Dunkles Magenta", "DarkMagenta", QColor(96, 0, 96)},
        {"Dunkles Zyanblau", "DarkCyan", QColor(0, 128, 128)},
        {"Hellgrau", "LightGray", QColor(192, 192, 192)},
        {"Dunkelgrau", "DarkGray", QColor(96, 96, 96)},
        {"Rot", "Red", QColor(255, 0, 0)},
        {"Grün", "Green", QColor(0, 255, 0)},
        {"Gelb", "Yellow", QColor(240, 240, 0)},
        {"Blau", "Blue", QColor(0, 0, 255)},
        {"Magenta", "Magenta", QColor(254, 1, 254)},
        {"Zyanblau", "Cyan", QColor(0, 255, 255)},
        {"Weiß", "White", QColor(255, 255, 255)},
        {"Transparent", "Transparent", QColor(255, 255, 255)},
    };
    return table;
}

GpxWriter::Settings GpxWriter::readSettings(const SettingsStore& settings)
{
    Settings s;
    s.folder = settings.readString(kSection, QStringLiteral("Verz"));
    s.suffix = settings.readString(kSection, QStringLiteral("Zusatz"));
    s.colour = settings.readInt(kSection, QStringLiteral("Linienfarbe"), kDefaultColour);
    s.link = settings.readString(kSection, QStringLiteral("Webseite"), QStringLiteral("https://www.halvestor.de/zelkora/"));
    return s;
}

void GpxWriter::writeSettings(SettingsStore& settings, const Settings& values)
{
    // values.link is not written, so the address in the store keeps its value.
    settings.writeString(kSection, QStringLiteral("Verz"), values.folder);
    settings.writeString(kSection, QStringLiteral("Zusatz"), values.suffix);
    settings.writeInt(kSection, QStringLiteral("Linienfarbe"), values.colour);
}

namespace {

// A name from a project may hold a path ("../Touren/Urlaub.mov"); only its last part names the
// output, so that nothing is written outside the chosen folder.
QString baseName(const QString& name)
{
    // Both kinds of separator count, whatever system the name came from. With neither, both
    // searches give -1 and mid(0) returns the whole name.
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(slash + 1);
}

bool onlyDots(const QString& text)
{
    // Also true for an empty text, which fileName() relies on: ".mov" has an empty stem and is
    // refused.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char('.'); });
}

} // namespace

QString GpxWriter::fileName(const QString& mediaFileName, const QString& suffix)
{
    const QString base = baseName(mediaFileName);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? base : base.left(dot);
    // A stem of dots alone (".", "..") would make a hidden name of a path step: refused.
    if (onlyDots(name) || name.contains(QChar(0)))
        return {};
    QString extra = suffix;
    // A suffix of NUL characters alone is empty after this, and then the underscore is left out
    // too.
    extra.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_')).remove(QChar(0));
    return name + (extra.isEmpty() ? QString() : QLatin1Char('_') + extra) + QStringLiteral(".gpx");
}

QString GpxWriter::latitude(const QString& stored) { return signedValue(stored, QLatin1Char('S')); }

QString GpxWriter::longitude(const QString& stored) { return signedValue(stored, QLatin1Char('W')); }

QString GpxWriter::elevation(const QString& stored)
{
    // The number is what stands before the first blank. Texts such as "undef" or "1e3" fail the
    // pattern and give an empty result, while ".5" and "512." pass.
    const QString v = stored.trimmed();
    const qsizetype blank = v.indexOf(QLatin1Char(' '));
    QString number = blank < 0 ? v : v.left(blank);
    static const QRegularExpression decimal(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!decimal.match(number).hasMatch())
        return {};
    // ExifTool names the reference in words: a point below the sea is a negative elevation.
    if (v.contains(QLatin1String("Below Sea Level"), Qt::CaseInsensitive) && !number.startsWith(QLatin1Char('-')))
        number.prepend(QLatin1Char('-'));
    return number;
}

QString GpxWriter::pointTime(const QStringList& values)
{
    // The pattern wants dashes in the date and a T before the time, so a date written with colons
    // is passed over. Fraction and zone are optional.
    static const QRegularExpression dateTime(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?(Z|[+-]\\d\\d:\\d\\d)?$"));
    // The order of this list is the order of preference. A field the record does not have counts
    // as empty text, which fails the pattern and leads on to the next one.
    for (const qsizetype field : {4, 5}) {
        const QString time = field < values.size() ? values[field].trimmed() : QString();
        if (dateTime.match(time).hasMatch())
            return time;
    }
    return {};
}

bool GpxWriter::text(const CMetadaten& geo, const QString& trackName, const QString& colourName, const QString& link,
                     const QDateTime& exportTime, QByteArray* out)
{
    // The lines are collected first and *out is set only at the end, so a false result leaves the
    // caller's buffer untouched. The order of the elements is not free: GPX 1.1 wants metadata
    // before trk, extensions before trkseg, and ele before time within a point.
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") << QStringLiteral("<gpx")
          << QStringLiteral("creator=\"Zelkora.exe\"") << QStringLiteral("version=\"1.1\"");
    for (size_t i = 0; i < std::size(kSchemas); ++i) {
        const QString pair = QString::fromLatin1(kSchemas[i][0]) + QLatin1Char(' ') + QString::fromLatin1(kSchemas[i][1]);
        if (i == 0)
            lines << QStringLiteral("xsi:schemaLocation=\"") + pair;
        else
            lines << pair + (i + 1 == std::size(kSchemas) ? QStringLiteral("\"") : QString());
    }
    lines << QStringLiteral("xmlns=\"http://www.topografix.com/GPX/1/1\"")
          << QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");
    // The last declaration carries the bracket that ends the gpx start tag, so no attribute can be
    // added after this loop.
    for (size_t i = 0; i < std::size(kPrefixes); ++i) {
        lines << QStringLiteral("xmlns:%1=\"%2\"%3")
                     .arg(QLatin1String(kPrefixes[i][0]), QLatin1String(kPrefixes[i][1]),
                          i + 1 == std::size(kPrefixes) ? QStringLiteral(">") : QString());
    }
    lines << QStringLiteral("  <metadata>") << QStringLiteral("    <link href=\"%1\">").arg(escaped(link))
          << QStringLiteral("      <text>Hergestellt mit dem Programm Zelkora.exe am %1</text>")
                 .arg(exportTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")))
          << QStringLiteral("    </link>") << QStringLiteral("  </metadata>");
    lines << QStringLiteral("  <trk>") << QStringLiteral("   <name>%1</name>").arg(escaped(trackName))
          << QStringLiteral("  <extensions>") << QStringLiteral("    <gpxx:TrackExtension>")
          << QStringLiteral("      <gpxx:DisplayColor>%1</gpxx:DisplayColor>").arg(escaped(colourName))
          << QStringLiteral("    </gpxx:TrackExtension>") << QStringLiteral("  </extensions>")
          << QStringLiteral("   <trkseg>");
    for (const CPropValue& point : geo.values) {
        const QStringList& v = point.tagValues;
        // Fields 0 to 2, 4 and 5 are read for a point, hence six values. One short record gives up
        // the whole track instead of leaving a gap in it.
        if (v.size() < 6)
            return false;
        lines << QStringLiteral("      <trkpt lat=\"%1\" lon=\"%2\">").arg(escaped(latitude(v[0])), escaped(longitude(v[1])));
        // GPX 1.1 allows no empty elevation or time: a point without one has no such element.
        if (!elevation(v[2]).isEmpty())
            lines << QStringLiteral("        <ele>%1</ele>").arg(escaped(elevation(v[2])));
        const QString time = pointTime(v);
        if (!time.isEmpty())
            lines << QStringLiteral("        <time>%1</time>").arg(escaped(time));
        lines << QStringLiteral("      </trkpt>");
    }
    lines << QStringLiteral("   </trkseg>") << QStringLiteral("  </trk>") << QStringLiteral("</gpx>");
    *out = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    return true;
}

std::vector<GpxWriter::Track> GpxWriter::tracksOf(const std::vector<CListData*>& entries)
{
    std::vector<Track> tracks;
    tracks.reserve(entries.size());
    // Entries without geodata are kept as empty tracks, so track i belongs to entry i and the
    // progress total counts them too. The pointers must not be null.
    for (const CListData* e : entries)
        tracks.push_back({e->fileName, e->geoData.values});
    return tracks;
}

GpxWriter::Outcome GpxWriter::write(const std::vector<CListData*>& entries, const QString& folder,
                                    const Settings& settings, const QDateTime& exportTime,
                                    const std::function<void(int, int, const QString&)>& progress)
{
    return write(tracksOf(entries), folder, settings, exportTime, progress, nullptr);
}

GpxWriter::Outcome GpxWriter::write(const std::vector<Track>& tracks, const QString& folder, const Settings& settings,
                                    const QDateTime& exportTime,
                                    const std::function<void(int, int, const QString&)>& progress,
                                    const std::atomic<int>* cancel)
{
    Outcome outcome;
    // An empty folder would become "/" here, which is why prepareFolder() has to turn it away
    // beforehand.
    const QString dir = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // A number outside the table gives the default, not the nearest row: the 17 rows allow 0 to
    // 16, so 17 becomes 9.
    const int colour = settings.colour >= 0 && settings.colour < int(colours().size()) ? settings.colour : kDefaultColour;
    const QString colourName = QString::fromLatin1(colours()[size_t(colour)].english);
    const int total = int(tracks.size());
    // The flag is looked at between files only, so a file once begun is carried through. Files
    // written before the stop stay and are counted.
    for (int i = 0; i < total && !(cancel && cancel->load()); ++i) {
        const Track& t = tracks[size_t(i)];
        // Such a track counts neither as written nor as failed; writtenText() finds it by
        // subtraction. Progress is still told so that the counter can reach the total.
        if (t.points.empty()) {
            if (progress)
                progress(i + 1, total, QString());
            continue;
        }
        const QString name = fileName(t.fileName, settings.suffix);
        const QString path = dir + name;
        // Told before the file is written, so the path shown is the one being worked on. For a
        // refused name it is the folder alone.
        if (progress)
            progress(i + 1, total, path);
        // Without an output name there is no path to report, so the media file's name takes its
        // place. failed and reasons are appended together because failureText() pairs them by
        // index.
        if (name.isEmpty()) {
            outcome.failed << dir + t.fileName;
            outcome.reasons << QString();
            continue;
        }
        CMetadaten geo(CMetadaten::GeoData);
        geo.values.assign(t.points.begin(), t.points.end());
        QByteArray bytes;
        AtomicFile file(path);
        // The order matters: a short record stops before open(), an incomplete write is caught by
        // the byte count, and commit() comes last so that it is reached only with all bytes
        // written.
        if (!text(geo, name, colourName, settings.link, exportTime, &bytes) || !file.open(QIODevice::WriteOnly)
            || file.write(bytes) != bytes.size() || !file.commit()) {
            outcome.failed << path;
            outcome.reasons << (file.error() ? file.errorText() : QString());
            continue;
        }
        ++outcome.written;
    }
    return outcome;
}

QString GpxWriter::prepareFolder(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return QStringLiteral("Kein Ausgabeverzeichnis angegeben.");
    // mkpath() also succeeds for a folder that is already there; the second test makes sure that
    // the path really is a directory.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return QStringLiteral("Ausgabeverzeichnis kann nicht angelegt werden.");
    return {};
}

QString GpxWriter::writtenText(const Outcome& outcome, int entries)
{
    // Five entries with two files written and one failed leave two without geodata. This assumes
    // that the run reached every entry.
    const int withoutTrack = entries - outcome.written - int(outcome.failed.size());
    return GermanNumbers::counted(outcome.written, "GPX-Datei", "GPX-Dateien") + QStringLiteral(" geschrieben")
           + (withoutTrack > 0
                  ? QStringLiteral("; %1 ohne Geodaten.").arg(GermanNumbers::counted(withoutTrack, "Eintrag", "Einträge"))
                  : QStringLiteral("."));
}

QString GpxWriter::failureText(const Outcome& outcome)
{
    QString text = QStringLiteral("Folgende Ausgabedateien konnten nicht gebildet werden:\r\n");
    for (qsizetype i = 0; i < outcome.failed.size(); ++i) {
        // A list of reasons shorter than failed is tolerated; the path then stands alone.
        const QString reason = i < outcome.reasons.size() ? outcome.reasons[i] : QString();
        text += outcome.failed[i] + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace zelkora
