#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace zelkora {

class CMetadaten;
struct CPropValue;
class SettingsStore;

// The HTML page of the map window (and of `zkat map`): the GPS track as a line with markers at
// its start and end, the map fitted to it. Without a Google Maps key the page draws with
// Leaflet from the system's libjs-leaflet over OpenStreetMap-based tiles; with a key it is the
// Google Maps page. Only numbers from the track reach the page's script.
class MapPage
{
public:
    struct Style
    {
        QString mapType = QStringLiteral("ROADMAP"); // ROADMAP, SATELLITE, HYBRID, TERRAIN
        int lineWidth = 3;
        double opacity = 0.8;
        QString colour = QStringLiteral("0000FF"); // RRGGBB
        bool withoutControls = false;
        QSize size{600, 400};
    };

    // "Geodatenanzeige": "GoogleMapsApiKey" (empty: Leaflet) and the tile addresses of the four
    // map types ("Kacheln_Strassenkarte", "Kacheln_Satellit", "Kacheln_Hybrid" — drawn over
    // the satellite pictures —, "Kacheln_Gelaende").
    struct Sources
    {
        QString googleKey;
        QString roadTiles;
        QString satelliteTiles;
        QString hybridLabels;
        QString terrainTiles;
        QString leafletFolder = QStringLiteral("/usr/share/javascript/leaflet/");
    };
    static Sources readSources(const SettingsStore& settings);

    // The page for an entry's geodata; the page "Keine Geodaten vorhanden" without points.
    static QString page(const CMetadaten* geo, const Style& style, const Sources& sources);
    static QString noGeodataPage();
    static QString googlePage(const CMetadaten& geo, const Style& style, const QString& key);
    static QString leafletPage(const CMetadaten& geo, const Style& style, const Sources& sources);

    // "(lat, lon)" of a record: each value as stored, "-" in front for S and W, the blank and
    // letter at the end removed. Nothing when the record has fewer than two values or either
    // value is not a plain decimal number.
    static std::optional<QString> pointText(const CPropValue& record);
    // The line width field: an integer, 0 for anything else.
    static int widthFromText(const QString& text);
    static bool hasPoints(const CMetadaten* geo);
};

} // namespace zelkora
