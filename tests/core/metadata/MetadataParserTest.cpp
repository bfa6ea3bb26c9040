/*
 * Feeds hand-written ExifTool output to MetadataParser::parse and checks what comes back, so no
 * child process or media file is needed. Each table row gives a mode, the lines and a cancel flag,
 * and runs against the same three files and token; the loop compares record counts, read flags and
 * messages. Counts do not show contents, so two further parses look inside one point and one
 * camera group.
 */
#include "QtPrinters.h"
#include "metadata/MetadataParser.h"

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// The position in this list is the index into each row's counts and read flags and into the
// result's records. Matching goes by the path, so /w/a.mov names no file here although a.mov does.
const std::vector<MetadataParser::File> kThree{
    {QStringLiteral("a.mov"), QStringLiteral("/v/a.mov")},
    {QStringLiteral("B.mov"), QStringLiteral("/v/B.mov")},
    {QStringLiteral("c.mov"), QStringLiteral("/v/c.mov")},
};

// A marker must carry exactly this token to switch files. With no token, T2 or T1x the line is
// taken as a point and fails on its field count with error (2).
const QString kToken = QStringLiteral("T1");

const QString kPoint = QStringLiteral("50.952057 N| 1.859463 E| 12 m| 23.15 km/h| 12:00:00| 2013-07-01T12:00:00Z");

struct Case
{
    const char* what;
    MetadataParser::Mode mode;
    QStringList lines;
    bool cancelled;
    std::vector<int> counts; // records per file
    // Follows the marker or file line, not the records: in the first row B.mov and c.mov have no
    // points and still count as read.
    std::vector<bool> read;
    // A message is expected once even when several lines cause it, as with the 5 and 7 field
    // lines.
    QStringList errors;
};

// The numbers differ in meaning by mode. Here 2 is a wrong number of fields and 3 a point with no
// current file, which ends the parse.
QString geo(int n) { return QStringLiteral("Syntaxfehler in CDlgProgressMetadaten::GeodatenAktualisieren (%1)").arg(n); }
// For camera data 2 is a line with no current file and 3 a group line that lacks its closing
// dashes.
QString cam(int n) { return QStringLiteral("Syntaxfehler in CDlgProgressMetadaten::KameradatenAktualisieren (%1)").arg(n); }

} // namespace

// Every path of the parse on hand-written output: what is stored per file, which files count
// as read, and the messages, for geodata and camera data.
TEST(MetadataParser, HandWrittenOutputs)
{
    using M = MetadataParser;
    // Repeats are dropped only next to each other: samples with 12 m, 12 m, 13 m, 12 m leave three
    // points. A marker that names no file leaves no current file, so the next point ends the parse
    // and the later marker for c.mov has no effect.
    const std::vector<Case> cases{
        {"track points, a repeated one once", M::GeoData,
         {"*** T1 /v/a.mov ***", kPoint, kPoint, QString(kPoint).replace("12 m", "13 m"), "*** T1 /v/B.mov ***", "*** T1 /v/c.mov ***"},
         false, {2, 0, 0}, {true, true, true}, {}},
        {"points without both hemispheres are dropped silently", M::GeoData,
         {"*** T1 /v/a.mov ***", "| | |  | | ", "50.9| 1.8 E| 1| 2| 3| 4", "50.9 S| 1.8| 1| 2| 3| 4", "50.9 S| 1.8 W| 1| 2| 3| 4"},
         false, {1, 0, 0}, {true, false, false}, {}},
        {"5 or 7 fields: error (2), the parse goes on", M::GeoData,
         {"*** T1 /v/a.mov ***", "1 N| 2 E| 3| 4| 5", "1 N| 2 E| 3| 4| 5| 6| 7", kPoint},
         false, {1, 0, 0}, {true, false, false}, {geo(2)}},
        {"a point before any marker: error (3), the parse ends", M::GeoData,
         {kPoint, "*** T1 /v/a.mov ***", kPoint}, false, {0, 0, 0}, {false, false, false}, {geo(3)}},
        {"a marker naming no file: error (1), its points then error (3)", M::GeoData,
         {"*** T1 /v/a.mov ***", kPoint, "*** T1 /v/x.mov ***", kPoint, "*** T1 /v/c.mov ***", kPoint},
         false, {1, 0, 0}, {true, false, false}, {geo(1), geo(3)}},
        {"a file ExifTool could not read is passed over", M::GeoData,
         {"*** T1 /v/a.mov ***", kPoint, "*** T1 /v/c.mov ***", kPoint}, false, {1, 0, 1}, {true, false, true}, {}},
        {"embedded documents' empty markers belong to their file", M::GeoData,
         {"*** T1 /v/B.mov ***", "| | |  | | ", "*** T1 / ***", kPoint, "*** T1 / ***", kPoint + "x"}, false, {0, 2, 0},
         {false, true, false}, {}},
        {"equal samples with the marker of an embedded document between them are one point", M::GeoData,
         {"*** T1 /v/a.mov ***", "*** T1 / ***", kPoint, "*** T1 / ***", kPoint, "*** T1 / ***",
          QString(kPoint).replace("12 m", "13 m"), "*** T1 / ***", kPoint},
         false, {3, 0, 0}, {true, false, false}, {}},
        {"a marker without the run's token is a value, never a file of its own", M::GeoData,
         {"*** T1 /v/a.mov ***", kPoint, "*** /v/c.mov ***", "*** T2 /v/c.mov ***", "*** T1x /v/c.mov ***",
          QString(kPoint).replace("12 m", "14 m")},
         false, {2, 0, 0}, {true, false, false}, {geo(2)}},
        {"by the whole path: the same name in another folder is another file", M::GeoData,
         {"*** T1 /v/./c.mov ***", kPoint, "*** T1 /w/a.mov ***"}, false, {0, 0, 1}, {false, false, true}, {geo(1)}},
        {"cancelled: nothing is stored", M::GeoData, {"*** T1 /v/a.mov ***", kPoint}, true, {0, 0, 0},
         {false, false, false}, {}},
        {"camera groups and tags; equal names in a row keep the first", M::CameraData,
         {"======== /v/a.mov", "---- Camera ----", "Hersteller : Sony", "Hersteller : Canon",
          "---- Image ----", "Hersteller: Nikon", "Blende : 2.8", "Blende : 2.8", "Ohne Doppelpunkt",
          "    2 image files read", "======== /v/c.mov", "---- Time ----", "Datum : 2013.07.01 18:00:00"},
         false, {2, 0, 1}, {true, false, true}, {}},
        {"a group line without its end: error (3)", M::CameraData,
         {"======== /v/a.mov", "---- Camera", "Modell : X"}, false, {0, 0, 0}, {true, false, false}, {cam(3)}},
        {"a line before any file line: error (2)", M::CameraData, {"---- Camera ----", "======== /v/a.mov"},
         false, {0, 0, 0}, {false, false, false}, {cam(2)}},
        {"a file line naming no file: error (1), then (2)", M::CameraData,
         {"======== /v/x.mov", "---- Camera ----"}, false, {0, 0, 0}, {false, false, false}, {cam(1), cam(2)}},
        {"cancelled camera run: nothing", M::CameraData, {"======== /v/a.mov", "---- Camera ----"}, true,
         {0, 0, 0}, {false, false, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Even a cancelled parse returns one record list and one read flag per file, so each row
        // expects three elements.
        const M::Result r = M::parse(c.mode, kThree, c.lines, c.cancelled, kToken);
        std::vector<int> counts;
        for (const auto& records : r.records)
            counts.push_back(int(records.size()));
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(r.read, c.read);
        EXPECT_EQ(r.errors, c.errors);
    }

    // What a point and a group hold.
    const M::Result points = M::parse(M::GeoData, kThree, {"*** T1 /v/a.mov ***", kPoint}, false, kToken);
    ASSERT_EQ(points.records[0].size(), 1u);
    const CPropValue& p = points.records[0][0];
    EXPECT_EQ(p.groupName, QString());
    EXPECT_EQ(p.tagNames, M::geoTagNames());
    // Fields are split at the bars only, so the blank after each bar stays in the value.
    EXPECT_EQ(p.tagValues, (QStringList{"50.952057 N", " 1.859463 E", " 12 m", " 23.15 km/h", " 12:00:00",
                                        " 2013-07-01T12:00:00Z"}));
    // One file: ExifTool writes no file line.
    const M::Result groups = M::parse(M::CameraData, {kThree[0]},
                                      {"---- Camera ----", "Hersteller : Sony", "Datum/Uhrzeit der Änderung: 2013.07.01"}, false, kToken);
    ASSERT_EQ(groups.records[0].size(), 1u);
    EXPECT_EQ(groups.records[0][0].groupName, QStringLiteral("Camera"));
    // The name ends before the colon, whether or not a blank stands in front of it.
    EXPECT_EQ(groups.records[0][0].tagNames, (QStringList{"Hersteller", "Datum/Uhrzeit der Änderung"}));
    EXPECT_EQ(groups.records[0][0].tagValues, (QStringList{"Sony", "2013.07.01"}));
}
