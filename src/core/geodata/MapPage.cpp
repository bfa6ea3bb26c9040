/*
 * Builds the HTML page that shows a track on a map, as one string with the points written straight
 * into its script. page() chooses between three: a notice when no record yields a point, Google
 * Maps when a key is set, and Leaflet with tile servers otherwise. pointTexts() sends the records
 * through pointText() and coordinate() and drops those that do not pass. Both map builders read
 * the first point, so they may be called only after hasPoints() has said yes.
 */
#include "MapPage.h"

#include "app/SettingsStore.h"
#include "model/CMetadaten.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace zelkora {

namespace {

const QString kSection = QStringLiteral("Geodatenanzeige");

std::optional<QString> coordinate(const QString& stored, QChar negative)
{
    // The blank and the letter are cut below, so a shorter text holds no value.
    if (stored.size() < 2)
        return std::nullopt;
    // Nothing is trimmed here: " 11.5 W" becomes "- 11.5 W" and then "- 11.5". The pattern
    // therefore allows blanks around the minus, and JavaScript still reads a negative number. A
    // stored minus together with the negative letter gives two and is refused.
    QString v = stored.endsWith(negative) ? QLatin1Char('-') + stored : stored;
    v.chop(2);
    // A track read from a file must not be able to add script to the page.
    static const QRegularExpression number(QStringLiteral("^\\s*-?\\s*\\d+(\\.\\d+)?\\s*$"));
    if (!number.match(v).hasMatch())
        return std::nullopt;
    return v;
}

QStringList pointTexts(const CMetadaten& geo)
{
    // Unusable records are left out, so the result can be shorter than geo.values and the indexes
    // of the two need not agree.
    QStringList points;
    for (const CPropValue& record : geo.values) {
        if (const auto p = MapPage::pointText(record))
            points << *p;
    }
    return points;
}

// Six digits follow the point, so 0.5 becomes "0.500000". A decimal comma would split the value in
// the script, hence the replacement.
QString opacityText(double opacity) { return QString::asprintf("%f", opacity).replace(QLatin1Char(','), QLatin1Char('.')); }

QString jsString(const QString& text)
{
    // A list of one text lets the JSON writer do the quoting and escaping; without the outer
    // square brackets the result is a script string, quotes included. The slash after a "<" is
    // escaped as well, since a closing script tag inside the text would end the script element.
    const QByteArray json = QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2)).replace(QLatin1String("</"), QLatin1String("<\\/"));
}

QString joinLines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

} // namespace

MapPage::Sources MapPage::readSources(const SettingsStore& settings)
{
    Sources s;
    // Trimmed because page() takes an empty key as the choice for Leaflet; blanks alone must not
    // count as a key.
    s.googleKey = settings.readString(kSection, QStringLiteral("GoogleMapsApiKey")).trimmed();
    // Leaflet fills in the braces for each tile. Their order follows the server's addresses, so
    // {y} stands before {x} in some of these defaults.
    s.roadTiles = settings.readString(kSection, QStringLiteral("Kacheln_Strassenkarte"),
                                      QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
    s.satelliteTiles = settings.readString(
        kSection, QStringLiteral("Kacheln_Satellit"),
        QStringLiteral("https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}"));
    s.hybridLabels = settings.readString(
        kSection, QStringLiteral("Kacheln_Hybrid"),
        QStringLiteral("https://server.arcgisonline.com/ArcGIS/rest/services/Reference/"
                       "World_Boundaries_and_Places/MapServer/tile/{z}/{y}/{x}"));
    s.terrainTiles = settings.readString(kSection, QStringLiteral("Kacheln_Gelaende"),
                                         QStringLiteral("https://tile.opentopomap.org/{z}/{x}/{y}.png"));
    return s;
}

std::optional<QString> MapPage::pointText(const CPropValue& record)
{
    if (record.tagValues.size() < 2)
        return std::nullopt;
    // Both values must pass, or the point is dropped. A text such as "(48.1,11.5)" serves both
    // maps: it is the argument list of LatLng as it stands, and the Leaflet page exchanges the
    // brackets.
    const auto lat = coordinate(record.tagValues[0], QLatin1Char('S'));
    const auto lon = coordinate(record.tagValues[1], QLatin1Char('W'));
    if (!lat || !lon)
        return std::nullopt;
    return QLatin1Char('(') + *lat + QLatin1Char(',') + *lon + QLatin1Char(')');
}

int MapPage::widthFromText(const QString& text)
{
    bool ok = false;
    // Apart from blanks around it the whole text must be a number: " 640 " gives 640, "640px"
    // gives 0.
    const int w = text.trimmed().toInt(&ok);
    return ok ? w : 0;
}

// Asks for usable points, not for records: a track whose values all fail gives false, as null
// does.
bool MapPage::hasPoints(const CMetadaten* geo) { return geo && !pointTexts(*geo).isEmpty(); }

QString MapPage::noGeodataPage()
{
    return QStringLiteral("<!DOCTYPE HTML>\r\n<html>\r\n<head>\r\n<title>Mein Titel</title>\r\n</head>\r\n<body "
                          "text=\"#000000\" bgcolor=\"#CCFFFF\" link=\"#FF0000\" alink=\"#FF0000\" vlink=\"#FF0000\" "
                          "scroll=\"no\">\r\nKeine Geodaten vorhanden\r\n</body>\r\n</html>\r\n");
}

QString MapPage::page(const CMetadaten* geo, const Style& style, const Sources& sources)
{
    // This test comes first because it covers the null pointer and guarantees the first point for
    // the builders below.
    if (!hasPoints(geo))
        return noGeodataPage();
    return sources.googleKey.isEmpty() ? leafletPage(*geo, style, sources) : googlePage(*geo, style, sources.googleKey);
}

QString MapPage::googlePage(const CMetadaten& geo, const Style& style, const QString& key)
{
    const QStringList points = pointTexts(geo);
    QStringList l;
    // Percent-encoding keeps the key a single parameter of the address: an ampersand becomes %26,
    // and a quote cannot end the attribute.
    l << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html>") << QStringLiteral("<head>") << QStringLiteral("<script")
      << QStringLiteral("src=\"https://maps.googleapis.com/maps/api/js?key=%1&sensor=false\">")
             .arg(QString::fromLatin1(QUrl::toPercentEncoding(key)))
      << QStringLiteral("</script>") << QStringLiteral("<script>") << QStringLiteral("function initialize()")
      << QStringLiteral("{") << QStringLiteral("var mapProp = {")
      << QStringLiteral("  center: new google.maps.LatLng%1,").arg(points.front()) << QStringLiteral("  zoom: 15,");
    // Scale and overview are asked for in either case; the switch decides about pan, zoom, map
    // type and street view.
    if (style.withoutControls)
        l << QStringLiteral("disableDefaultUI: true,");
    l << QStringLiteral("scaleControl: true,");
    if (!style.withoutControls) {
        l << QStringLiteral("panControl: true,") << QStringLiteral("zoomControl: true,")
          << QStringLiteral("mapTypeControl: true,") << QStringLiteral("streetViewControl: true,");
    }
    // mapType is written as the name of a MapTypeId constant, so it has to be one of those, such
    // as "SATELLITE".
    l << QStringLiteral("overviewMapControl: true,")
      << QStringLiteral("  mapTypeId:google.maps.MapTypeId.%1").arg(style.mapType) << QStringLiteral("  };")
      << QStringLiteral("var map=new google.maps.Map(document.getElementById(\"googleMap\"),mapProp);")
      << QStringLiteral("var myTrip2 =") << QStringLiteral("[");
    for (qsizetype i = 0; i < points.size(); ++i)
        l << QStringLiteral("new google.maps.LatLng%1%2").arg(points[i], i + 1 < points.size() ? QStringLiteral(",") : QString());
    l << QStringLiteral("]") << QStringLiteral("var flightPath=new google.maps.Polyline({ ")
      << QStringLiteral("  path:myTrip2,") << QStringLiteral("  strokeColor:\"#%1\",").arg(style.colour)
      << QStringLiteral("  strokeOpacity:%1,").arg(opacityText(style.opacity))
      << QStringLiteral("  strokeWeight:%1").arg(style.lineWidth) << QStringLiteral("  });")
      << QStringLiteral("flightPath.setMap(map);");
    // position and title are names of script variables, not texts. A second call declares marker
    // again, which var permits, and the first marker stays because the map holds it.
    const auto marker = [&l](const char* position, const char* title) {
        l << QStringLiteral("var marker = new google.maps.Marker({")
          << QStringLiteral("  position: %1,").arg(QLatin1String(position))
          << QStringLiteral("  title: %1,").arg(QLatin1String(title)) << QStringLiteral("  map: map")
          << QStringLiteral("  });");
    };
    l << QStringLiteral("var Start = myTrip2[0];");
    // A single point keeps the centre and the zoom of 15 set above; a longer track is fitted to
    // its bounds instead.
    if (points.size() == 1) {
        l << QStringLiteral("var StartTitle = \"Wegpunkt:  \" + Start.lat().toFixed(5) + \"   \" + Start.lng().toFixed(5);");
        marker("Start", "StartTitle");
    } else {
        l << QStringLiteral("var Ende = myTrip2[myTrip2.length-1];")
          << QStringLiteral("var StartTitle = \"Startpunkt:  \" + Start.lat().toFixed(5) + \"   \" + Start.lng().toFixed(5);")
          << QStringLiteral("var EndeTitle = \"Endepunkt:  \" + Ende.lat().toFixed(5) + \"   \" + Ende.lng().toFixed(5);");
        marker("Start", "StartTitle");
        marker("Ende", "EndeTitle");
        l << QStringLiteral("var bounds = new google.maps.LatLngBounds();")
          << QStringLiteral("for (var i = 0; i < myTrip2.length; i++) {") << QStringLiteral("  bounds.extend(myTrip2[i]);")
          << QStringLiteral("}") << QStringLiteral("var zoomLevel = map.fitBounds(bounds);")
          << QStringLiteral("var mapCenter = bounds.getCenter();") << QStringLiteral("map.setCenter (mapCenter, zoomLevel);");
    }
    // The script stands in the head, before the googleMap element exists, so drawing has to wait
    // for the window's load event.
    l << QStringLiteral("}") << QStringLiteral("google.maps.event.addDomListener(window, 'load', initialize);")
      << QStringLiteral("</script>") << QStringLiteral("</head>") << QStringLiteral("<body scroll=\"no\">")
      << QStringLiteral("<div id=\"googleMap\" style=\"width:%1px;height:%2px;\"></div>")
             .arg(style.size.width())
             .arg(style.size.height())
      << QStringLiteral("</body>") << QStringLiteral("</html>");
    return joinLines(l);
}

QString MapPage::leafletPage(const CMetadaten& geo, const Style& style, const Sources& sources)
{
    const QStringList points = pointTexts(geo);
    const QString folder = QStringLiteral("file://") + sources.leafletFolder;
    // Road tiles remain for a type not named below. HYBRID takes the satellite tiles as its base
    // and gets the labels as a second layer later.
    QString tiles = sources.roadTiles;
    QString attribution = QStringLiteral("&copy; OpenStreetMap-Mitwirkende");
    if (style.mapType == QLatin1String("SATELLITE") || style.mapType == QLatin1String("HYBRID")) {
        tiles = sources.satelliteTiles;
        attribution = QStringLiteral("Bilder &copy; Esri");
    } else if (style.mapType == QLatin1String("TERRAIN")) {
        tiles = sources.terrainTiles;
        attribution = QStringLiteral("&copy; OpenStreetMap-Mitwirkende, SRTM | &copy; OpenTopoMap (CC-BY-SA)");
    }
    QStringList l;
    l << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html>") << QStringLiteral("<head>")
      << QStringLiteral("<meta charset=\"utf-8\">")
      << QStringLiteral("<link rel=\"stylesheet\" href=\"%1leaflet.css\">").arg(folder)
      << QStringLiteral("<script src=\"%1leaflet.js\"></script>").arg(folder)
      << QStringLiteral("<style>body { margin: 0; overflow: hidden; font-family: sans-serif; } "
                        "#note { position: absolute; left: 50px; top: 8px; z-index: 1000; background: #FFFFE0; "
                        "border: 1px solid #999; padding: 3px 6px; display: none; }</style>")
      << QStringLiteral("</head>") << QStringLiteral("<body>")
      << QStringLiteral("<div id=\"map\" style=\"width:%1px;height:%2px;\"></div>")
             .arg(style.size.width())
             .arg(style.size.height())
      << QStringLiteral("<div id=\"note\">Die Kartenkacheln konnten nicht geladen werden; Spur und Markierungen "
                        "werden ohne Karte gezeigt.</div>")
      << QStringLiteral("<script>") << QStringLiteral("var myTrip2 = [");
    for (qsizetype i = 0; i < points.size(); ++i) {
        // Leaflet takes a point as an array, so "(48.1,11.5)" becomes "[48.1,11.5]". pointText()
        // sets both brackets, so first and last character can be replaced without a test.
        QString p = points[i];
        p[0] = QLatin1Char('[');
        p[p.size() - 1] = QLatin1Char(']');
        l << p + (i + 1 < points.size() ? QStringLiteral(",") : QString());
    }
    // If leaflet.js did not load, L is undefined and the page shows a notice instead of stopping
    // with a script error; the else branch stays open until the end of the script. A failed tile
    // only brings up the note, since the track is a layer of its own. The script follows the map
    // element in the body and can run at once.
    l << QStringLiteral("];")
      << QStringLiteral("if (typeof L === 'undefined') {")
      << QStringLiteral("  document.getElementById('map').innerHTML = 'Die Karte braucht Leaflet (Paket libjs-leaflet).';")
      << QStringLiteral("} else {")
      << QStringLiteral("var map = L.map('map', {zoomControl: %1});").arg(style.withoutControls ? "false" : "true")
      << QStringLiteral("function tiles(url, attribution) {")
      << QStringLiteral("  var layer = L.tileLayer(url, {maxZoom: 19, attribution: attribution});")
      << QStringLiteral("  layer.on('tileerror', function() { document.getElementById('note').style.display = 'block'; });")
      << QStringLiteral("  return layer;") << QStringLiteral("}")
      << QStringLiteral("var base = tiles(%1, %2).addTo(map);").arg(jsString(tiles), jsString(attribution));
    // Added after the base so that the labels lie above the pictures; the empty attribution leaves
    // the credit to the base layer.
    if (style.mapType == QLatin1String("HYBRID"))
        l << QStringLiteral("tiles(%1, '').addTo(map);").arg(jsString(sources.hybridLabels));
    l << QStringLiteral("L.control.scale({imperial: false}).addTo(map);")
      << QStringLiteral("var flightPath = L.polyline(myTrip2, {color: '#%1', opacity: %2, weight: %3}).addTo(map);")
             .arg(style.colour, opacityText(style.opacity))
             .arg(style.lineWidth)
      << QStringLiteral("var markers = [];")
      << QStringLiteral("function marker(point, title) {")
      << QStringLiteral("  markers.push(L.marker(point, {title: title + '  ' + point[0].toFixed(5) + '   ' + "
                        "point[1].toFixed(5)}).addTo(map));")
      << QStringLiteral("}") << QStringLiteral("var Start = myTrip2[0];");
    // One point has no extent to fit, so it is centred at a fixed zoom; otherwise the view follows
    // the bounds of the line.
    if (points.size() == 1) {
        l << QStringLiteral("marker(Start, 'Wegpunkt:');") << QStringLiteral("map.setView(Start, 15);");
    } else {
        l << QStringLiteral("var Ende = myTrip2[myTrip2.length-1];") << QStringLiteral("marker(Start, 'Startpunkt:');")
          << QStringLiteral("marker(Ende, 'Endepunkt:');") << QStringLiteral("map.fitBounds(flightPath.getBounds());");
    }
    l << QStringLiteral("}") << QStringLiteral("</script>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return joinLines(l);
}

} // namespace zelkora
