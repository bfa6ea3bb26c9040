/*
 * Pins down the HTML text that MapPage builds from the geodata records of a CMetadaten. Each test
 * makes a small track in memory, adjusts a Style, and compares the returned string in whole or in
 * part, so no browser or network is involved. The Google page and the Leaflet page are first built
 * directly; then MapPage::page is called to see which of them, or the page without geodata, it
 * picks for a given track and key.
 */
#include "geodata/MapPage.h"
#include "model/CMetadaten.h"

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// Each pair becomes one record. Values match the tag names by position, so latitude must come
// first and longitude second; the other four are the same in each record. The texts are passed as
// written, including leading blanks, because the pages are expected to cope with them.
CMetadaten track(std::initializer_list<std::pair<const char*, const char*>> points)
{
    CMetadaten geo(CMetadaten::GeoData);
    for (const auto& [lat, lon] : points) {
        CPropValue p;
        p.tagNames = CMetadaten::geoTagNames();
        p.tagValues = QStringList{QString::fromUtf8(lat), QString::fromUtf8(lon), QStringLiteral(" 20 m"),
                                  QStringLiteral(" 0 "), QStringLiteral(" "), QStringLiteral(" 2013-07-02T15:00:00Z")};
        geo.values.push_back(p);
    }
    return geo;
}

// Only the size is set. Colour, opacity, line width and map type stay at the defaults of
// MapPage::Style, so a test that compares a whole page pins those defaults too.
MapPage::Style style()
{
    MapPage::Style s;
    s.size = QSize(576, 370);
    return s;
}

} // namespace

TEST(MapPage, GooglePageOfOnePoint)
{
    // S and W turn into a minus sign put before the text, whose blank is kept: " 11.5 W" becomes
    // "- 11.5", still a valid JavaScript number expression. The & in the key has to arrive as %26,
    // or it would start a new URL parameter.
    const QString page = MapPage::googlePage(track({{"48.123456 S", " 11.5 W"}}), style(), QStringLiteral("K&y"));
    // Compared character by character, CRLF line ends included, so a change to the template or to
    // a style default fails here.
    const QString expected = QStringLiteral(
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<script\r\n"
        "src=\"https://maps.googleapis.com/maps/api/js?key=K%26y&sensor=false\">\r\n</script>\r\n<script>\r\n"
        "function initialize()\r\n{\r\nvar mapProp = {\r\n"
        "  center: new google.maps.LatLng(-48.123456,- 11.5),\r\n  zoom: 15,\r\n"
        "scaleControl: true,\r\npanControl: true,\r\nzoomControl: true,\r\nmapTypeControl: true,\r\n"
        "streetViewControl: true,\r\noverviewMapControl: true,\r\n  mapTypeId:google.maps.MapTypeId.ROADMAP\r\n  };\r\n"
        "var map=new google.maps.Map(document.getElementById(\"googleMap\"),mapProp);\r\nvar myTrip2 =\r\n[\r\n"
        "new google.maps.LatLng(-48.123456,- 11.5)\r\n]\r\n"
        "var flightPath=new google.maps.Polyline({ \r\n  path:myTrip2,\r\n  strokeColor:\"#0000FF\",\r\n"
        "  strokeOpacity:0.800000,\r\n  strokeWeight:3\r\n  });\r\nflightPath.setMap(map);\r\n"
        "var Start = myTrip2[0];\r\n"
        "var StartTitle = \"Wegpunkt:  \" + Start.lat().toFixed(5) + \"   \" + Start.lng().toFixed(5);\r\n"
        "var marker = new google.maps.Marker({\r\n  position: Start,\r\n  title: StartTitle,\r\n  map: map\r\n  });\r\n"
        "}\r\ngoogle.maps.event.addDomListener(window, 'load', initialize);\r\n</script>\r\n</head>\r\n"
        "<body scroll=\"no\">\r\n<div id=\"googleMap\" style=\"width:576px;height:370px;\"></div>\r\n</body>\r\n</html>\r\n");
    EXPECT_EQ(page, expected);
}

TEST(MapPage, StyleAndSeveralPoints)
{
    const CMetadaten geo = track({{"50.952057 N", " 1.859463 E"}, {"50.952123 N", " 1.859613 E"}, {"50.9522 N", " 1.8597 E"}});
    MapPage::Style s = style();
    s.withoutControls = true;
    // Zero is a real value and must not fall back to the default: it is written as 0.000000.
    s.opacity = 0;
    // Text that is no number gives width 0, seen below as strokeWeight:0, while blanks around a
    // number are ignored.
    s.lineWidth = MapPage::widthFromText(QStringLiteral("abc"));
    s.mapType = QStringLiteral("TERRAIN");
    s.colour = QStringLiteral("FF0000");
    const QString page = MapPage::googlePage(geo, s, QStringLiteral("key"));
    EXPECT_TRUE(page.contains(QStringLiteral("disableDefaultUI: true,\r\nscaleControl: true,\r\noverviewMapControl: true,\r\n"
                                             "  mapTypeId:google.maps.MapTypeId.TERRAIN\r\n")));
    EXPECT_FALSE(page.contains(QStringLiteral("panControl")));
    EXPECT_TRUE(page.contains(QStringLiteral("  strokeColor:\"#FF0000\",\r\n  strokeOpacity:0.000000,\r\n  strokeWeight:0\r\n")));
    // A comma follows each point but the last, and the digits are copied, not reformatted: 50.9522
    // gets no padding zeros.
    EXPECT_TRUE(page.contains(QStringLiteral("new google.maps.LatLng(50.952057, 1.859463),\r\n"
                                             "new google.maps.LatLng(50.952123, 1.859613),\r\n"
                                             "new google.maps.LatLng(50.9522, 1.8597)\r\n]\r\n")));
    // Start and end get a marker each; the middle point gets none.
    EXPECT_EQ(page.count(QStringLiteral("new google.maps.Marker")), 2);
    EXPECT_TRUE(page.contains(QStringLiteral("var EndeTitle = \"Endepunkt:  \"")));
    EXPECT_TRUE(page.contains(QStringLiteral("map.setCenter (mapCenter, zoomLevel);\r\n}")));
    s.opacity = 1;
    EXPECT_TRUE(MapPage::googlePage(geo, s, QStringLiteral("key")).contains(QStringLiteral("strokeOpacity:1.000000,")));
    EXPECT_EQ(MapPage::widthFromText(QStringLiteral(" 7 ")), 7);
}

TEST(MapPage, OnlyNumbersReachTheScript)
{
    // A record whose text would end the array and run script is left out, as is a short one.
    CMetadaten geo = track({{"50.95 N", " 1.85 E"}, {"1]);alert(1);([1 N", " 1 E"}, {"N", ""}, {"50.96 N", " 1.86 E"}});
    // Cuts the third record to one value while its tag names stay complete, so a longitude looked
    // up by position is not there.
    geo.values[2].tagValues = QStringList{QStringLiteral("5 N")};
    const QString leaflet = MapPage::leafletPage(geo, style(), MapPage::Sources{});
    EXPECT_FALSE(leaflet.contains(QStringLiteral("alert")));
    // Two of the four records remain, and the comma is placed between the survivors.
    EXPECT_TRUE(leaflet.contains(QStringLiteral("var myTrip2 = [\r\n[50.95, 1.85],\r\n[50.96, 1.86]\r\n];")));

    // One point: a waypoint at zoom 15; several: start and end, the whole track in view.
    const QString single = MapPage::leafletPage(track({{"50.95 N", " 1.85 E"}}), style(), MapPage::Sources{});
    EXPECT_TRUE(single.contains(QStringLiteral("marker(Start, 'Wegpunkt:');\r\nmap.setView(Start, 15);")));
    EXPECT_FALSE(single.contains(QStringLiteral("fitBounds")));
    EXPECT_TRUE(leaflet.contains(QStringLiteral("map.fitBounds(flightPath.getBounds());")));
    EXPECT_FALSE(leaflet.contains(QStringLiteral("setView(Start, 15)")));

    EXPECT_EQ(MapPage::page(nullptr, style(), {}), MapPage::noGeodataPage());
    EXPECT_EQ(MapPage::page(&geo, style(), {}).left(15), QStringLiteral("<!DOCTYPE html>"));
    // The record exists but holds no number, so the choice of page must depend on usable points,
    // not on the record count.
    const CMetadaten none = track({{"x N", "y E"}});
    EXPECT_EQ(MapPage::page(&none, style(), {}), MapPage::noGeodataPage());
    EXPECT_TRUE(MapPage::noGeodataPage().contains(QStringLiteral("\r\nKeine Geodaten vorhanden\r\n")));

    // With a key the page is Google's; the Leaflet page names the system's Leaflet and the tiles.
    MapPage::Sources sources;
    sources.googleKey = QStringLiteral("abc");
    EXPECT_TRUE(MapPage::page(&geo, style(), sources).contains(QStringLiteral("maps.googleapis.com")));
    // The key takes precedence, so it has to be cleared before the Leaflet page can be checked
    // with the same sources.
    sources.googleKey.clear();
    // The placeholders in braces must reach the page unchanged, as Leaflet fills them in for each
    // tile.
    sources.roadTiles = QStringLiteral("https://tiles.example/{z}/{x}/{y}.png");
    const QString page = MapPage::page(&geo, style(), sources);
    EXPECT_TRUE(page.contains(QStringLiteral("file:///usr/share/javascript/leaflet/leaflet.js")));
    EXPECT_TRUE(page.contains(QStringLiteral("\"https://tiles.example/{z}/{x}/{y}.png\"")));
}
