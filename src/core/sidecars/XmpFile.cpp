/*
 * Turns an entry into an XMP packet and a packet back into texts, date and position. write fills
 * an Exiv2::XmpData property by property and encodes it; read decodes into the same structure and
 * picks the properties out again. The two directions share the keyword prefixes and the coordinate
 * notation, so a change to one side needs the matching change on the other. Both call prepare
 * before touching Exiv2 and turn its exceptions into an error text. pathFor stands apart and only
 * computes where the sidecar belongs.
 */
#include "XmpFile.h"

#include "NfoFile.h"

#include "geodata/GpxWriter.h"
#include "model/CListData.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <exiv2/exiv2.hpp>
#include <mutex>

namespace zelkora {

namespace {

// write puts these prefixes before each name and read recognises names by them, so changing one
// makes read pass over the keywords in files written earlier.
const QString kPersons = QStringLiteral("Personen|");
const QString kPlaces = QStringLiteral("Orte|");

void prepare()
{
    // Exiv2's XMP toolkit is set up once for the process, before any thread uses it.
    static std::once_flag once;
    std::call_once(once, [] {
        // What the library has to say goes into our messages, not onto standard error.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

std::string utf8(const QString& text) { return text.toStdString(); }

// Adds a list as one unordered XMP array. An empty list adds no property at all, so the file
// carries no empty array.
void addBag(Exiv2::XmpData& xmp, const char* key, const QStringList& items)
{
    if (items.isEmpty())
        return;
    auto value = Exiv2::Value::create(Exiv2::xmpBag);
    // For an array value, each read appends one item rather than replacing the earlier ones.
    for (const QString& item : items)
        value->read(utf8(item));
    xmp.add(Exiv2::XmpKey(key), value.get());
}

// "50,57.12340000N": degrees, minutes with their fraction, and the side, as exif:GPSLatitude is.
QString gpsCoordinate(double degrees, char positive, char negative)
{
    const double a = std::fabs(degrees);
    // The sign goes only into the letter, so the number is split from its absolute value: -33.5
    // with N and S gives 33 whole degrees and 30 minutes, written "33,30.00000000S".
    const int whole = int(a);
    return QStringLiteral("%1,%2%3").arg(whole).arg((a - whole) * 60.0, 0, 'f', 8).arg(QLatin1Char(degrees < 0 ? negative : positive));
}

std::optional<double> fromGpsCoordinate(const QString& text)
{
    // Accepts decimal minutes as written above and also whole minutes with seconds: "50,57,36N" is
    // 50 + 57/60 + 36/3600 = 50.96. Without a seconds part the third capture is empty and converts
    // to 0. Text in another form gives no value instead of a wrong one.
    static const QRegularExpression form(QStringLiteral("^(\\d+),(\\d+(?:\\.\\d+)?)(?:,(\\d+(?:\\.\\d+)?))?([NSEW])$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    double value = m.captured(1).toDouble() + m.captured(2).toDouble() / 60.0 + m.captured(3).toDouble() / 3600.0;
    if (m.captured(4) == QLatin1String("S") || m.captured(4) == QLatin1String("W"))
        value = -value;
    return value;
}

} // namespace

// An empty result always means failure, because even an entry without any texts yields a small
// valid document. error must point to a string, as the failure paths write through it unchecked.
QByteArray XmpFile::write(CListData& e, QString* error)
{
    prepare();
    try {
        Exiv2::XmpData xmp;
        if (!e.description.isEmpty()) {
            auto text = Exiv2::Value::create(Exiv2::langAlt);
            // Exiv2 parses the language from this prefix; x-default is the one read asks for.
            text->read("lang=\"x-default\" " + utf8(e.description));
            xmp.add(Exiv2::XmpKey("Xmp.dc.description"), text.get());
        }
        const QStringList persons = NfoFile::lines(e.persons), places = NfoFile::lines(e.places);
        // The flat keyword list mixes persons and places, so only the hierarchical list below can
        // tell the places apart again.
        addBag(xmp, "Xmp.dc.subject", persons + places);
        addBag(xmp, "Xmp.iptcExt.PersonInImage", persons);
        QStringList hierarchy;
        for (const QString& p : persons)
            hierarchy << kPersons + p;
        for (const QString& p : places)
            hierarchy << kPlaces + p;
        addBag(xmp, "Xmp.lr.hierarchicalSubject", hierarchy);
        if (e.date.isShown()) {
            // The text has no time zone and is 19 characters long, the length read cuts dates to.
            const std::string when = utf8(e.date.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
            xmp["Xmp.xmp.CreateDate"] = when;
            xmp["Xmp.photoshop.DateCreated"] = when;
        }
        // The first point of the track, where it has a position.
        if (!e.geoData.values.empty() && e.geoData.values.front().tagValues.size() >= 3) {
            const QStringList& v = e.geoData.values.front().tagValues;
            bool okLat = false, okLon = false;
            const double lat = GpxWriter::latitude(v[0]).toDouble(&okLat);
            const double lon = GpxWriter::longitude(v[1]).toDouble(&okLon);
            // Latitude and longitude are written only as a pair, and only when both are numbers
            // within range. The altitude depends on them and is left out on its own when it is no
            // number.
            if (okLat && okLon && std::fabs(lat) <= 90 && std::fabs(lon) <= 180) {
                xmp["Xmp.exif.GPSVersionID"] = "2.2.0.0";
                xmp["Xmp.exif.GPSLatitude"] = utf8(gpsCoordinate(lat, 'N', 'S'));
                xmp["Xmp.exif.GPSLongitude"] = utf8(gpsCoordinate(lon, 'E', 'W'));
                bool okEle = false;
                const double ele = GpxWriter::elevation(v[2]).toDouble(&okEle);
                if (okEle) {
                    xmp["Xmp.exif.GPSAltitudeRef"] = ele < 0 ? "1" : "0";
                    // Altitude is an unsigned fraction in hundredths, with the side of sea level
                    // in the Ref property: -3.2 becomes Ref "1" and "320/100".
                    xmp["Xmp.exif.GPSAltitude"] = utf8(QStringLiteral("%1/100").arg(std::llround(std::fabs(ele) * 100)));
                }
            }
        }
        std::string packet;
        if (Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::useCompactFormat | Exiv2::XmpParser::omitPacketWrapper) != 0) {
            *error = QStringLiteral("Exiv2 konnte das XMP nicht bilden.");
            return {};
        }
        if (packet.empty()) // nothing to say: an empty description of the file
            packet = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/></x:xmpmeta>";
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + QByteArray::fromStdString(packet) + '\n';
    } catch (const std::exception& x) {
        *error = QStringLiteral("Exiv2: %1").arg(QString::fromUtf8(x.what()));
        return {};
    }
}

std::optional<XmpFile::Texts> XmpFile::read(const QByteArray& packet, QString* error)
{
    prepare();
    try {
        Exiv2::XmpData xmp;
        QByteArray body = packet;
        if (body.startsWith("<?xml")) // the declaration before the packet is ours, not XMP's
            body = body.mid(body.indexOf("?>") + 2).trimmed();
        if (Exiv2::XmpParser::decode(xmp, body.toStdString()) != 0) {
            *error = QStringLiteral("keine lesbare XMP-Datei");
            return std::nullopt;
        }
        Texts t;
        const auto text = [&xmp](const char* key) -> QString {
            const auto it = xmp.findKey(Exiv2::XmpKey(key));
            return it == xmp.end() ? QString() : QString::fromStdString(it->toString());
        };
        const auto items = [&xmp](const char* key) {
            QStringList list;
            const auto it = xmp.findKey(Exiv2::XmpKey(key));
            if (it != xmp.end()) {
                for (long i = 0; i < it->count(); ++i)
                    list << QString::fromStdString(it->toString(i));
            }
            return list;
        };
        if (const auto it = xmp.findKey(Exiv2::XmpKey("Xmp.dc.description")); it != xmp.end()) {
            // The cast matters because the plain toString of a language alternative puts the
            // language tag in front of the text. The fallback covers a description stored as
            // another type.
            const auto* alt = dynamic_cast<const Exiv2::LangAltValue*>(&it->value());
            t.description = QString::fromStdString(alt ? alt->toString("x-default") : it->toString());
        }
        QStringList persons, places;
        for (const QString& h : items("Xmp.lr.hierarchicalSubject")) {
            if (h.startsWith(kPersons))
                persons << h.mid(kPersons.size());
            else if (h.startsWith(kPlaces))
                places << h.mid(kPlaces.size());
        }
        // Files without our prefixed keywords may still name persons here. Places have no property
        // of their own to fall back on.
        if (persons.isEmpty())
            persons = items("Xmp.iptcExt.PersonInImage");
        t.persons = persons.join(QStringLiteral("\r\n"));
        t.places = places.join(QStringLiteral("\r\n"));
        for (const char* key : {"Xmp.xmp.CreateDate", "Xmp.photoshop.DateCreated"}) {
            // Cutting to 19 characters drops fractions and zone, so "2024-05-01T10:20:30+02:00"
            // keeps its clock time of 10:20:30. The first valid date wins, which prefers
            // CreateDate.
            const QDateTime when = QDateTime::fromString(text(key).left(19), Qt::ISODate);
            if (!t.date && when.isValid())
                t.date = OleDate::fromDateTime(when);
        }
        t.latitude = fromGpsCoordinate(text("Xmp.exif.GPSLatitude"));
        t.longitude = fromGpsCoordinate(text("Xmp.exif.GPSLongitude"));
        return t;
    } catch (const std::exception& x) {
        *error = QStringLiteral("Exiv2: %1").arg(QString::fromUtf8(x.what()));
        return std::nullopt;
    }
}

QString XmpFile::pathFor(CListData& e, bool baseNameOnly, const QString& folder)
{
    QString name = e.isDvd() ? QDir(e.effectiveDirectory()).dirName() : QFileInfo(e.fileName).fileName();
    // Only the last suffix goes: "a.b.mp4" becomes "a.b.xmp". A DVD folder's name is kept whole,
    // since a dot in it starts no file extension.
    if (baseNameOnly && !e.isDvd())
        name = QFileInfo(name).completeBaseName();
    // A DVD's sidecar lies next to its folder, not inside: "/films/Trip" gives "/films/Trip.xmp".
    // cleanPath removes a trailing slash, with which absolutePath would return the folder itself
    // instead of its parent.
    const QString where = folder.isEmpty() ? (e.isDvd() ? QFileInfo(QDir::cleanPath(e.effectiveDirectory())).absolutePath()
                                                        : e.effectiveDirectory())
                                           : folder;
    return QDir(where).filePath(name + QStringLiteral(".xmp"));
}

} // namespace zelkora
