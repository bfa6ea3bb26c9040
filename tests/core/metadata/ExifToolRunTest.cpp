#include "MediaFixtures.h"
#include "QtPrinters.h"
#include "metadata/CStartProg.h"
#include "metadata/ExifTool.h"
#include "metadata/ExifToolFileList.h"
#include "metadata/MetadataRun.h"
#include "model/CListData.h"
#include "platform/LocalPath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <thread>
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

// A child that hangs without a word (ExifTool on a stalled network share) still ends soon after
// the cancel: the flag is looked at while waiting, not only when output arrives.
TEST(CStartProg, CancelReachesAChildThatSaysNothing)
{
    std::atomic<int> cancel{0};
    CStartProg runner = shell(QStringLiteral("exec sleep 30"), &cancel);
    ASSERT_TRUE(runner.startProcess());
    runner.writeInput();
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = 1;
    });
    QElapsedTimer clock;
    clock.start();
    runner.readOutput();
    canceller.join();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(runner.wasCancelled());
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
    // Dates in the program's own form, day and month in their places (the fixture: 2 July).
    const CPropValue* time = group(entries[1], "Time");
    ASSERT_TRUE(time);
    const qsizetype taken = time->tagNames.indexOf(QStringLiteral("Erstellungsdatum/-uhrzeit"));
    ASSERT_GE(taken, 0) << time->tagNames.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(time->tagValues[taken], QStringLiteral("2013.07.02 18:30:05"));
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

namespace {

// Copies a fixture to a name made of bytes (any name a file system allows).
QString copyAs(const QString& from, const QString& folder, const QByteArray& name)
{
    const QByteArray to = LocalPath::encode(folder) + '/' + name;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = source.readAll();
    const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return {};
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return written ? LocalPath::decode(to) : QString();
}

// Runs ExifTool (the same tool the tests read with) to write tags into a file.
bool writeTags(const QString& exiftool, const QString& path, const QStringList& assignments)
{
    QProcess p;
    p.start(exiftool, QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} << assignments
                                                                                                   << QStringLiteral("--")
                                                                                                   << path);
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

const CPropValue* group(const CListData* e, const char* name)
{
    for (const CPropValue& v : e->cameraData.values) {
        if (v.groupName == QLatin1String(name))
            return &v;
    }
    return nullptr;
}

} // namespace

// Names are data: a line break, a leading "-" or an option's name never becomes an argument of
// ExifTool (an injected "-if" would run Perl); every file is read with its own data, in both
// modes, and the marker file an injection would make never appears.
TEST_F(ExifToolRun, HostileNamesAreReadAsFiles)
{
    QTemporaryDir dir;
    const QString marker = QDir::current().filePath(QStringLiteral("zelkora-injected"));
    QFile::remove(marker);
    const QByteArray injection = "a\n-if\nsystem(q{touch zelkora-injected}) or 1\nb.mp4";
    const QByteArray names[] = {injection, "zeile\numbruch.mov", "cr\ralone.mov", "-leading.mov", "-if", "-@",
                                "-execute", "-tagsFromFile", "--", " blank.mov", "$dollar @at.mov", "#hash.mov",
                                "trail\n", "\xff\xfe raw.mov"};
    std::vector<std::unique_ptr<CListData>> hostile;
    std::vector<CListData*> geoEntries;
    std::vector<CListData*> cameraEntries;
    for (const QByteArray& name : names) {
        for (const bool track : {true, false}) {
            QTemporaryDir* folder = &dir;
            const QString sub = folder->filePath(track ? QStringLiteral("spur") : QStringLiteral("kamera"));
            QDir().mkpath(sub);
            const QString path = copyAs(media(track ? "Spur Küste.mov" : "kamera.mp4"), sub, name);
            ASSERT_FALSE(path.isEmpty()) << name.toStdString();
            hostile.push_back(fileEntry(path));
            (track ? geoEntries : cameraEntries).push_back(hostile.back().get());
        }
    }
    // With other files around them, in one run and in two slices.
    geoEntries.insert(geoEntries.begin() + 3, entries[1]);
    for (const int jobs : {1, 2}) {
        SCOPED_TRACE(jobs);
        const MetadataRun::Outcome geo = MetadataRun::run(exiftool, MetadataParser::GeoData,
                                                          MetadataRun::filesOf(geoEntries), jobs, nullptr);
        EXPECT_EQ(geo.result.errors, QStringList());
        for (size_t i = 0; i < geoEntries.size(); ++i) {
            SCOPED_TRACE(geoEntries[i]->fileName.toStdString());
            EXPECT_TRUE(geo.result.read[i]);
            EXPECT_EQ(geo.result.records[i].size(), geoEntries[i] == entries[1] ? 0u : 3u);
        }
        const MetadataRun::Outcome camera = MetadataRun::run(exiftool, MetadataParser::CameraData,
                                                             MetadataRun::filesOf(cameraEntries), jobs, nullptr);
        EXPECT_EQ(camera.result.errors, QStringList());
        MetadataRun::apply(MetadataParser::CameraData, cameraEntries, camera.result);
        for (CListData* e : cameraEntries) {
            SCOPED_TRACE(e->fileName.toStdString());
            const CPropValue* cam = group(e, "Camera");
            ASSERT_TRUE(cam);
            EXPECT_EQ(cam->tagValues, (QStringList{"Sony", "HDR-CX100"}));
            // Read through a link or not, the entry's own name stands among its data.
            const CPropValue* other = group(e, "Other");
            ASSERT_TRUE(other);
            EXPECT_TRUE(other->tagValues.contains(e->fileName.trimmed())); // values are kept trimmed
            e->cameraData.values.clear();
        }
    }
    EXPECT_FALSE(QFile::exists(marker));
    for (const auto& e : hostile)
        ::unlink(LocalPath::encode(e->fullPath()).constData()); // Qt cannot see every name to remove it
    EXPECT_FALSE(ExifToolFileList::isPlainLine(QStringLiteral("/a/b\nc")));
    EXPECT_FALSE(ExifToolFileList::isPlainLine(QStringLiteral("-if")));
    EXPECT_FALSE(ExifToolFileList::isPlainLine(QStringLiteral("/a/../b")));
    EXPECT_TRUE(ExifToolFileList::isPlainLine(QStringLiteral("/a/-if $x")));
}

// Values may hold line breaks and whole lines of the output's own form: they stay values. A
// track's speed reference that forges a marker and a point of the next file changes nothing of
// it; camera values that forge a file and a group line stay in their own file.
TEST_F(ExifToolRun, ValuesCannotForgeMarkersOrFileLines)
{
    QTemporaryDir dir;
    const QString forger = copyAs(media("kamera.mp4"), dir.path(), "forger.mp4");
    const QString victim = copyAs(media("Spur Küste.mov"), dir.path(), "victim.mov");
    const QString forged = QStringLiteral("K\n*** %1 ***\n1.000000 N| 2.000000 E| 3| 4| 5| 6\n").arg(victim);
    ASSERT_TRUE(writeTags(exiftool, forger,
                          {QStringLiteral("-XMP-exif:GPSLatitude=50.5"), QStringLiteral("-XMP-exif:GPSLongitude=8.5"),
                           QStringLiteral("-XMP-exif:GPSSpeedRef#=") + forged,
                           QStringLiteral("-XMP-dc:Description=eins\n======== %1\n---- Camera ----\nKameramodell : "
                                          "Falsch")
                               .arg(victim)}));
    std::vector<std::unique_ptr<CListData>> owned;
    owned.push_back(fileEntry(forger));
    owned.push_back(fileEntry(victim));
    const std::vector<CListData*> two{owned[0].get(), owned[1].get()};

    const MetadataRun::Outcome geo = MetadataRun::run(exiftool, MetadataParser::GeoData, MetadataRun::filesOf(two), nullptr);
    EXPECT_EQ(geo.result.read, (std::vector<bool>{true, true}));
    // The forger's own line holds the forged fields: too many to be a point, so it has none.
    EXPECT_EQ(geo.result.records[0].size(), 0u);
    EXPECT_EQ(geo.result.errors,
              QStringList{QStringLiteral("Syntaxfehler in CDlgProgressMetadaten::GeodatenAktualisieren (2)")});
    ASSERT_EQ(geo.result.records[1].size(), 3u);
    EXPECT_EQ(geo.result.records[1][0].tagValues[0], QStringLiteral("50.952057 N"));

    const MetadataRun::Outcome camera = MetadataRun::run(exiftool, MetadataParser::CameraData, MetadataRun::filesOf(two), nullptr);
    EXPECT_EQ(camera.result.errors, QStringList());
    MetadataRun::apply(MetadataParser::CameraData, two, camera.result);
    EXPECT_EQ(group(two[0], "Camera")->tagValues, (QStringList{"Sony", "HDR-CX100"}));
    EXPECT_FALSE(group(two[1], "Camera"));
    QStringList values;
    for (const CPropValue& g : two[0]->cameraData.values)
        values += g.tagValues;
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](const QString& v) {
        return v.startsWith(QStringLiteral("eins")) && v.contains(QStringLiteral("Falsch")) && !v.contains(QLatin1Char('\n'));
    })) << values.join(QLatin1Char('|')).toStdString();
}

// Cameras repeat names: two MVI_0001.MOV in two folders each keep their own track, and when
// one is gone, the other's track never lands in its entry; the message names the missing one.
TEST_F(ExifToolRun, SameNamedFilesKeepTheirOwnTracks)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("karte1"));
    QDir(dir.path()).mkpath(QStringLiteral("karte2"));
    const QString first = copyAs(media("Spur Küste.mov"), dir.filePath(QStringLiteral("karte1")), "MVI_0001.MOV");
    const QString second = copyAs(media("kamera.mp4"), dir.filePath(QStringLiteral("karte2")), "MVI_0001.MOV");
    ASSERT_TRUE(writeTags(exiftool, second,
                          {QStringLiteral("-XMP-exif:GPSLatitude=50.5"), QStringLiteral("-XMP-exif:GPSLongitude=8.5")}));
    std::vector<std::unique_ptr<CListData>> owned;
    owned.push_back(fileEntry(first));
    owned.push_back(fileEntry(second));
    const std::vector<CListData*> two{owned[0].get(), owned[1].get()};

    MetadataRun::Outcome out = MetadataRun::run(exiftool, MetadataParser::GeoData, MetadataRun::filesOf(two), nullptr);
    EXPECT_EQ(MetadataRun::apply(MetadataParser::GeoData, two, out.result), 2);
    EXPECT_EQ(two[0]->geoData.values.size(), 3u);
    ASSERT_EQ(two[1]->geoData.values.size(), 1u);

    ASSERT_TRUE(QFile::remove(first));
    out = MetadataRun::run(exiftool, MetadataParser::GeoData, MetadataRun::filesOf(two), nullptr);
    EXPECT_EQ(out.result.read, (std::vector<bool>{false, true}));
    EXPECT_EQ(MetadataRun::apply(MetadataParser::GeoData, two, out.result), 0);
    EXPECT_EQ(two[0]->geoData.values.size(), 3u); // its old track, not the other's
    ASSERT_EQ(two[1]->geoData.values.size(), 1u);
    EXPECT_EQ(two[1]->geoData.values[0].tagValues[0], QStringLiteral("50.500000 N"));
    const QString failures = MetadataRun::failureText(two, out);
    EXPECT_TRUE(failures.contains(first)) << failures.toStdString();
    EXPECT_FALSE(failures.contains(second));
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
