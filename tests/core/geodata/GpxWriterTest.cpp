/*
 * Tests the way from stored geodata to GPX files on disk. Small builders make entries with track
 * points; GpxWriter::text() turns one track into XML, and GpxWriter::write() does so for a list of
 * entries, names the files and collects the failures. Results are compared byte for byte, read
 * back with an XML parser, or checked against the GPX schema by xmllint. The remaining tests cover
 * hostile file names, a full disk and the choice of a point's time. Entries are passed to write()
 * as raw pointers, so the unique_ptr that owns each one has to outlive the call.
 */
#include "SmallTmpfs.h"
#include "geodata/GpxWriter.h"
#include "metadata/ExifTool.h"
#include "metadata/MetadataRun.h"
#include "model/CListData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// Builds one record of six values, whose order matters because GpxWriter reads them by position:
// latitude, longitude, elevation, a value these tests do not look at, the GPS time and the
// creation time. The GPS time is left blank here, so the time argument reaches the file through
// the fallback to the creation time.
CPropValue point(const char* lat, const char* lon, const char* ele, const char* time)
{
    CPropValue p;
    p.tagNames = CMetadaten::geoTagNames();
    p.tagValues = QStringList{QString::fromUtf8(lat), QString::fromUtf8(lon), QString::fromUtf8(ele),
                              QStringLiteral(" 55.56 "), QStringLiteral(" "), QString::fromUtf8(time)};
    return p;
}

// All points are the same, so tests can tell files apart by their number of points alone. With 0
// points the entry has a name and a folder but no geodata, which makes write() skip it unless the
// test adds points itself.
std::unique_ptr<CListData> tracked(const QString& fileName, int points)
{
    auto e = std::make_unique<CListData>();
    e->fileName = fileName;
    e->directory = QStringLiteral("/media/Filme/");
    for (int i = 0; i < points; ++i)
        e->geoData.values.push_back(point("50.952057 N", " 1.859463 E", " 20 m", " 2013-07-02T15:00:00Z"));
    return e;
}

// The marker text keeps a file that cannot be opened apart from an empty one, and shows up
// readably in a failed comparison.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The file read back with an XML parser: the root, its metadata and one track of one segment;
// returns the number of track points, or -1 when the structure is not that.
int trackPoints(const QByteArray& gpx, QString* trackName = nullptr)
{
    QXmlStreamReader xml(gpx);
    // The names of the open elements from the root down. Comparing the whole path counts an
    // element just where GPX expects it: a trkpt outside gpx/trk/trkseg adds nothing.
    QStringList path;
    int points = 0;
    int segments = 0;
    bool metadata = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            const QString at = path.join(QLatin1Char('/'));
            if (at == QLatin1String("gpx/metadata/link"))
                metadata = true;
            if (at == QLatin1String("gpx/trk/trkseg"))
                ++segments;
            if (at == QLatin1String("gpx/trk/trkseg/trkpt"))
                ++points;
            // readElementText() also consumes the end tag, so the loop does not see it and the
            // name must come off the path here. Left on, the segment would be looked up as
            // gpx/trk/name/trkseg, segments would stay 0 and the result would be -1. The comma
            // keeps both steps under the one condition.
            if (at == QLatin1String("gpx/trk/name") && trackName)
                *trackName = xml.readElementText(), path.removeLast();
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    // A parse error ends the loop too, as atEnd() is then true, so it has to be asked for here;
    // otherwise a file cut off in the middle would return the points counted so far.
    if (xml.hasError() || !metadata || segments != 1)
        return -1;
    return points;
}

} // namespace

TEST(GpxWriter, Conversions)
{
    // The hemisphere letter becomes a sign: S and W give a minus, N and E none. An elevation loses
    // its unit, turns negative for "Below Sea Level", and becomes empty when it holds no number.
    // The digits are kept as text, with no rounding. A plain function pointer is enough to put the
    // three conversions into one table.
    const struct
    {
        const char* stored;
        QString (*convert)(const QString&);
        const char* gpx;
    } cases[] = {
        {" 48.123456 S", &GpxWriter::latitude, "-48.123456"},
        {"48.123456 N", &GpxWriter::latitude, "48.123456"},
        {" 11.5 W", &GpxWriter::longitude, "-11.5"},
        {" 11.5 E", &GpxWriter::longitude, "11.5"},
        {" 512.3 m", &GpxWriter::elevation, "512.3"},
        {"512", &GpxWriter::elevation, "512"},
        {" 3.5 m Below Sea Level", &GpxWriter::elevation, "-3.5"},
        {" 12 m Above Sea Level", &GpxWriter::elevation, "12"},
        {" unbekannt", &GpxWriter::elevation, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.convert(QString::fromUtf8(c.stored)), QString::fromUtf8(c.gpx)) << c.stored;
    // The suffix is joined with an underscore, which is left out when there is no suffix. Only the
    // last extension is replaced, so a.b.mp4 keeps its inner dot.
    EXPECT_EQ(GpxWriter::fileName(QStringLiteral("00125.mts"), QStringLiteral("abc")), QStringLiteral("00125_abc.gpx"));
    EXPECT_EQ(GpxWriter::fileName(QStringLiteral("00125.mts"), QString()), QStringLiteral("00125.gpx"));
    EXPECT_EQ(GpxWriter::fileName(QStringLiteral("a.b.mp4"), QString()), QStringLiteral("a.b.gpx"));
    EXPECT_EQ(GpxWriter::colours().size(), 17u);
    // kDefaultColour is an index into colours(), so reordering that table changes the default.
    EXPECT_STREQ(GpxWriter::colours()[GpxWriter::kDefaultColour].german, "Rot");
}

TEST(GpxWriter, TwoPointTrackByteForByte)
{
    CMetadaten geo(CMetadaten::GeoData);
    // South and west on purpose: both signs must appear in the expected text. The second point
    // differs in every value that is written, so a writer repeating the first point would be
    // noticed.
    geo.values.push_back(point("48.123456 S", " 11.5 W", " 512.3 m", " 2013-07-02T15:00:00Z"));
    geo.values.push_back(point("48.123500 S", " 11.5001 W", " 513 m", " 2013-07-02T15:00:01Z"));
    QByteArray out;
    // The time of writing is passed in, which makes the text repeatable. Its one-digit day, hour,
    // minute and second show the zero padding: 03.12.2026 09:05:07.
    ASSERT_TRUE(GpxWriter::text(geo, QStringLiteral("00125_abc.gpx"), QStringLiteral("Red"),
                                QStringLiteral("https://www.halvestor.de/zelkora/"),
                                QDateTime(QDate(2026, 12, 3), QTime(9, 5, 7)), &out));
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<gpx\r\ncreator=\"Zelkora.exe\"\r\nversion=\"1.1\"\r\n"
        "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\r\n"
        "http://www.garmin.com/xmlschemas/WaypointExtension/v1 http://www8.garmin.com/xmlschemas/WaypointExtensionv1.xsd\r\n"
        "http://www.garmin.com/xmlschemas/TrackPointExtension/v1 http://www.garmin.com/xmlschemas/TrackPointExtensionv1.xsd\r\n"
        "http://www.garmin.com/xmlschemas/GpxExtensions/v3 http://www8.garmin.com/xmlschemas/GpxExtensionsv3.xsd\r\n"
        "http://www.garmin.com/xmlschemas/ActivityExtension/v1 http://www8.garmin.com/xmlschemas/ActivityExtensionv1.xsd\r\n"
        "http://www.garmin.com/xmlschemas/AdventuresExtensions/v1 http://www8.garmin.com/xmlschemas/AdventuresExtensionv1.xsd\r\n"
        "http://www.garmin.com/xmlschemas/PressureExtension/v1 http://www.garmin.com/xmlschemas/PressureExtensionv1.xsd\r\n"
        "http://www.garmin.com/xmlschemas/TripExtensions/v1 http://www.garmin.com/xmlschemas/TripExtensionsv1.xsd\r\n"
        "http://www.garmin.com/xmlschemas/TripMetaDataExtensions/v1 http://www.garmin.com/xmlschemas/TripMetaDataExtensionsv1.xsd\r\n"
        "http://www.garmin.com/xmlschemas/ViaPointTransportationModeExtensions/v1 "
        "http://www.garmin.com/xmlschemas/ViaPointTransportationModeExtensionsv1.xsd\r\n"
        "http://www.garmin.com/xmlschemas/CreationTimeExtension/v1 http://www.garmin.com/xmlschemas/CreationTimeExtensionsv1.xsd\"\r\n"
        "xmlns=\"http://www.topografix.com/GPX/1/1\"\r\n"
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
        "xmlns:wptx1=\"http://www.garmin.com/xmlschemas/WaypointExtension/v1\"\r\n"
        "xmlns:gpxtrx=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\"\r\n"
        "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\"\r\n"
        "xmlns:gpxx=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\"\r\n"
        "xmlns:trp=\"http://www.garmin.com/xmlschemas/TripExtensions/v1\"\r\n"
        "xmlns:adv=\"http://www.garmin.com/xmlschemas/AdventuresExtensions/v1\"\r\n"
        "xmlns:prs=\"http://www.garmin.com/xmlschemas/PressureExtension/v1\"\r\n"
        "xmlns:tmd=\"http://www.garmin.com/xmlschemas/TripMetaDataExtensions/v1\"\r\n"
        "xmlns:vptm=\"http://www.garmin.com/xmlschemas/ViaPointTransportationModeExtensions/v1\"\r\n"
        "xmlns:ctx=\"http://www.garmin.com/xmlschemas/CreationTimeExtension/v1\">\r\n"
        "  <metadata>\r\n"
        "    <link href=\"https://www.halvestor.de/zelkora/\">\r\n"
        "      <text>Hergestellt mit dem Programm Zelkora.exe am 03.12.2026 09:05:07</text>\r\n"
        "    </link>\r\n"
        "  </metadata>\r\n"
        "  <trk>\r\n"
        "   <name>00125_abc.gpx</name>\r\n"
        "  <extensions>\r\n"
        "    <gpxx:TrackExtension>\r\n"
        "      <gpxx:DisplayColor>Red</gpxx:DisplayColor>\r\n"
        "    </gpxx:TrackExtension>\r\n"
        "  </extensions>\r\n"
        "   <trkseg>\r\n"
        "      <trkpt lat=\"-48.123456\" lon=\"-11.5\">\r\n"
        "        <ele>512.3</ele>\r\n"
        "        <time>2013-07-02T15:00:00Z</time>\r\n"
        "      </trkpt>\r\n"
        "      <trkpt lat=\"-48.123500\" lon=\"-11.5001\">\r\n"
        "        <ele>513</ele>\r\n"
        "        <time>2013-07-02T15:00:01Z</time>\r\n"
        "      </trkpt>\r\n"
        "   </trkseg>\r\n"
        "  </trk>\r\n"
        "</gpx>\r\n";
    EXPECT_EQ(out, expected);
    // Equal bytes would not show that the expected text itself is well-formed; the parser does.
    EXPECT_EQ(trackPoints(out), 2);

    // Every value of a point is a value from a file: escaped, so that the XML stays whole; an
    // elevation or a time that is none is left out.
    geo.values.back().tagValues = QStringList{"1<2 N", "3&4 E", "5\"6 m", "", "", "</time><x a='1'>"};
    // Only the last point is replaced, so the first stays valid and the count must remain 2 below.
    ASSERT_TRUE(GpxWriter::text(geo, QStringLiteral("n"), QStringLiteral("Red"), {}, {}, &out));
    // Coordinates are not checked for being numbers: "1<2 N" loses its letter and is escaped to
    // 1&lt;2. The elevation 5"6 m and the broken time are rejected instead, which is why the
    // element has no children.
    EXPECT_TRUE(out.contains("<trkpt lat=\"1&lt;2\" lon=\"3&amp;4\">\r\n      </trkpt>")) << out.toStdString();
    EXPECT_EQ(trackPoints(out), 2);

    // A point without elevation or time has no such element (GPX 1.1 allows no empty one).
    geo.values.back().tagValues = QStringList{"1 N", "2 E", "", "", "", " "};
    ASSERT_TRUE(GpxWriter::text(geo, QStringLiteral("n"), QStringLiteral("Red"), {}, {}, &out));
    EXPECT_TRUE(out.contains("<trkpt lat=\"1\" lon=\"2\">\r\n      </trkpt>")) << out.toStdString();
    EXPECT_FALSE(out.contains("<time> </time>"));
    EXPECT_EQ(trackPoints(out), 2);

    geo.values.back().tagValues.removeLast(); // a record without its time: no file
    // One short record spoils the whole track, although the first point is still complete.
    EXPECT_FALSE(GpxWriter::text(geo, {}, {}, {}, {}, &out));
}

// A folder of files: names with characters XML reserves, entries without geodata skipped, a
// damaged record reported, a folder without its slash, the same name written twice.
TEST(GpxWriter, WritesOneReadableFilePerTrackedEntry)
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<CListData>> owned;
    owned.push_back(tracked(QStringLiteral("Meer & <Strand>.mts"), 3));
    owned.push_back(tracked(QStringLiteral("ohne.mp4"), 0));
    owned.push_back(tracked(QStringLiteral("kaputt.mp4"), 2));
    // One value instead of six in the second record; the first one is intact, so the failure must
    // come from looking at every record.
    owned.back()->geoData.values[1].tagValues = QStringList{QStringLiteral("1 N")};
    owned.push_back(tracked(QStringLiteral("Meer & <Strand>.mp4"), 5)); // the same output name
    std::vector<CListData*> entries;
    for (auto& e : owned)
        entries.push_back(e.get());

    GpxWriter::Settings settings;
    settings.suffix = QStringLiteral("abc");
    // An index into colours(); 12 is the entry written as Blue, checked below.
    settings.colour = 12;
    // The & would make the file unreadable if the link were written unescaped.
    settings.link = QStringLiteral("https://example.org/?a=1&b=2");
    std::vector<QString> seen;
    const GpxWriter::Outcome out = GpxWriter::write(entries, dir.path(), settings, QDateTime::currentDateTime(),
                                                    [&](int i, int total, const QString& path) {
                                                        // The total counts all four entries, also the one
                                                        // skipped and the one that fails, and the index
                                                        // starts at 1. For a skipped entry the callback
                                                        // still runs, with an empty path.
                                                        EXPECT_EQ(total, 4);
                                                        EXPECT_EQ(i, int(seen.size()) + 1);
                                                        seen.push_back(path);
                                                    });
    // Counts successful writes, not files: both entries named Meer & <Strand> are written, but to
    // the same path, so one file remains.
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(out.failed, QStringList{dir.filePath(QStringLiteral("kaputt_abc.gpx"))});
    EXPECT_TRUE(seen[1].isEmpty());
    // The damaged entry leaves no partial file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Meer & <Strand>_abc.gpx")});
    const QByteArray gpx = contents(dir.filePath(QStringLiteral("Meer & <Strand>_abc.gpx")));
    QString name;
    EXPECT_EQ(trackPoints(gpx, &name), 5); // the second entry overwrote the first
    EXPECT_EQ(name, QStringLiteral("Meer & <Strand>_abc.gpx"));
    EXPECT_TRUE(gpx.contains("<gpxx:DisplayColor>Blue</gpxx:DisplayColor>"));
    // A damaged record is listed by its path alone; a reason follows the name when the disk
    // refuses the file, as the full disk test shows.
    EXPECT_EQ(GpxWriter::failureText(out),
              QStringLiteral("Folgende Ausgabedateien konnten nicht gebildet werden:\r\n") + out.failed[0] + "\r\n");
}

// Names from a project are outside input: only their base name names the output, and a name
// that would still leave the folder is refused and reported; nothing lands beside the folder.
TEST(GpxWriter, NamesFromTheProjectStayInsideTheFolder)
{
    // Both slashes count as separators, also the backslash that Linux allows inside a name:
    // "..\win.mov" becomes win.mov and then win.gpx. Names of nothing but dots leave no usable
    // base name and give an empty result.
    const struct
    {
        const char* stored;
        const char* written; // "" when refused
    } cases[] = {
        {"../x.mov", "x.gpx"},   {"a/b.mp4", "b.gpx"}, {"/abs.mts", "abs.gpx"},
        {"..\\win.mov", "win.gpx"}, {"..", ""},          {"...", ""},
        {"../..", ""},           {".", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GpxWriter::fileName(QString::fromUtf8(c.stored), QString()), QString::fromUtf8(c.written)) << c.stored;
    // The suffix is not cut down to a base name; its slashes become underscores, so ../../b turns
    // into .._.._b and can no longer climb out of the folder.
    EXPECT_EQ(GpxWriter::fileName(QStringLiteral("a.mov"), QStringLiteral("../../b")), QStringLiteral("a_.._.._b.gpx"));

    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("out/inner"));
    // Neither out nor inner exists yet, so both levels have to be created. An empty text means
    // success.
    ASSERT_TRUE(GpxWriter::prepareFolder(folder).isEmpty());
    std::vector<std::unique_ptr<CListData>> owned;
    std::vector<CListData*> entries;
    for (const auto& c : cases) {
        owned.push_back(tracked(QString::fromUtf8(c.stored), 2));
        entries.push_back(owned.back().get());
    }
    GpxWriter::Settings settings;
    // A suffix must not rescue a refused name: ".." still has to fail and not become a file called
    // _.._t.gpx.
    settings.suffix = QStringLiteral("../t");
    const GpxWriter::Outcome out = GpxWriter::write(entries, folder, settings, QDateTime::currentDateTime());
    // Of the eight entries the four with a usable base name are written, the four made of dots and
    // slashes are reported.
    EXPECT_EQ(out.written, 4);
    EXPECT_EQ(out.failed.size(), 4);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("abs_.._t.gpx"), QStringLiteral("b_.._t.gpx"), QStringLiteral("win_.._t.gpx"),
                           QStringLiteral("x_.._t.gpx")}));
    // Hidden files are listed too, since a name that begins with a dot would otherwise go
    // unnoticed. Both levels above the output folder are checked because ../.. climbs two of them.
    EXPECT_EQ(QDir(root.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(GpxWriter, AFullDiskKeepsTheOldFile)
{
    // A small file system of its own lets the disk run full without touching the real one; where
    // it cannot be set up, the test is skipped.
    test::SmallTmpfs fs(64 * 1024);
    if (!fs.ok())
        GTEST_SKIP() << fs.skipReason().toStdString();
    auto e = tracked(QStringLiteral("lang.mp4"), 1);
    std::vector<CListData*> entries{e.get()};
    // This first write must succeed, as its file is the old version that has to survive.
    ASSERT_EQ(GpxWriter::write(entries, fs.path(), {}, QDateTime::currentDateTime()).written, 1);
    const QByteArray before = contents(fs.path(QStringLiteral("lang.gpx")));
    // The new text must be much longer than the old file, or it might still fit in once the disk
    // is full.
    for (int i = 0; i < 400; ++i)
        e->geoData.values.push_back(point("50.952057 N", " 1.859463 E", " 20 m", " 2013-07-02T15:00:00Z"));
    fs.fill();
    const GpxWriter::Outcome out = GpxWriter::write(entries, fs.path(), {}, QDateTime::currentDateTime());
    EXPECT_EQ(out.failed, QStringList{fs.path(QStringLiteral("lang.gpx"))});
    // Unchanged bytes mean the target was not opened for overwriting before the new text was
    // completely stored.
    EXPECT_EQ(contents(fs.path(QStringLiteral("lang.gpx"))), before);
    // The message says why.
    EXPECT_TRUE(GpxWriter::failureText(out).contains(QStringLiteral("lang.gpx: "))) << GpxWriter::failureText(out).toStdString();
}

// Which time a point gets: its own GPS date and time, else the video's creation time, else none.
TEST(GpxWriter, PointTimes)
{
    // The first value that is a complete date and time wins and is copied as it stands, apart from
    // the leading blank: fraction and offset survive, with no conversion to UTC. A date with dots
    // does not count, so the fifth case ends with no time at all.
    const struct
    {
        const char* gpsTime;
        const char* created;
        const char* written;
    } cases[] = {
        {" 2013-07-01T12:00:01Z", " 2013-07-02T18:30:05Z", "2013-07-01T12:00:01Z"},
        {" 12:00:01", " 2013-07-02T18:30:05Z", "2013-07-02T18:30:05Z"}, // a time of day names no day
        {" ", " 2013-07-02T18:30:05Z", "2013-07-02T18:30:05Z"},
        {" ", " ", ""},
        {" ", " 2013.07.02 18:30:05", ""},
        {" 2013-07-01T12:00:01.25+02:00", "", "2013-07-01T12:00:01.25+02:00"},
        // A valid time with other text after it is no time.
        {" 2013-07-01T12:00:01Z Ortszeit", " 2013-07-02T18:30:05Z", "2013-07-02T18:30:05Z"},
        {"2013-07-01T12:00:01+02:00x", "", ""},
    };
    for (const auto& c : cases) {
        // Positions 4 and 5 hold the GPS time and the creation time, as in point().
        const QStringList values{"1 N", "2 E", "", "", QString::fromUtf8(c.gpsTime), QString::fromUtf8(c.created)};
        EXPECT_EQ(GpxWriter::pointTime(values), QString::fromUtf8(c.written)) << c.gpsTime << "|" << c.created;
    }
}

// The files written for a real track (ExifTool reading the NMEA fixture) and for points with
// missing values pass the GPX 1.1 schema, and every point of the real track has its own time.
TEST(GpxWriter, WrittenFilesPassTheSchema)
{
    QTemporaryDir dir;
    auto real = std::make_unique<CListData>();
    real->fileName = QStringLiteral("Spur Küste.mov");
    real->directory = QStringLiteral(ZELKORA_MEDIA_DIR "/");
    std::vector<CListData*> one{real.get()};
    // The list one serves twice, to name the files for ExifTool and to take the results in
    // apply(), so it must not change in between.
    const MetadataRun::Outcome read =
        MetadataRun::run(ExifTool::programPath(QString()), MetadataParser::GeoData, MetadataRun::filesOf(one), nullptr);
    // A missing ExifTool fails the test instead of skipping it.
    ASSERT_TRUE(read.started) << "exiftool is needed";
    MetadataRun::apply(MetadataParser::GeoData, one, read.result);
    ASSERT_EQ(real->geoData.values.size(), 3u);

    auto sparse = tracked(QStringLiteral("lücken.mp4"), 0);
    // No elevation and a blank time: the point may have neither element, as an empty one would
    // break the schema.
    sparse->geoData.values.push_back(point("50.952057 N", " 1.859463 E", "", " "));
    // Here the signs turn negative and the elevation becomes -4, while the dotted date has to be
    // dropped because the schema would reject it.
    sparse->geoData.values.push_back(point("50.952057 S", " 1.859463 W", " 4 m Below Sea Level", " 2013.07.02 18:30:05"));
    std::vector<CListData*> entries{real.get(), sparse.get()};
    ASSERT_EQ(GpxWriter::write(entries, dir.path(), {}, QDateTime::currentDateTime()).written, 2);

    for (const char* name : {"Spur Küste.gpx", "lücken.gpx"}) {
        // --nonet keeps xmllint from loading anything over the network; the schema comes from the
        // fixture folder. waitForFinished() also returns false when xmllint could not be started,
        // hence the message.
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                               QStringLiteral("--schema"),
                                               QStringLiteral(ZELKORA_FIXTURE_DIR "/gpx-1.1.xsd"),
                                               dir.filePath(QString::fromUtf8(name))});
        ASSERT_TRUE(lint.waitForFinished(20000)) << "xmllint is needed";
        EXPECT_EQ(lint.exitCode(), 0) << name << ": " << lint.readAllStandardError().toStdString();
    }
    // The times lie one second apart. The creation time belongs to the video as a whole, so
    // falling back to it would give all three points the same value.
    const QByteArray gpx = contents(dir.filePath(QStringLiteral("Spur Küste.gpx")));
    for (const char* time : {"<time>2013-07-01T12:00:00Z</time>", "<time>2013-07-01T12:00:01Z</time>",
                             "<time>2013-07-01T12:00:02Z</time>"})
        EXPECT_TRUE(gpx.contains(time)) << time << "\n" << gpx.toStdString();
}
