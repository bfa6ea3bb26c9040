#include "MediaFixtures.h"
#include "QtPrinters.h"
#include "metadata/CStartProg.h"
#include "metadata/ExifTool.h"
#include "metadata/MetadataRun.h"
#include "model/CListData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>

using namespace zelkora;
using test::media;

namespace {

// A child that writes what the shell line says.
CStartProg shell(const QString& script, const std::atomic<int>* cancel = nullptr, CStartProg::MarkerHandler onMarker = {})
{
    return CStartProg(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, {}, cancel, std::move(onMarker));
}

std::unique_ptr<CListData> fileEntry(const QString& path)
{
    auto e = std::make_unique<CListData>();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    e->directory = path.left(slash + 1);
    e->fileName = path.mid(slash + 1);
    return e;
}

} // namespace

TEST(CStartProg, MarkersLinesAndLineEnds)
{
    for (const auto& [line, marker, text] :
         std::vector<std::tuple<QString, bool, QString>>{{"*** a ***", true, "a"}, {"***  ***", true, ""},
                                                         {"*** a**", false, ""}, {"******", false, ""},
                                                         {"*** Spur Küste.mov ***", true, "Spur Küste.mov"}}) {
        EXPECT_EQ(CStartProg::isMarker(line), marker) << line.toStdString();
        if (marker)
            EXPECT_EQ(CStartProg::markerText(line), text);
    }

    // A line end split between two reads still ends its line; a last line without one is lost.
    CStartProg runner = shell({});
    qsizetype scan = 0;
    QByteArray text = "eins\r";
    EXPECT_TRUE(runner.takeLines(text, &scan));
    EXPECT_TRUE(runner.outputLines().isEmpty());
    text += "\nzwei\n*** x ***\ndrei";
    EXPECT_TRUE(runner.takeLines(text, &scan));
    EXPECT_EQ(runner.outputLines(), (QStringList{"eins", "zwei", "*** x ***"}));

    // A real child: input lines come back, markers are reported in order with their index.
    QStringList seen;
    CStartProg cat(QStringLiteral("/bin/cat"), {}, {QStringLiteral("*** a ***"), QStringLiteral("b"), QStringLiteral("*** c ***")},
                   nullptr, [&](const QString& t, int i) { seen << QStringLiteral("%1:%2").arg(t).arg(i); });
    ASSERT_TRUE(cat.startProcess());
    cat.writeInput();
    cat.readOutput();
    EXPECT_EQ(cat.outputLines(), (QStringList{"*** a ***", "b", "*** c ***"}));
    EXPECT_EQ(seen, (QStringList{"a:0", "c:1"}));

    CStartProg missing(QStringLiteral("/nicht/da"), {}, {}, nullptr, {});
    EXPECT_FALSE(missing.startProcess());
    EXPECT_TRUE(missing.errorText().contains(QStringLiteral("/nicht/da")));
}

// With cancel set, reading stops at the next marker (the lines before it and the marker are
// kept) and the child is ended and reaped at once instead of running on.
TEST(CStartProg, CancelStopsAtAMarkerAndEndsTheChild)
{
    std::atomic<int> cancel{1};
    int reported = 0;
    CStartProg runner = shell(QStringLiteral("printf '%s\\nvorher\\n*** eins ***\\nnachher\\n' $$; exec sleep 30"),
                              &cancel, [&](const QString&, int) { ++reported; });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(runner.startProcess());
    runner.writeInput();
    runner.readOutput();
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(runner.wasCancelled());
    EXPECT_EQ(reported, 0);
    ASSERT_EQ(runner.outputLines().size(), 3);
    EXPECT_EQ(runner.outputLines().mid(1), (QStringList{"vorher", "*** eins ***"}));
    const pid_t child = runner.outputLines().first().toInt();
    EXPECT_NE(::kill(child, 0), 0); // gone, and reaped
}

class ExifToolRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exiftool = ExifTool::programPath(QString());
        if (exiftool.isEmpty())
            GTEST_SKIP() << "exiftool is not installed";
        for (const char* name : {"Spur Küste.mov", "kamera.mp4", "notiz.txt", "Übung größer.mp4"})
            owned.push_back(fileEntry(media(name)));
        owned.push_back(fileEntry(media("fehlt.mp4")));
        for (auto& e : owned)
            entries.push_back(e.get());
    }

    QString exiftool;
    std::vector<std::unique_ptr<CListData>> owned;
    std::vector<CListData*> entries;
};

TEST_F(ExifToolRun, GeoDataOfARealTrack)
{
    entries[3]->geoData.values.push_back({QString(), CMetadaten::geoTagNames(), {"1 N", "2 E", "", "", "", ""}});
    QStringList progress;
    const MetadataRun::Outcome out = MetadataRun::run(exiftool, MetadataParser::GeoData, MetadataRun::filesOf(entries),
                                                      nullptr, [&](const QString& name, int i) {
                                                          progress << QStringLiteral("%1 %2").arg(i).arg(name);
                                                      });
    ASSERT_TRUE(out.started);
    EXPECT_EQ(out.result.errors, QStringList());
    EXPECT_EQ(progress, (QStringList{"0 Spur Küste.mov", "1 kamera.mp4", "2 notiz.txt", "3 Übung größer.mp4"}));
    EXPECT_EQ(out.result.read, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(MetadataRun::apply(MetadataParser::GeoData, entries, out.result), 2);
    const CPropValueArray& track = entries[0]->geoData.values;
    ASSERT_EQ(track.size(), 3u);
    EXPECT_EQ(track[0].tagValues.mid(0, 3), (QStringList{"50.952057 N", " 1.859463 E", " 12 m"}));
    EXPECT_EQ(track[2].tagValues[2], QStringLiteral(" 12.2 m"));
    EXPECT_TRUE(entries[1]->geoData.values.empty());
    EXPECT_TRUE(entries[3]->geoData.values.empty()); // read again: no track any more
    EXPECT_TRUE(MetadataRun::failureText(entries, out).contains(QStringLiteral("fehlt.mp4")));

    // A second read replaces, never doubles.
    const MetadataRun::Outcome again = MetadataRun::run(exiftool, MetadataParser::GeoData, MetadataRun::filesOf(entries), nullptr);
    EXPECT_EQ(MetadataRun::apply(MetadataParser::GeoData, entries, again.result), 0);
    EXPECT_EQ(entries[0]->geoData.values.size(), 3u);
}

TEST_F(ExifToolRun, CameraDataOfRealFiles)
{
    const MetadataRun::Outcome out = MetadataRun::run(exiftool, MetadataParser::CameraData, MetadataRun::filesOf(entries), nullptr);
    ASSERT_TRUE(out.started);
    EXPECT_EQ(out.result.errors, QStringList());
    EXPECT_EQ(out.result.read, (std::vector<bool>{true, true, true, true, false}));
    MetadataRun::apply(MetadataParser::CameraData, entries, out.result);
    const auto group = [&](CListData* e, const char* name) -> const CPropValue* {
        for (const CPropValue& v : e->cameraData.values) {
            if (v.groupName == QLatin1String(name))
                return &v;
        }
        return nullptr;
    };
    const CPropValue* camera = group(entries[1], "Camera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->tagNames, (QStringList{"Gerätehersteller", "Kameramodell"}));
    EXPECT_EQ(camera->tagValues, (QStringList{"Sony", "HDR-CX100"}));
    const CPropValue* image = group(entries[1], "Image");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->tagNames.count(QStringLiteral("Belichtungsdauer")), 1); // written twice, kept once
    EXPECT_FALSE(group(entries[2], "Camera")); // a text file has no camera
    const CPropValue* other = group(entries[3], "Other");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->tagValues.contains(QStringLiteral("Übung größer.mp4")));
}

// Cancelled while ExifTool reads: no entry changes and no ExifTool is left running.
TEST_F(ExifToolRun, CancelledRunStoresNothing)
{
    std::atomic<int> cancel{0};
    const MetadataRun::Outcome out = MetadataRun::run(exiftool, MetadataParser::GeoData, MetadataRun::filesOf(entries),
                                                      &cancel, [&](const QString&, int) { cancel = 1; });
    EXPECT_TRUE(out.result.cancelled);
    EXPECT_EQ(MetadataRun::apply(MetadataParser::GeoData, entries, out.result), 0);
    EXPECT_TRUE(entries[0]->geoData.values.empty());
    EXPECT_EQ(MetadataRun::failureText(entries, out), QString());
}

// The program named in the settings wins when it can run; otherwise PATH; otherwise nothing,
// and the message names the package.
TEST(ExifTool, FoundInTheSettingsOrOnThePath)
{
    EXPECT_EQ(ExifTool::programPath(QStringLiteral("/bin/sh")), QStringLiteral("/bin/sh"));
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    EXPECT_EQ(ExifTool::programPath(QStringLiteral("/gibt/es/nicht")), QString());
    QFile plain(empty.filePath(QStringLiteral("exiftool.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ExifTool::programPath(plain.fileName()), QString()); // not executable
    qputenv("PATH", path);
    EXPECT_TRUE(ExifTool::missingText().contains(QStringLiteral("libimage-exiftool-perl")));
}
