/*
 * Tests zkat from the outside: each case starts the built binary as a child process and judges its
 * exit status, its two output streams and the files left behind. Projects are made with
 * ProjectFile, by hand or by zkat itself in the fixture's temporary folder, and changes are mostly
 * read back with a new run of dump, list or check, so the saved file is what counts. Status 0 is
 * success, 1 a failure at run time, 2 a wrong call. Tests that need ExifTool, libvlc, a small
 * tmpfs, setpriv or an address-space limit skip themselves without it.
 */
#include "EntryFixtures.h"
#include "QtPrinters.h"
#include "SmallTmpfs.h"
#include "platform/LocalPath.h"
#include "model/CZelkoraDoc.h"
#include "archive/ArchiveWriter.h"
#include "persistence/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include "persistence/ProjectLock.h"
#include <QRegularExpression>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "FileBytes.h"
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelkora;

namespace {

// What one run left behind. out stays raw bytes, so outputs can be compared byte for byte and
// passed on as input; err is decoded because the messages hold umlauts and German quotation marks.
struct Result
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs zkat; with memoryLimit (bytes) its address space is limited as a small machine's memory
// would be. A crash shows as an exit code above 128.
Result zkat(const QStringList& args, const QByteArray& input = {}, qint64 memoryLimit = 0)
{
    QProcess p;
    if (memoryLimit > 0) {
        // Runs in the child between fork and exec, so the limit applies to zkat and not to the
        // test process. Soft and hard limit are set alike, which leaves no room to raise the soft
        // one.
        p.setChildProcessModifier([memoryLimit] {
            const struct rlimit limit{rlim_t(memoryLimit), rlim_t(memoryLimit)};
            setrlimit(RLIMIT_AS, &limit);
        });
    }
    p.start(QStringLiteral(ZKAT_BINARY), args);
    // A null array means no input; an empty but non-null one such as "" is written as zero bytes.
    // Both end in the same closed channel.
    if (!input.isNull())
        p.write(input);
    // Gives a command that reads "-" its end of input; with the channel open, restore would go on
    // waiting for more.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    // On Unix a crashed QProcess reports the signal's number as its exit code: an abort, signal 6,
    // becomes 134 and cannot be taken for one of zkat's own 0, 1 or 2.
    const int code = p.exitStatus() == QProcess::CrashExit ? 128 + p.exitCode() : p.exitCode();
    return {code, p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

// An ASSERT here only leaves this helper, which therefore returns void; the test is marked as
// failed but goes on after the call. Leaving the function closes the file, so zkat reads complete
// contents.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimitWorks = false; // the sanitizer reserves terabytes of it
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif

// Each test gets a new fixture object and with it an empty temporary folder of its own, removed
// with its contents at the end.
class Zkat : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // A project with two full entries and a default one, saved without looking at drives.
    QString sampleProject()
    {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        // The entries are not adopted in the order of their names: dump shows fullEntry(1), the
        // default one, then fullEntry(0), while list puts the nameless one first, then 0, then 1.
        // Tests that index entries rely on this.
        doc.adoptEntry(test::fullEntry(1));
        doc.adoptEntry(std::make_unique<CListData>());
        doc.adoptEntry(test::fullEntry(0));
        const QString p = path("Filme.zkat");
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(ProjectFile::save(doc, p));
        return p;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Zkat, NewWritesAnEmptyProjectAndNeverOverwrites)
{
    const QString p = path("leer.zkat");
    EXPECT_EQ(zkat({"new", p}).exitCode, 0);
    // Two 32-bit numbers, lowest byte first: 4 and then 0, the same pair DumpShowsOldEntryVersions
    // writes with an entry count of 1.
    EXPECT_EQ(test::fileBytes(p).toHex(), QByteArray("0400000000000000"));
    const Result again = zkat({"new", p});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("gibt es schon")));
}

// Dump must carry everything restore needs: the restored copy is compared with the project byte
// for byte, which also covers the fields not checked one by one.
TEST_F(Zkat, DumpAndRestoreReproduceTheFile)
{
    const QString project = sampleProject();
    const Result dump = zkat({"dump", project});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(dump.out).object();
    const QJsonArray entries = json.value("entries").toArray();
    ASSERT_EQ(entries.size(), 3);
    const QJsonObject first = entries[0].toObject();
    EXPECT_EQ(first.value("entryVersion").toInt(), 9);
    EXPECT_EQ(first.value("directory").toString(), QStringLiteral("D:\\Filme\\2014\\"));
    // 0xABCD1235 is 2882343477, above the signed 32-bit maximum, and a file size of 5,000,000,001
    // does not fit 32 bits at all; toInteger() reads both as 64-bit numbers.
    EXPECT_EQ(first.value("volumeSerial").toInteger(), 0xABCD1235LL);
    EXPECT_EQ(first.value("mediaInfo").toObject().value("fileSize").toInteger(), 5'000'000'001LL);
    EXPECT_EQ(first.value("geoData").toArray().size(), 3);
    // value() gives Undefined, not null, for an absent key, so this demands that dump writes the
    // key with an explicit null.
    EXPECT_TRUE(entries[1].toObject().value("mediaInfo").isNull());

    const QString jsonPath = path("dump.json");
    QFile f(jsonPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dump.out);
    // Closed before the next run, as bytes still in QFile's buffer would be missing from what
    // restore reads.
    f.close();
    const QString copy = path("Kopie.zkat");
    const Result restore = zkat({"restore", jsonPath, copy});
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    EXPECT_EQ(test::fileBytes(copy), test::fileBytes(project));
}

// Writes the archive by hand, since ProjectFile::save() gives entries of version 9. The calls
// follow the order in the file: list version, entry count, entry version, folder, name, eight
// bytes, three texts.
TEST_F(Zkat, DumpShowsOldEntryVersions)
{
    ArchiveWriter w;
    w.writeInt32(4);
    w.writeInt32(1);
    w.writeInt32(1); // entry version 1: no date, no media record, 8 obsolete bytes
    w.writeString(QStringLiteral("C:\\Alt\\"));
    w.writeString(QStringLiteral("alt.avi"));
    w.writeBytes("12345678", 8);
    // Writes "Text 0" to "Text 2"; the last of the three must come back as places.
    for (int i = 0; i < 3; ++i)
        w.writeString(QStringLiteral("Text %1").arg(i));
    const QString p = path("alt.zkat");
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w.data());
    f.close();
    const Result dump = zkat({"dump", p});
    ASSERT_EQ(dump.exitCode, 0);
    const QJsonObject e = QJsonDocument::fromJson(dump.out).object()["entries"].toArray()[0].toObject();
    EXPECT_EQ(e["entryVersion"].toInt(), 1);
    EXPECT_EQ(e["places"].toString(), QStringLiteral("Text 2"));
    // No type was written to the archive; "avi" has to be derived from the name alt.avi.
    EXPECT_EQ(e["type"].toString(), QStringLiteral("avi"));
}

TEST_F(Zkat, ListInEveryFormat)
{
    const QString project = sampleProject();
    const Result table = zkat({"list", project});
    ASSERT_EQ(table.exitCode, 0) << table.err.toStdString();
    const QStringList lines = QString::fromUtf8(table.out).split('\n', Qt::SkipEmptyParts);
    // A heading and three rows. The entry without a name sorts first and takes lines[1], so
    // "Urlaub Ärmelkanal 0.mp4" stands in lines[2].
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Dateiname")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Verhältnis")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Urlaub Ärmelkanal 0.mp4"))); // sorted by name
    EXPECT_TRUE(lines[2].contains(QStringLiteral("29,97")));

    const Result json = zkat({"list", project, "--format", "json", "--sort", "Dateiname:desc"});
    const QJsonArray rows = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(rows.size(), 3);
    // Typed values with ASCII keys: numbers, milliseconds, ISO dates, bytes; null for no date.
    const QJsonObject first = rows[0].toObject();
    EXPECT_EQ(first["fileName"].toString(), QStringLiteral("Urlaub Ärmelkanal 1.mp4"));
    // isDouble() tells a JSON number from a string of digits. The 5,400,000 ms below are 90
    // minutes.
    EXPECT_TRUE(first["durationMs"].isDouble());
    EXPECT_EQ(first["durationMs"].toInteger(), 5'400'000);
    EXPECT_TRUE(first["frameRate"].isDouble());
    // The tolerance of 0.001 allows for rounding but still tells 29.97 from 30.
    EXPECT_NEAR(first["frameRate"].toDouble(), 29.97, 0.001);
    EXPECT_EQ(first["fileSize"].toInteger(), 5'000'000'001LL);
    EXPECT_TRUE(first["date"].toString().startsWith(QStringLiteral("2013-07-01T"))) << first["date"].toString().toStdString();
    // Descending order puts the nameless entry last, the reverse of the table above. Its date must
    // be an explicit null, not an absent key.
    EXPECT_EQ(rows[2].toObject()["fileName"].toString(), QString());
    EXPECT_TRUE(rows[2].toObject()["date"].isNull());

    // --sort takes a column's number as well as its heading; 3 is the play time here.
    const Result csv = zkat({"list", project, "--format", "csv", "--sort", "3"});
    const QStringList csvLines = QString::fromUtf8(csv.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(csvLines.size(), 4);
    EXPECT_TRUE(csvLines[0].startsWith(QStringLiteral("\"Dateiname\";\"Verzeichnis\"")));
    EXPECT_TRUE(csvLines[1].startsWith(QStringLiteral("\"\";"))); // no play time sorts first
}

TEST_F(Zkat, ErrorsAreGermanWithANonZeroStatus)
{
    const QString broken = path("kaputt.zkat");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The number 4, then a count of 5, then only two bytes: the file ends inside the first of the
    // five entries it announces.
    f.write(QByteArray::fromHex("04000000050000000900"));
    f.close();
    for (const char* command : {"list", "dump"}) {
        const Result r = zkat({command, broken});
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_TRUE(r.err.contains(QStringLiteral("unerwartetes Dateiende"))) << r.err.toStdString();
    }
    EXPECT_EQ(zkat({"list", path("fehlt.zkat")}).exitCode, 1);
    // Reading this file ends with status 1, as shown above; the 2 means that the unknown sort
    // column counts first, as a wrong call.
    EXPECT_EQ(zkat({"list", broken, "--sort", "Farbe"}).exitCode, 2);
    EXPECT_EQ(zkat({"gibtsnicht"}).exitCode, 2);

    const QString badJson = path("bad.json");
    QFile j(badJson);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    // Valid JSON, but with a text where origin needs a number. The message must name the field,
    // and the refused restore must not leave a target file.
    j.write(R"({"entries":[{"fileName":"a.mp4","origin":"drei"}]})");
    j.close();
    const Result r = zkat({"restore", badJson, path("neu.zkat")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("origin"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("neu.zkat")));
}

TEST_F(Zkat, AddWalksFoldersReadsMediaAndSaves)
{
    const QString p = path("Neu.zkat");
    // Gives five entries: four from Baum, the DVD folder counting as one of them, and clip.mp4.
    // The later run over Baum alone confirms the four.
    const Result add = zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/Baum"),
                             QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), "--types", "mp4,mov,DVD"});
    ASSERT_EQ(add.exitCode, 0) << add.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(add.out).contains(QStringLiteral("5 Einträge hinzugefügt")));

    const QJsonArray rows =
        QJsonDocument::fromJson(zkat({"list", p, "--format", "json", "--sort", "Verzeichnis"}).out).array();
    ASSERT_EQ(rows.size(), 5);
    // Sorted by folder, the VIDEO_TS folder comes last. A DVD entry has an empty file name and the
    // folder itself as its directory.
    const QJsonObject dvd = rows[4].toObject();
    EXPECT_EQ(dvd["type"].toString(), QStringLiteral("DVD"));
    EXPECT_EQ(dvd["fileName"].toString(), QString());
    EXPECT_TRUE(dvd["directory"].toString().endsWith(QStringLiteral("/Baum/Urlaub/VIDEO_TS/")));
    EXPECT_EQ(dvd["height"].toInt(), 576);
    for (const QJsonValue& row : rows) {
        // Whole seconds are compared, so play times from 2000 to 2999 ms pass.
        EXPECT_EQ(row.toObject()["durationMs"].toInteger() / 1000, 2);
        EXPECT_FALSE(row.toObject()["date"].toString().isEmpty());
    }

    // Adding again appends; --no-media-info leaves the record out.
    ASSERT_EQ(zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/film.mkv"), "--no-media-info"}).exitCode, 0);
    const QJsonArray dump = QJsonDocument::fromJson(zkat({"dump", p}).out).object()["entries"].toArray();
    ASSERT_EQ(dump.size(), 6);
    EXPECT_TRUE(dump[5].toObject()["mediaInfo"].isNull());
    // Leaving out the media record does not leave out the date.
    EXPECT_NE(dump[5].toObject()["date"].toObject()["value"].toDouble(), 0.0);

    // The tree again: nothing new, and said how many were left out (the DVD folder too);
    // --again takes them all the same.
    const Result again = zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/Baum"), "--types", "mp4,mov,DVD", "--no-media-info"});
    EXPECT_EQ(again.exitCode, 0);
    // The five entries and film.mkv make 6, and nothing is added. With --again the four of Baum
    // come on top and give 10.
    EXPECT_TRUE(again.out.startsWith("0 Einträge hinzugefügt, 6 im Projekt."));
    EXPECT_TRUE(again.err.contains(
        QStringLiteral("4 Dateien sind schon im Katalog und wurden nicht noch einmal aufgenommen. Mit --again nimmt zkat "
                       "sie trotzdem auf.")))
        << again.err.toStdString();
    const Result forced =
        zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/Baum"), "--types", "mp4,mov,DVD", "--no-media-info", "--again"});
    EXPECT_TRUE(forced.out.startsWith("4 Einträge hinzugefügt, 10 im Projekt.")) << forced.out.constData();

    EXPECT_EQ(zkat({"add", p, path("gibt-es-nicht")}).exitCode, 1);
}

TEST_F(Zkat, CheckReportsMissingFiles)
{
    const QString copy = path("kopie.mp4");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), copy));
    const QString p = path("Check.zkat");
    ASSERT_EQ(zkat({"add", p, copy, "--no-media-info"}).exitCode, 0);
    EXPECT_EQ(zkat({"check", p}).exitCode, 0);
    // Removed only after the first check, so the same project passes once and then fails. The
    // missing path goes to standard output, the count to standard error.
    QFile::remove(copy);
    const Result r = zkat({"check", p});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("kopie.mp4")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 von 1 Datei fehlt")));
}

TEST_F(Zkat, InfoAndDrives)
{
    const Result info = zkat({"info", QStringLiteral(ZELKORA_MEDIA_DIR "/Urlaub-DVD/VIDEO_TS"), "--title", "2", "--json"});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(info.out).object()["duration"].toInteger(), 3000);
    const Result plain = zkat({"info", QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4")});
    // The plain form starts with the field names and prints numbers the German way, 25,00 with a
    // comma; --json above gives bare numbers instead.
    EXPECT_TRUE(QString::fromUtf8(plain.out).startsWith(QStringLiteral("fileSize")));
    EXPECT_TRUE(QString::fromUtf8(plain.out).contains(QStringLiteral("25,00")));
    EXPECT_EQ(zkat({"info", path("fehlt.mp4")}).exitCode, 1);
    // The folder that holds VIDEO_TS is read as its DVD; a folder of no DVD is refused.
    const Result above = zkat({"info", QStringLiteral(ZELKORA_MEDIA_DIR "/Urlaub-DVD"), "--json"});
    ASSERT_EQ(above.exitCode, 0) << above.err.toStdString();
    EXPECT_GT(QJsonDocument::fromJson(above.out).object()["duration"].toInteger(), 0);
    const Result folder = zkat({"info", QStringLiteral(ZELKORA_MEDIA_DIR "/Baum")});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_TRUE(folder.err.contains(QStringLiteral("kein DVD-Ordner"))) << folder.err.toStdString();

    const Result drives = zkat({"drives", "--format", "csv"});
    ASSERT_EQ(drives.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(drives.out).startsWith(QStringLiteral("\"LW\";\"Volume - Typ\"")));
}

TEST_F(Zkat, ExportCsvWritesTheListSortedByName)
{
    const QString out = path("liste.csv");
    const Result r = zkat({"export-csv", sampleProject(), out, "--separator", "tab", "--no-heading"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray bytes = test::fileBytes(out);
    // The file is UTF-16 and ends with a zero character. fromUtf16() below gets no length and
    // reads up to that character, so this has to be asserted before the conversion.
    ASSERT_TRUE(bytes.endsWith(QByteArray("\0\0", 2)));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"\"\t"))); // the entry without a name first
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"Urlaub Ärmelkanal 0.mp4\"\t\"D:\\Filme\\2013\\\"")));
    // The folder "fehlt" does not exist, and the export does not create it. sampleProject() writes
    // the same Filme.zkat once more.
    EXPECT_EQ(zkat({"export-csv", sampleProject(), path("fehlt/liste.csv")}).exitCode, 1);
}

TEST_F(Zkat, SearchGivesTheDialogsRows)
{
    const QString project = sampleProject();
    const Result found = zkat({"search", project, "--persons", "otto", "--format", "json"});
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(found.out).array().size(), 2);
    // The hits and the inverted hits add up to the project's three entries: 2 and 1.
    const Result inverted = zkat({"search", project, "--persons", "otto", "--invert", "--format", "json"});
    EXPECT_EQ(QJsonDocument::fromJson(inverted.out).array().size(), 1);
    // From and to name the same day, and both entries of 2013-07-01 are still found, so both ends
    // of the range count.
    const Result dated = zkat({"search", project, "--from", "01.07.2013", "--to", "01.07.2013", "--origin", "1", "--format", "json"});
    EXPECT_EQ(QJsonDocument::fromJson(dated.out).array().size(), 2);
    EXPECT_EQ(zkat({"search", project, "--origin", "5"}).exitCode, 2);
}

// Cleaning up from a script: the search options pick the entries, a change is saved, nothing
// replaced leaves the file as it was.
TEST_F(Zkat, ReplaceInTheEntriesASearchFinds)
{
    const QString project = sampleProject();
    // Each call runs dump anew, so the checks see the file as saved last and not an older state.
    const auto entries = [&] { return QJsonDocument::fromJson(zkat({"dump", project}).out).object()["entries"].toArray(); };
    // 2882343476 is 0xABCD1234, the serial of fullEntry(0). --filename narrows the search to that
    // entry, hence 1 of 1; the new value is taken as 5, the number before the text in brackets.
    const Result moved = zkat({"replace", project, "--area", "seriennummer", "2882343476", "5 (Laufwerk: neu)",
                               "--filename", "Ärmelkanal 0"});
    ASSERT_EQ(moved.exitCode, 0) << moved.err.toStdString();
    EXPECT_EQ(moved.out, QByteArray("1 von 1 Eintrag geändert.\n"));
    // Index 2 is fullEntry(0), adopted last; the serial at index 0, higher by one than the
    // replaced one, must stay.
    EXPECT_EQ(entries()[2].toObject()["volumeSerial"].toInteger(), 5);
    EXPECT_EQ(entries()[0].toObject()["volumeSerial"].toInteger(), 2882343477);

    const Result renamed = zkat({"replace", project, "--area", "Beschreibung", "FÄHRE", "Schiff"});
    // Without a search option all three entries are looked at; the default one has no description
    // to change.
    EXPECT_EQ(renamed.out, QByteArray("2 von 3 Einträgen geändert.\n"));
    EXPECT_EQ(entries()[0].toObject()["description"].toString(), QStringLiteral("Schiff nach Dover, €-Preise"));

    const QByteArray before = test::fileBytes(project);
    const Result none = zkat({"replace", project, "--area", "orte", "Paris", "Rom"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(none.out.startsWith("Es wurde nichts ersetzt"));
    EXPECT_EQ(test::fileBytes(project), before);
    EXPECT_EQ(zkat({"replace", project, "--area", "datum", "a", "b"}).exitCode, 2);

    // A new serial without a number, or beyond 32 bits, is refused and nothing is written.
    for (const char* to : {"abc", "", "-5", "4294967296"}) {
        // 4294967296 is 2^32, one more than the largest serial. The entry at index 2 does hold the
        // serial 5 by now, so the refusal does not come from a lack of matches.
        const Result refused = zkat({"replace", project, "--area", "seriennummer", "5", to});
        EXPECT_EQ(refused.exitCode, 2) << to;
        EXPECT_TRUE(refused.err.startsWith(QStringLiteral("zkat: Die "))) << refused.err.toStdString();
    }
    EXPECT_EQ(test::fileBytes(project), before);
}

// GPX files and the map page of a project: one file per entry with a track, the colour by its
// German or English name, the page with the track's points; wrong calls get a clear answer.
TEST_F(Zkat, GpxAndMapOfTheTrackedEntries)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    auto tracked = test::fullEntry(0);
    tracked->fileName = QStringLiteral("Küste & Meer.mov");
    tracked->geoData.values.clear();
    // Four points from 50.950 N, 1.850 W to 50.953 N, 1.853 W; the map check looks for the first
    // two, the GPX check for the last.
    for (int p = 0; p < 4; ++p)
        tracked->geoData.values.push_back({QString(), CMetadaten::geoTagNames(),
                                           {QStringLiteral("50.95%1 N").arg(p), QStringLiteral(" 1.85%1 W").arg(p),
                                            QStringLiteral(" 20 m"), QStringLiteral(" 0 "), QStringLiteral(" "),
                                            QStringLiteral(" 2013-07-02T15:00:0%1Z").arg(p)}});
    doc.adoptEntry(std::move(tracked));
    auto without = test::fullEntry(1);
    without->geoData.values.clear();
    doc.adoptEntry(std::move(without));
    const QString project = path("Spur.zkat");
    ASSERT_TRUE(ProjectFile::save(doc, project));

    // Neither GPX nor GPX/neu exists yet; the command has to create both.
    const QString out = path("GPX/neu");
    const Result gpx = zkat({"gpx", project, out, "--color", "dunkelgrün", "--suffix", "x"});
    ASSERT_EQ(gpx.exitCode, 0) << gpx.err.toStdString();
    EXPECT_EQ(gpx.out, QByteArray("1 GPX-Datei geschrieben.\n"));
    // The suffix joins the name with an underscore. In the file name the & stays as it is; inside
    // the XML it must be escaped.
    const QByteArray file = test::fileBytes(out + QStringLiteral("/Küste & Meer_x.gpx"));
    EXPECT_EQ(file.count("<trkpt "), 4);
    // West turns into a minus sign: 1.853 W becomes -1.853.
    EXPECT_TRUE(file.contains("<trkpt lat=\"50.953\" lon=\"-1.853\">"));
    EXPECT_TRUE(file.contains("<name>Küste &amp; Meer_x.gpx</name>"));
    EXPECT_TRUE(file.contains("<gpxx:DisplayColor>DarkGreen</gpxx:DisplayColor>"));
    EXPECT_EQ(zkat({"gpx", project, out, "--color", "lila"}).exitCode, 2);

    const Result map = zkat({"map", project, path("karte.html")});
    ASSERT_EQ(map.exitCode, 0) << map.err.toStdString();
    const QByteArray page = test::fileBytes(path("karte.html"));
    // The stored longitude starts with a space, which stays behind the minus sign; JavaScript
    // reads "- 1.850" as a negative number all the same.
    EXPECT_TRUE(page.contains("[50.950,- 1.850],\r\n[50.951,- 1.851],"));
    EXPECT_TRUE(page.contains("leaflet.js"));
    // Without a track the page says so, and the command fails.
    const Result empty = zkat({"map", project, path("leer.html"), "--entry", "Urlaub Ärmelkanal 1.mp4"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.err.contains(QStringLiteral("hat keine Geodaten"))) << empty.err.toStdString();
    // The page is still written, so a browser shows the reason, while status 1 tells a script.
    EXPECT_TRUE(test::fileBytes(path("leer.html")).contains("Keine Geodaten vorhanden"));
    EXPECT_EQ(zkat({"map", project, path("x.html"), "--entry", "fehlt.mp4"}).exitCode, 1);
}

TEST_F(Zkat, VersionAndHelp)
{
    // The version macro is joined to the literals at compile time, so the expected text follows
    // the version the test is built with.
    EXPECT_EQ(zkat({"--version"}).out, QByteArray("zkat " ZELKORA_VERSION "\n"));
    const Result help = zkat({"help", "gpx"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Aufruf: zkat gpx PROJEKT AUSGABEORDNER [--color NAME] [--suffix TEXT]\n"));
    EXPECT_EQ(zkat({"help", "gibtsnicht"}).exitCode, 2);
    EXPECT_TRUE(zkat({"--help"}).out.contains("  replace PROJEKT --area"));
    // Every option a command names is explained in its help.
    const QStringList names{"new", "list", "dump", "restore", "add", "refresh", "info", "check", "drives",
                            "export-csv", "metadata", "thumbnails", "search", "replace", "gpx", "map", "storyboard", "sheet"};
    for (const QString& name : names) {
        const QString text = QString::fromUtf8(zkat({"help", name}).out);
        // Splits the help into the call and the list of options. Without such a list split is
        // negative and the whole text counts as the call; any option found in it then fails the
        // check below.
        const qsizetype split = text.indexOf(QStringLiteral("\nOptionen:\n"));
        const QString synopsis = split < 0 ? text : text.left(split);
        QStringList named;
        static const QRegularExpression option(QStringLiteral("--[a-z0-9-]+"));
        for (auto it = option.globalMatch(synopsis); it.hasNext();) {
            const QString o = it.next().captured(0);
            if (!named.contains(o))
                named << o;
        }
        // The option must start a line of the list, after two blanks, and be followed by a blank,
        // so a longer option with the same beginning does not count.
        for (const QString& o : named)
            EXPECT_TRUE(split >= 0 && text.mid(split).contains(QStringLiteral("\n  ") + o + QLatin1Char(' ')))
                << name.toStdString() << " " << o.toStdString();
    }
    // "zkat BEFEHL --help" and "-h" are "zkat help BEFEHL", for every command.
    for (const char* command : {"gpx", "add", "list", "replace", "thumbnails"}) {
        for (const char* flag : {"--help", "-h"}) {
            const Result asked = zkat({command, flag});
            EXPECT_EQ(asked.exitCode, 0) << command << flag;
            // The reference is the output of help itself, so a changed help text does not break
            // this check.
            EXPECT_EQ(asked.out, zkat({"help", command}).out) << command << flag;
        }
    }
}

// Numbers outside a field's range must be refused, not cut: 4294967297 is 2^32 + 1 and would
// become 1 in 32 bits, and 1099511627776 is 2^40 and would become 0.
TEST_F(Zkat, RestoreRefusesNumbersItCannotKeep)
{
    struct Case
    {
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {R"({"scenes":[{"begin":1e300}]})",
         "Das Feld „scenes[0].begin“ hat den Wert 1e+300; erlaubt sind ganze Zahlen von -2147483648 bis 2147483647."},
        {R"({"scenes":[{"begin":1,"end":4294967297}]})",
         "Das Feld „scenes[0].end“ hat den Wert 4294967297; erlaubt sind ganze Zahlen von -2147483648 bis 2147483647."},
        {R"({"mediaInfo":{"width":1099511627776}})",
         "Das Feld „mediaInfo.width“ hat den Wert 1099511627776; erlaubt sind ganze Zahlen von -2147483648 bis 2147483647."},
        {R"({"mediaInfo":{"fileSize":1e30}})",
         "Das Feld „mediaInfo.fileSize“ hat den Wert 1e+30; erlaubt sind ganze Zahlen von -9223372036854775808 bis 9223372036854775807."},
        {R"({"origin":1.7})", "Das Feld „origin“ hat den Wert 1.7; erlaubt sind ganze Zahlen von 0 bis 255."},
        {R"({"volumeSerial":-1})", "Das Feld „volumeSerial“ hat den Wert -1; erlaubt sind ganze Zahlen von 0 bis 4294967295."},
        {R"({"scenes":["Abfahrt"]})", "Das Feld „scenes[0]“ hat einen falschen Typ."},
        {R"({"date":{"status":"gültig"}})", "Das Feld „date.status“ hat einen falschen Typ."},
    };
    const QString project = path("neu.zkat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A good entry stands in front, so the message has to count from one and say "Eintrag 2".
        const QByteArray json = QByteArray(R"({"entries":[{"fileName":"a.mp4"},)") + c.entry + "]}";
        const Result r = zkat({"restore", "-", project}, json);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, QStringLiteral("zkat: Eintrag 2: ") + QString::fromUtf8(c.message) + '\n');
        // The cases share one target name that does not exist beforehand, so a file left by any
        // refused restore shows here.
        EXPECT_FALSE(QFile::exists(project));
    }
    // The extremes themselves are kept exactly.
    const Result ok = zkat({"restore", "-", project},
                           R"({"entries":[{"volumeSerial":4294967295,"mediaInfo":{"fileSize":9223372036854775807},
                               "scenes":[{"begin":-2147483648,"end":2147483647}]}]})");
    ASSERT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    const QJsonObject e = QJsonDocument::fromJson(zkat({"dump", project}).out).object()["entries"][0].toObject();
    EXPECT_EQ(e["volumeSerial"].toInteger(), 4294967295LL);
    // 2^63 - 1 has no exact double, so it comes back only if both restore and dump keep such
    // integers out of floating point.
    EXPECT_EQ(e["mediaInfo"]["fileSize"].toInteger(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(e["scenes"][0]["begin"].toInteger(), -2147483648LL);
}

// Each wrong call or unreadable input gets its own German answer, with status 2 for a wrong call.
TEST_F(Zkat, BadInputGetsAClearAnswer)
{
    const QString project = sampleProject();
    // Valid JSON, but a list where an object is expected, so it gets past the syntax check and
    // must fail at the next step.
    writeBytes(path("liste.json"), "[1, 2]");
    struct Case
    {
        QStringList args;
        QByteArray input;
        int status;
        QString message;
    };
    // In the syntax case the stray {} begins at the 36th character, counted from one: the entry
    // before it ends at 34 and a blank stands at 35. The case with "" gives restore an empty
    // standard input.
    const Case cases[] = {
        {{"dump", "/dev/zero"}, {}, 1,
         "„/dev/zero“ ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe oder ein Socket) und wird nicht gelesen."},
        {{"list", dir.path()}, {}, 1, QStringLiteral("„%1“ ist ein Ordner, keine Datei.").arg(dir.path())},
        {{"dump", path("fehlt.zkat")}, {}, 1,
         QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden.\nDie Datei oder der Ordner wurde nicht gefunden.")
             .arg(path("fehlt.zkat"))},
        {{"restore", path("liste.json"), path("x.zkat")}, {}, 1,
         "Die JSON-Daten müssen ein Objekt mit der Liste „entries“ sein (wie „zkat dump“ es schreibt)."},
        {{"restore", "-", path("x.zkat")}, "", 1, "Die JSON-Eingabe ist leer."},
        {{"restore", "-", path("x.zkat")}, R"({"entries": [{"fileName": "a.mp4"} {}]})", 1,
         "Kein gültiges JSON bei Zeichen 36: zwischen zwei Werten fehlt „,“."},
        {{"restore", "-", path("x.zkat")}, R"({"listVersion": 4})", 1, "Die Liste „entries“ fehlt."},
        {{"search", project, "--from", "31.02.2020"}, {}, 2,
         "--from: „31.02.2020“ ist kein gültiges Datum (TT.MM.JJJJ, z. B. 24.12.2013)."},
        {{"search", project, "--to", "1.1.1"}, {}, 2,
         "--to: „1.1.1“ ist kein gültiges Datum (TT.MM.JJJJ, z. B. 24.12.2013)."},
        {{"export-csv", project, path("a.csv"), "--separator", ""}, {}, 2,
         "--separator: genau ein Zeichen oder „tab“ angeben, nicht „“."},
        {{"export-csv", project, path("a.csv"), "--enclose", "abc"}, {}, 2, "--enclose: „abc“ ist mehr als ein Zeichen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result r = zkat(c.args, c.input);
        EXPECT_EQ(r.exitCode, c.status);
        // Compared whole, so nothing else may appear on standard error; standard output must stay
        // empty for whatever reads it.
        EXPECT_EQ(r.err, QStringLiteral("zkat: ") + c.message + '\n');
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(path("x.zkat")));
    EXPECT_FALSE(QFile::exists(path("a.csv")));

    // Output that cannot be written is a failure.
    for (const char* command : {"list", "dump"}) {
        // Writing to /dev/full fails as on a full disk. zkat() collects the output itself, so this
        // case needs a process of its own.
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(ZKAT_BINARY), {command, project});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 1) << command;
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
                  QStringLiteral("zkat: Die Ausgabe kann nicht geschrieben werden: Auf dem Datenträger ist nicht "
                                 "genug Platz.\n"));
    }

    // Without a command the usage belongs on standard error.
    const Result bare = zkat({});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_TRUE(bare.out.isEmpty());
    EXPECT_TRUE(bare.err.startsWith(QStringLiteral("Aufruf: zkat")));
}

TEST_F(Zkat, AddOnAFullDiskFailsAndKeepsTheProject)
{
    test::SmallTmpfs fs(256 * 1024);
    if (!fs.ok())
        GTEST_SKIP() << fs.skipReason().toStdString();
    const QString project = fs.path(QStringLiteral("p.zkat"));
    ASSERT_EQ(zkat({"add", project, QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), "--no-media-info"}).exitCode, 0);
    QByteArray before = test::fileBytes(project);
    // Filled only after the first add has succeeded, so that there is an older project which the
    // failing save could damage.
    fs.fill();
    const Result add = zkat({"add", project, QStringLiteral(ZELKORA_MEDIA_DIR "/film.mkv"), "--no-media-info"});
    EXPECT_EQ(add.exitCode, 1);
    // The count of added entries may appear only after a successful save, otherwise a reader would
    // take the run for done.
    EXPECT_TRUE(add.out.isEmpty());
    EXPECT_TRUE(add.err.endsWith(QStringLiteral("Auf dem Datenträger ist nicht genug Platz.\n"))) << add.err.toStdString();
    // The old bytes must survive, which rules out writing over the project in place.
    EXPECT_EQ(test::fileBytes(project), before);

    const Result restore = zkat({"restore", "-", project}, R"({"entries":[]})");
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_EQ(test::fileBytes(project), before);
}

// A string-list count of 2^31 followed by 20 MB: refused as damaged, also where memory is
// short, instead of an abort.
TEST_F(Zkat, ALyingCountIsDamageNotACrash)
{
    if (!kAddressSpaceLimitWorks)
        GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
    CZelkoraDoc doc;
    doc.setDriveSource({});
    doc.adoptEntry(test::fullEntry(0));
    const QByteArray bytes = ProjectFile::write(doc);
    // The tag-name list of the camera data: count 2, then "Blende".
    const QByteArray list = QByteArray("\x02\x00\xFF\xFE\xFF\x06", 6) + QByteArray("B\0l\0e\0n\0d\0e\0", 12);
    const qsizetype at = bytes.indexOf(list);
    // Without a hit the damage could not be put in its place, so the test stops here.
    ASSERT_GT(at, 0);
    const QString p = path("lügt.zkat");
    // Everything from the list onwards gives way to a count of 0x80000000 and 20 MB of zeros, so
    // there is data after the count, yet far too little for 2^31 strings.
    writeBytes(p, bytes.left(at) + QByteArray("\xFF\xFF\x00\x00\x00\x80", 6) + QByteArray(20 << 20, '\0'));
    for (const char* command : {"list", "dump"}) {
        SCOPED_TRACE(command);
        // Under 400 MB, reserving room for 2^31 strings is bound to fail; a program that tried it
        // and aborted would show a status above 128 instead of 1.
        const Result r = zkat({command, p}, {}, 400LL << 20);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("beschädigt oder kein Zelkora-Projekt"))) << r.err.toStdString();
    }
}

// dump and restore hold about one entry of their input at a time: a 100 MB project dumps, and
// a 100 MB dump restores, within a 160 MB address space (zkat alone needs about 80 MB).
TEST_F(Zkat, DumpAndRestoreStreamLargeInputs)
{
    if (!kAddressSpaceLimitWorks)
        GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
    const qint64 limit = 160LL << 20;
    {
        // In a block of its own, so the test process gives the document's memory back before zkat
        // runs.
        CZelkoraDoc doc;
        doc.setDriveSource({});
        // 50 texts of 2^20 characters, two bytes each, make 100 MB in the file, more than the 80
        // MB or so left under the limit.
        for (int i = 0; i < 50; ++i) {
            auto e = std::make_unique<CListData>();
            e->fileName = QStringLiteral("film%1.mp4").arg(i);
            e->description = QString(1 << 20, QLatin1Char('a' + i % 26)); // 2 MB in the file
            doc.adoptEntry(std::move(e));
        }
        ASSERT_TRUE(ProjectFile::save(doc, path("gross.zkat")));
    }
    const Result dump = zkat({"dump", path("gross.zkat")}, {}, limit);
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(dump.out).object()["entries"].toArray().size(), 50);

    // The same entries, far apart: the input is 100 MB, the document small.
    QByteArray json = R"({"listVersion": 4, "entries": [)";
    // 2^20 blanks stand before each entry: 100 times that makes 100 MB of input with hardly any
    // content. Only the first entry goes without a comma.
    for (int i = 0; i < 100; ++i)
        json += (i ? "," : "") + QByteArray(1 << 20, ' ') + R"({"fileName": "f.mp4"})";
    json += "]}";
    writeBytes(path("weit.json"), json);
    json.clear();
    const Result restore = zkat({"restore", path("weit.json"), path("weit.zkat")}, {}, limit);
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(zkat({"dump", path("weit.zkat")}).out).object()["entries"].toArray().size(), 100);
}

// Every item that add leaves out or cannot read is named on standard error; names that are not
// UTF-8 are taken and read like any other. Root reads everything, so the walk runs as "nobody".
TEST_F(Zkat, AddNamesWhatItLeavesOutAndTakesEveryName)
{
    // Permission bits do not stop root, so the locked file and folder would be readable. As root
    // the test therefore starts zkat through setpriv with user and group 65534; otherwise runner
    // stays empty and zkat is started directly.
    QStringList runner;
    if (::geteuid() == 0) {
        if (!QFile::exists(QStringLiteral("/usr/bin/setpriv")))
            GTEST_SKIP() << "setpriv is needed to run as an unprivileged user";
        runner = {"--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    const QString tree = path("Filme");
    ASSERT_TRUE(QDir().mkpath(tree + "/Gesperrt"));
    // Six copies of one clip: three mp4 files in the open, two mkv files of a type not asked for,
    // and one in the folder about to be locked.
    for (const char* name : {"ok.mp4", "geheim.mp4", "roh.mp4", "eins.mkv", "zwei.mkv", "Gesperrt/x.mp4"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), tree + '/' + name));
    // The byte ff never occurs in UTF-8, so this path is built and used as bytes, and the system's
    // rename() takes it unchanged. The modes set afterwards let the other user enter the tree and
    // write the project there, and lock one folder and one file.
    const QByteArray raw = QFile::encodeName(tree) + "/b\xff.mp4";
    ASSERT_EQ(::rename(QFile::encodeName(tree + "/roh.mp4").constData(), raw.constData()), 0);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    ::chmod(QFile::encodeName(tree).constData(), 0777);
    ::chmod(QFile::encodeName(tree + "/Gesperrt").constData(), 0);
    ::chmod(QFile::encodeName(tree + "/geheim.mp4").constData(), 0);

    const QString project = tree + "/p.zkat";
    QProcess p;
    const QStringList args{"add", project, tree, "--types", "mp4"};
    if (runner.isEmpty())
        p.start(QStringLiteral(ZKAT_BINARY), args);
    else
        p.start(QStringLiteral("/usr/bin/setpriv"), runner + QStringList{QStringLiteral(ZKAT_BINARY)} + args);
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Once the output is read, the locked folder gets its rights back, so the temporary tree can
    // be removed at the end.
    const QString err = QString::fromUtf8(p.readAllStandardError());
    ::chmod(QFile::encodeName(tree + "/Gesperrt").constData(), 0755);
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    // These are ok.mp4, the unreadable geheim.mp4 and the renamed file. What was left out does not
    // count as a failure, so the status is 0.
    EXPECT_EQ(out, QStringLiteral("3 Einträge hinzugefügt, 3 im Projekt.\n"));
    // The order of the messages is part of the check. Only the two mkv files count as left out by
    // type; Gesperrt/x.mp4 lies in a folder that could not be read.
    EXPECT_EQ(err.split('\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("zkat: „%1/geheim.mp4“ kann nicht gelesen werden: Zugriff verweigert. Der "
                                          "Eintrag bleibt ohne technische Eigenschaften.").arg(tree),
                           QStringLiteral("zkat: Der Ordner „%1/Gesperrt/“ kann nicht gelesen werden: Zugriff verweigert.").arg(tree),
                           QStringLiteral("zkat: 2 Dateien wurden ausgelassen, weil ihr Typ nicht angehakt ist "
                                          "(--types oder die Dateitypen der Einstellungen).")}));

    CZelkoraDoc doc;
    doc.setDriveSource({});
    ASSERT_TRUE(ProjectFile::open(doc, project));
    ASSERT_EQ(doc.allEntries.size(), 3u);
    const CListData* rawEntry = nullptr;
    for (const auto& e : doc.allEntries) {
        // Compared as bytes: encode() must turn the stored name back into exactly the path on
        // disk.
        if (LocalPath::encode(e->fullPath()) == raw)
            rawEntry = e.get();
    }
    ASSERT_NE(rawEntry, nullptr);
    ASSERT_TRUE(rawEntry->mediaInfo);
    EXPECT_EQ(rawEntry->mediaInfo->duration, 2000);
    EXPECT_EQ(rawEntry->mediaInfo->fileExtension, QStringLiteral("mp4"));
    EXPECT_EQ(rawEntry->mediaInfo->mediaFileName, LocalPath::decode("b\xff"));
    EXPECT_EQ(zkat({"check", project}).exitCode, 0);
    ::unlink(raw.constData()); // Qt cannot see the name to remove it
}

// A name that is not UTF-8 survives a dump passed through a standard JSON tool (Python's json
// module, like jq, turns the readable form's escapes into U+FFFD): the restored entry still
// finds its file. A name that only has U+FFFD left is warned about.
TEST_F(Zkat, RawNamesSurviveStandardJsonTools)
{
    // Both the folder and the file get a byte that is not valid UTF-8 there, so the directory and
    // the file name of the entry are both put to the test.
    const QByteArray folder = QFile::encodeName(path("roh")) + "/Ordner\xe4";
    ASSERT_EQ(::mkdir(QFile::encodeName(path("roh")).constData(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray file = folder + "/Film\xff.mp4";
    // Qt cannot open such a name: the copy is written through the system's own calls.
    QFile source(QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray clip = source.readAll();
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, clip.constData(), size_t(clip.size())), clip.size());
    ::close(fd);
    const QString project = path("roh.zkat");
    // Arguments cannot carry such names either: the walk of the folder above finds it.
    ASSERT_EQ(zkat({"add", project, path("roh"), "--types", "mp4", "--no-media-info"}).exitCode, 0);
    ASSERT_EQ(zkat({"check", project}).exitCode, 0);

    const QByteArray dump = zkat({"dump", project}).out;
    QProcess python;
    // Like jq: every string is taken as Unicode text, a lone surrogate becomes U+FFFD.
    const char* script = "import json,sys\n"
                         "def text(o):\n"
                         "    if isinstance(o, str): return o.encode('utf-16', 'surrogatepass').decode('utf-16', 'replace')\n"
                         "    if isinstance(o, list): return [text(v) for v in o]\n"
                         "    if isinstance(o, dict): return {k: text(v) for k, v in o.items()}\n"
                         "    return o\n"
                         "json.dump(text(json.load(sys.stdin)), sys.stdout)\n";
    python.start(QStringLiteral("/usr/bin/python3"), {"-c", script});
    python.write(dump);
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(30000));
    const QByteArray passed = python.readAllStandardOutput();
    ASSERT_FALSE(passed.isEmpty());
    // Makes sure that the script did damage the readable names; without that the restore below
    // would pass without testing anything.
    ASSERT_TRUE(passed.contains("\\ufffd")) << passed.toStdString(); // the readable form lost its bytes
    const QString again = path("wieder.zkat");
    const Result restored = zkat({"restore", "-", again}, passed);
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    // The names are taken from the byte fields beside them, so there is nothing to warn about.
    EXPECT_EQ(restored.err, QString());
    EXPECT_EQ(zkat({"check", again}).exitCode, 0);

    // Without the bytes beside it the name is lost, and restore says so.
    QJsonDocument doc = QJsonDocument::fromJson(passed);
    QJsonObject root = doc.object();
    QJsonArray entries = root["entries"].toArray();
    QJsonObject entry = entries[0].toObject();
    // With both byte fields gone only the replaced characters are left. Restore still succeeds,
    // with a warning, but check no longer finds the file.
    entry.remove(QStringLiteral("fileNameBytes"));
    entry.remove(QStringLiteral("directoryBytes"));
    entries[0] = entry;
    root["entries"] = entries;
    const Result lossy = zkat({"restore", "-", path("verloren.zkat")}, QJsonDocument(root).toJson());
    EXPECT_EQ(lossy.exitCode, 0);
    EXPECT_TRUE(lossy.err.contains(QStringLiteral("U+FFFD"))) << lossy.err.toStdString();
    EXPECT_EQ(zkat({"check", path("verloren.zkat")}).exitCode, 1);
    ::unlink(file.constData());
    ::rmdir(folder.constData());
}

// One mistyped path among three: the others are added and saved, the missing one is named,
// and the run ends with status 1.
TEST_F(Zkat, AddTakesTheRestWhenAPathIsMissing)
{
    const QString p = path("teil.zkat");
    const Result r = zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), path("vertippt.mp4"),
                           QStringLiteral(ZELKORA_MEDIA_DIR "/lang.mp4"), "--no-media-info"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("zkat: „%1“ gibt es nicht.\n").arg(path("vertippt.mp4")));
    // The two files that exist are saved even though the status is 1, so this status alone does
    // not mean that the project is unchanged.
    EXPECT_EQ(r.out, QByteArray("2 Einträge hinzugefügt, 2 im Projekt.\n"));
    EXPECT_EQ(QJsonDocument::fromJson(zkat({"dump", p}).out).object()["entries"].toArray().size(), 2);
    // With nothing to add, no project file may appear.
    EXPECT_EQ(zkat({"add", path("nichts.zkat"), path("vertippt.mp4")}).exitCode, 1);
    EXPECT_FALSE(QFile::exists(path("nichts.zkat")));
}

// zkat metadata reads with ExifTool on every core, saves like add, and a second read replaces
// what the first stored.
TEST_F(Zkat, MetadataReadsGeoAndCameraDataAndSaves)
{
    if (QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    const QString p = path("meta.zkat");
    ASSERT_EQ(zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/Spur Küste.mov"),
                    QStringLiteral(ZELKORA_MEDIA_DIR "/kamera.mp4"), QStringLiteral(ZELKORA_MEDIA_DIR "/Urlaub-DVD"),
                    "--types", "MOV,MP4,DVD", "--no-media-info"})
                  .exitCode,
              0);
    const QByteArray before = test::fileBytes(p);
    // Exactly one of the two kinds must be given, and at least one job. None of the three refused
    // calls may touch the project.
    EXPECT_EQ(zkat({"metadata", p}).exitCode, 2);
    EXPECT_EQ(zkat({"metadata", p, "--geo", "--camera"}).exitCode, 2);
    EXPECT_EQ(zkat({"metadata", p, "--geo", "--jobs", "0"}).exitCode, 2);
    EXPECT_EQ(test::fileBytes(p), before);

    // One job, then two. The first round stores the track of the .mov file; the second reads the
    // same data and changes nothing, hence 1 and then 0 entries. The DVD is not among the files
    // read, so three entries give 2 of 2.
    for (const char* jobs : {"1", "2"}) {
        const Result geo = zkat({"metadata", p, "--geo", "--jobs", jobs});
        EXPECT_EQ(geo.exitCode, 0) << geo.err.toStdString();
        EXPECT_EQ(geo.out, "2 von 2 Dateien gelesen, " + QByteArray(jobs[0] == '1' ? "1 Eintrag" : "0 Einträge") + " geändert.\n");
    }
    ASSERT_EQ(zkat({"metadata", p, "--camera"}).exitCode, 0);
    const QJsonArray entries = QJsonDocument::fromJson(zkat({"dump", p}).out).object()["entries"].toArray();
    ASSERT_EQ(entries.size(), 3);
    for (const QJsonValue& v : entries) {
        const QJsonObject e = v.toObject();
        const QString name = e["fileName"].toString();
        if (name == QStringLiteral("Spur Küste.mov"))
            EXPECT_EQ(e["geoData"].toArray().size(), 3);
        else
            EXPECT_EQ(e["geoData"].toArray().size(), 0) << name.toStdString();
        // Holds both ways: a named file must have camera data, the nameless DVD entry must have
        // none.
        EXPECT_EQ(e["cameraData"].toArray().isEmpty(), name.isEmpty()) << name.toStdString(); // the DVD is left out
    }

    // A file ExifTool cannot read is named and the run fails, though the others are stored.
    const QString gone = path("weg.mp4");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/kamera.mp4"), gone));
    ASSERT_EQ(zkat({"add", p, gone, "--no-media-info"}).exitCode, 0);
    // Removed only after it was added, so the project names a file that is gone. That makes 3
    // files, of which 2 are read; their camera data equals what is stored already, so 0 entries
    // change.
    ASSERT_TRUE(QFile::remove(gone));
    const Result partly = zkat({"metadata", p, "--camera"});
    EXPECT_EQ(partly.exitCode, 1);
    EXPECT_TRUE(partly.err.contains(gone)) << partly.err.toStdString();
    EXPECT_EQ(partly.out, QByteArray("2 von 3 Dateien gelesen, 0 Einträge geändert.\n"));
}

// zkat thumbnails: a picture for every file that plays, at the size asked for, saved; a file
// that never plays keeps what it had.
TEST_F(Zkat, ThumbnailsOfAWholeProject)
{
    // Looked for at this fixed path only; with libvlc somewhere else the test is skipped too.
    if (!QFileInfo::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/libvlc.so.5")))
        GTEST_SKIP() << "libvlc5 is not installed";
    const QString p = path("bilder.zkat");
    ASSERT_EQ(zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/lang.mp4"), QStringLiteral(ZELKORA_MEDIA_DIR "/notiz.txt"),
                    "--types", "MP4,TXT", "--no-media-info"})
                  .exitCode,
              0);
    EXPECT_EQ(zkat({"thumbnails", p, "--size", "abc"}).exitCode, 2);
    const Result r = zkat({"thumbnails", p, "--size", "0.5"});
    // The text file never plays: it is named, and the run ends with status 1.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral(ZELKORA_MEDIA_DIR "/notiz.txt"))) << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray("1 Miniaturbild gebildet (40 x 22), 1 Eintrag ohne neues Bild.\n"));
    const QJsonArray entries = QJsonDocument::fromJson(zkat({"dump", p}).out).object()["entries"].toArray();
    for (const QJsonValue& v : entries) {
        const QJsonObject e = v.toObject();
        const QByteArray jpeg = QByteArray::fromBase64(e["thumbnailData"].toString().toLatin1());
        if (e["fileName"].toString() == QLatin1String("lang.mp4"))
            EXPECT_EQ(QImage::fromData(jpeg, "JPEG").size(), QSize(40, 22));
        else
            EXPECT_TRUE(jpeg.isEmpty());
    }
}

// A project another live program holds (here this test process) is not written; --force
// writes all the same; a lock of a process that has ended is taken over without a word, and
// zkat's own lock goes when it ends.
TEST_F(Zkat, WritingRespectsTheLockOfALiveProgram)
{
    const QString project = sampleProject();
    const QByteArray before = test::fileBytes(project);
    {
        // The lock lives as long as this object; its block ends before the check that the lock
        // file is gone.
        ProjectLock held;
        ASSERT_EQ(held.acquire(project), ProjectLock::Taken);
        const Result refused = zkat({"replace", project, "--area", "orte", "Calais", "Paris"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("„Filme.zkat“ wird seit "))) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("--force")));
        EXPECT_EQ(test::fileBytes(project), before);
        for (const QStringList& call : {QStringList{"refresh", project, "--no-media-info"},
                                        QStringList{"add", project, path("nichts.mp4")}})
            EXPECT_EQ(zkat(call).exitCode, 1) << call.join(' ').toStdString();

        // The holder is still alive here, so --force is all that sets this call apart from the
        // refused one.
        const Result forced = zkat({"replace", project, "--area", "orte", "Calais", "Paris", "--force"});
        EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
        EXPECT_NE(test::fileBytes(project), before);
        EXPECT_TRUE(QFile::exists(ProjectLock::lockPath(project))); // still the holder's
    }
    EXPECT_FALSE(QFile::exists(ProjectLock::lockPath(project)));

    // A lock left by a process that has ended.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted());
    // Read before the process ends, because processId() is 0 afterwards. waitForFinished() then
    // also collects the process, so the number no longer belongs to it.
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    ProjectLock::Holder dead = ProjectLock::thisProcess();
    // User and host stay those of this process, so the number of an ended process is what marks
    // the lock as left behind.
    dead.pid = pid;
    writeBytes(ProjectLock::lockPath(project),
               QStringLiteral(",%1,%2,01.01.2026 10:00:00,%3;").arg(dead.user, dead.host).arg(pid).toUtf8());
    const Result taken = zkat({"replace", project, "--area", "orte", "Paris", "Rom"});
    EXPECT_EQ(taken.exitCode, 0) << taken.err.toStdString();
    EXPECT_TRUE(taken.err.isEmpty());
    EXPECT_FALSE(QFile::exists(ProjectLock::lockPath(project)));
    const Result help = zkat({"replace", "--help"});
    EXPECT_TRUE(help.out.contains("--force")) << help.out.toStdString();
}

// zkat relocate and rescan on generated clips: proposals are shown and nothing is written
// without --apply / --add; with them the project changes and is saved.
TEST_F(Zkat, RelocateAndRescanEndToEnd)
{
    const QString p = path("p.zkat");
    QDir().mkpath(path("alt/Urlaub"));
    QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), path("alt/Urlaub/a.mp4"));
    QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/hundert.mp4"), path("alt/d.mp4"));
    // Added with media data, since the play time is needed later to recognise the renamed file.
    ASSERT_EQ(zkat({"add", p, path("alt"), "--types", "MP4"}).exitCode, 0);
    QDir().mkpath(path("neu"));
    // One file moves along with its folder and keeps its name, the other moves and is renamed, so
    // both kinds of match are tried: by name and size, and by size and play time.
    ASSERT_TRUE(QDir().rename(path("alt/Urlaub"), path("neu/Urlaub")));
    ASSERT_TRUE(QFile::rename(path("alt/d.mp4"), path("neu/umbenannt.mp4")));
    const QByteArray before = test::fileBytes(p);

    const Result shown = zkat({"relocate", p, path("neu"), "--types", "MP4", "--format", "csv"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains(
        QStringLiteral("\"%1\";\"%2\";\"gleicher Name und Größe\"").arg(path("alt/Urlaub/a.mp4"), path("neu/Urlaub/a.mp4")).toUtf8()))
        << shown.out.constData();
    EXPECT_TRUE(shown.out.contains(
        QStringLiteral("\"%1\";\"%2\";\"gleiche Größe und Spieldauer\"").arg(path("alt/d.mp4"), path("neu/umbenannt.mp4")).toUtf8()));
    EXPECT_TRUE(shown.err.contains(QStringLiteral("2 gefunden, 0 zur Wahl, 0 nicht gefunden. Mit --apply")));
    EXPECT_EQ(test::fileBytes(p), before);

    const Result applied = zkat({"relocate", p, path("neu"), "--types", "MP4", "--apply"});
    EXPECT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_TRUE(applied.err.contains(QStringLiteral("2 Einträge übernommen und gespeichert.")));
    // Passes only if both new paths were saved, as nothing is left at the old ones.
    EXPECT_EQ(zkat({"check", p}).exitCode, 0);

    // A new clip beside the moved ones.
    QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/lang.mp4"), path("neu/Urlaub/b.mp4"));
    const Result listed = zkat({"rescan", p, "--types", "MP4", "--format", "json"});
    EXPECT_EQ(listed.exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(listed.out).array();
    ASSERT_EQ(rows.size(), 1) << listed.out.constData();
    EXPECT_EQ(rows[0].toObject()["path"].toString(), path("neu/Urlaub/b.mp4"));
    EXPECT_FALSE(rows[0].toObject()["dvd"].toBool());
    EXPECT_EQ(zkat({"list", p}).out.count('\n'), 3); // the heading and two rows: nothing added yet
    const Result added = zkat({"rescan", p, "--types", "MP4", "--add"});
    EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
    const QJsonArray all = QJsonDocument::fromJson(zkat({"list", p, "--format", "json"}).out).array();
    ASSERT_EQ(all.size(), 3);
    for (const QJsonValue& row : all) {
        if (row.toObject()["fileName"].toString() == QLatin1String("b.mp4"))
            EXPECT_EQ(row.toObject()["durationMs"].toInteger(), 6000); // read as zkat add reads
    }
    // The folders of the catalogue's entries are now neu and neu/Urlaub, hence 2; b.mp4 has an
    // entry and is no longer new.
    EXPECT_EQ(zkat({"rescan", p, "--types", "MP4"}).err, QStringLiteral("zkat: 0 neue Dateien in 2 Ordnern gefunden.\n"));
}

// zkat duplicates: a copy on another folder and the same recording in HEVC; --content confirms
// the copy by its bytes.
TEST_F(Zkat, DuplicatesEndToEnd)
{
    const QString p = path("d.zkat");
    QDir().mkpath(path("eins"));
    QDir().mkpath(path("zwei"));
    // Five clips for two groups: clip.mp4 with its copy, and lang.mp4 with its HEVC version.
    // film.mkv belongs to neither and must not show up.
    QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), path("eins/clip.mp4"));
    QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), path("zwei/clip kopie.mp4"));
    QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/lang.mp4"), path("eins/lang.mp4"));
    QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/hevc.mp4"), path("zwei/lang hevc.mp4"));
    QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/film.mkv"), path("eins/film.mkv"));
    ASSERT_EQ(zkat({"add", p, path("eins"), path("zwei"), "--types", "MP4,MKV"}).exitCode, 0);
    const Result found = zkat({"duplicates", p, "--format", "json"});
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    // A list of groups, each with its kind and members.
    const QJsonArray groups = QJsonDocument::fromJson(found.out).array();
    ASSERT_EQ(groups.size(), 2) << found.out.constData();
    QStringList seen;
    for (const QJsonValue& g : groups) {
        const QJsonObject group = g.toObject();
        int kept = 0;
        for (const QJsonValue& m : group["members"].toArray()) {
            // One line for each member with group number, kind and name. Sorting makes the
            // comparison independent of the order of the members, while the group numbers stay
            // fixed.
            seen << QString::number(group["group"].toInt()) + QLatin1Char(' ') + group["kind"].toString() + QLatin1Char(' ')
                        + m.toObject()["fileName"].toString();
            kept += m.toObject()["keep"].toBool() ? 1 : 0;
            EXPECT_GT(m.toObject()["fileSize"].toInteger(), 0);
        }
        // One member of each group is to be kept; the others take up the wasted bytes, which must
        // therefore be above 0.
        EXPECT_EQ(kept, 1);
        EXPECT_GT(group["wastedBytes"].toInteger(), 0);
    }
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"1 reencoded lang hevc.mp4", "1 reencoded lang.mp4", "2 sameFile clip kopie.mp4",
                                 "2 sameFile clip.mp4"}))
        << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(found.err.startsWith(QStringLiteral("zkat: 2 Gruppen doppelter Videos, ")));
    const Result checked = zkat({"duplicates", p, "--content", "--format", "csv"});
    EXPECT_EQ(checked.exitCode, 0);
    // One row for each member of the copied pair; the re-encoded pair differs in its bytes and
    // gets no such mark.
    EXPECT_EQ(checked.out.count("\"gleicher Inhalt\""), 2) << checked.out.constData();
}

// Files other programs keep beside a project (an editor's swap file, backups, rsync's temporary
// names, another program's lock) survive every zkat command, reading and writing alike; a lock
// file that is not ours keeps writers out.
TEST_F(Zkat, ForeignFilesBesideAProjectSurviveEveryCommand)
{
    const QString p = sampleProject();
    QDir().mkpath(path("gpx"));
    const QStringList foreign{".Filme.zkat.bak", ".Filme.zkat.swp", ".Filme.zkat.q7x2kd", ".Filme.zkat.AbC123",
                              "Filme.zkat~", ".Filme.zkat.zelkora-tmp-X1"};
    // Each file holds its own name, so a changed, emptied or swapped file shows.
    for (const QString& name : foreign)
        writeBytes(dir.filePath(name), "fremd " + name.toUtf8());
    const QList<QStringList> calls{
        {"list", p},
        {"dump", p},
        {"check", p},
        {"search", p, "--places", "Calais"},
        {"duplicates", p},
        {"export-csv", p, path("liste.csv")},
        {"gpx", p, path("gpx")},
        {"relocate", p},
        {"rescan", p},
        {"replace", p, "--area", "orte", "Calais", "Paris"},
        {"refresh", p, "--no-media-info"},
        {"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), "--no-media-info"},
        {"thumbnails", p, "--jobs", "1"},
    };
    for (const QStringList& call : calls) {
        // The result is not checked, since a call may fail on a given machine, thumbnails without
        // libvlc for instance; only the foreign files count here.
        zkat(call);
        for (const QString& name : foreign)
            EXPECT_EQ(test::fileBytes(dir.filePath(name)), "fremd " + name.toUtf8())
                << name.toStdString() << " after zkat " << call.join(' ').toStdString();
    }
    // Another program's file under the lock's name: writers refuse and leave it as it is.
    writeBytes(ProjectLock::lockPath(p), "gesperrt von einem anderen Programm\n");
    const QByteArray before = test::fileBytes(p);
    // The calls above replaced Calais by Paris, so this one would find something to change if the
    // lock did not stop it.
    const Result refused = zkat({"replace", p, "--area", "orte", "Paris", "Rom"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("nicht von Zelkora"))) << refused.err.toStdString();
    EXPECT_EQ(test::fileBytes(p), before);
    EXPECT_EQ(test::fileBytes(ProjectLock::lockPath(p)), QByteArray("gesperrt von einem anderen Programm\n"));
}

// zkat add of a folder holding a DVD folder with DVD not among the types: the DVD folder is
// named as one, none of its IFO, BUP or VOB files becomes an entry; with DVD it is one entry.
TEST_F(Zkat, AddNamesADvdFolderItLeavesOut)
{
    const QString p = path("dvd.zkat");
    // IFO and VOB are asked for, yet the files of the DVD folder stay out; the one new entry is
    // the MOV file.
    const Result without = zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/Baum/Urlaub"), "--types", "MOV,IFO,VOB",
                                 "--no-media-info"});
    EXPECT_EQ(without.exitCode, 0) << without.err.toStdString();
    EXPECT_TRUE(without.err.contains(QStringLiteral("zkat: 1 DVD-Ordner wurde ausgelassen (Typ DVD nicht angehakt)."))) << without.err.toStdString();
    EXPECT_EQ(without.out, QByteArray("1 Eintrag hinzugefügt, 1 im Projekt.\n"));
    // The MOV file is already in the project, so the DVD folder is the only new entry and brings
    // the total to 2.
    const Result with = zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/Baum/Urlaub"), "--types", "MOV,DVD",
                              "--no-media-info"});
    EXPECT_EQ(with.exitCode, 0) << with.err.toStdString();
    EXPECT_FALSE(with.err.contains(QStringLiteral("DVD-Ordner")));
    EXPECT_EQ(with.out, QByteArray("1 Eintrag hinzugefügt, 2 im Projekt.\n"));
}

// zkat storyboard keeps the frames of every clip in the cache and passes over what is kept;
// zkat sheet writes a picture per clip from them, without writing the project.
TEST_F(Zkat, StoryboardsAndContactSheets)
{
    // The cache goes to the test's own folder: zkat inherits the environment, so the user's real
    // cache is left alone and the file count below is exact.
    const QString cache = path("cache");
    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    // Runs on each way out, including the return of a failed ASSERT, so later tests in this
    // process get the saved value.
    const auto restore = qScopeGuard([&before] { qputenv("XDG_CACHE_HOME", before); });
    const QString p = path("bildfolge.zkat");
    ASSERT_EQ(zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/sekunden.mp4"), QStringLiteral(ZELKORA_MEDIA_DIR "/notiz.txt"),
                    "--types", "MP4,TXT"})
                  .exitCode,
              0);
    QFile file(p);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept from before the first storyboard call, so the comparison at the end covers storyboard
    // and sheet alike.
    const QByteArray bytes = file.readAll();
    file.close();
    EXPECT_EQ(zkat({"storyboard", p, "--frames", "0"}).exitCode, 2);
    const Result made = zkat({"storyboard", p, "--frames", "6"});
    EXPECT_EQ(made.exitCode, 1); // the text file has no picture
    EXPECT_EQ(made.out, QByteArray("1 Bildfolge gebildet (je 6 Bilder), 0 schon vorhanden.\n"));
    EXPECT_TRUE(made.err.contains(QStringLiteral(ZELKORA_MEDIA_DIR "/notiz.txt"))) << made.err.toStdString();
    EXPECT_EQ(QDir(cache + QStringLiteral("/zelkora/bildfolgen")).entryList(QDir::Files).size(), 1);
    // 0 made and 1 kept: the cached frames serve a second call with the same number of frames.
    EXPECT_EQ(zkat({"storyboard", p, "--frames", "6"}).out, QByteArray("0 Bildfolgen gebildet (je 6 Bilder), 1 schon vorhanden.\n"));

    EXPECT_EQ(zkat({"sheet", p}).exitCode, 2); // no --out
    const Result sheet = zkat({"sheet", p, "--out", path("bogen"), "--columns", "3", "--frames", "6", "--png"});
    EXPECT_EQ(sheet.exitCode, 1);
    const QImage picture(path("bogen/sekunden.mp4.png"));
    ASSERT_FALSE(picture.isNull()) << sheet.err.toStdString();
    // 720 for the frames, 12 for the two gaps and 20 more make 752. Six frames in three columns
    // fill two rows, which does not change the width.
    EXPECT_EQ(picture.width(), 3 * 240 + 2 * 6 + 20); // three frames of 240 side by side
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}
