#include "EntryFixtures.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ArchiveWriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

struct Result
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

Result zkat(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZKAT_BINARY), args);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class Zkat : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // A project with two full entries and a default one, saved without looking at drives.
    QString sampleProject()
    {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        doc.adoptEntry(test::fullEntry(1));
        doc.adoptEntry(std::make_unique<CListData>());
        doc.adoptEntry(test::fullEntry(0));
        const QString p = path("Filme.zkat");
        EXPECT_TRUE(doc.saveDocument(p));
        return p;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Zkat, NewWritesAnEmptyProjectAndNeverOverwrites)
{
    const QString p = path("leer.zkat");
    EXPECT_EQ(zkat({"new", p}).exitCode, 0);
    EXPECT_EQ(readAll(p).toHex(), QByteArray("0400000000000000"));
    const Result again = zkat({"new", p});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("gibt es schon")));
}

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
    EXPECT_EQ(first.value("volumeSerial").toInteger(), 0xABCD1235LL);
    EXPECT_EQ(first.value("mediaInfo").toObject().value("fileSize").toInteger(), 5'000'000'001LL);
    EXPECT_EQ(first.value("geoData").toArray().size(), 3);
    EXPECT_TRUE(entries[1].toObject().value("mediaInfo").isNull());

    const QString jsonPath = path("dump.json");
    QFile f(jsonPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dump.out);
    f.close();
    const QString copy = path("Kopie.zkat");
    const Result restore = zkat({"restore", jsonPath, copy});
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    EXPECT_EQ(readAll(copy), readAll(project));
}

TEST_F(Zkat, DumpShowsOldEntryVersions)
{
    ArchiveWriter w;
    w.writeInt32(4);
    w.writeInt32(1);
    w.writeInt32(1); // entry version 1: no date, no media record, 8 obsolete bytes
    w.writeString(QStringLiteral("C:\\Alt\\"));
    w.writeString(QStringLiteral("alt.avi"));
    w.writeBytes("12345678", 8);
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
    EXPECT_EQ(e["type"].toString(), QStringLiteral("avi"));
}

TEST_F(Zkat, ListInEveryFormat)
{
    const QString project = sampleProject();
    const Result table = zkat({"list", project});
    ASSERT_EQ(table.exitCode, 0) << table.err.toStdString();
    const QStringList lines = QString::fromUtf8(table.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Dateiname")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Verhältnis")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Urlaub Ärmelkanal 0.mp4"))); // sorted by name
    EXPECT_TRUE(lines[2].contains(QStringLiteral("29,97")));

    const Result json = zkat({"list", project, "--format", "json", "--sort", "Dateiname:desc"});
    const QJsonArray rows = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject()["Dateiname"].toString(), QStringLiteral("Urlaub Ärmelkanal 1.mp4"));
    EXPECT_EQ(rows[0].toObject()["Spieldauer"].toString(), QStringLiteral("01:30:00"));
    EXPECT_EQ(rows[2].toObject()["Dateiname"].toString(), QString());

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
    f.write(QByteArray::fromHex("04000000050000000900"));
    f.close();
    for (const char* command : {"list", "dump"}) {
        const Result r = zkat({command, broken});
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_TRUE(r.err.contains(QStringLiteral("unerwartetes Dateiende"))) << r.err.toStdString();
    }
    EXPECT_EQ(zkat({"list", path("fehlt.zkat")}).exitCode, 1);
    EXPECT_EQ(zkat({"list", broken, "--sort", "Farbe"}).exitCode, 2);
    EXPECT_EQ(zkat({"gibtsnicht"}).exitCode, 2);

    const QString badJson = path("bad.json");
    QFile j(badJson);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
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
    const Result add = zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/Baum"),
                             QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), "--types", "mp4,mov,DVD"});
    ASSERT_EQ(add.exitCode, 0) << add.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(add.out).contains(QStringLiteral("5 Einträge hinzugefügt")));

    const QJsonArray rows =
        QJsonDocument::fromJson(zkat({"list", p, "--format", "json", "--sort", "Verzeichnis"}).out).array();
    ASSERT_EQ(rows.size(), 5);
    const QJsonObject dvd = rows[4].toObject();
    EXPECT_EQ(dvd["Typ"].toString(), QStringLiteral("DVD"));
    EXPECT_EQ(dvd["Dateiname"].toString(), QString());
    EXPECT_TRUE(dvd["Verzeichnis"].toString().endsWith(QStringLiteral("/Baum/Urlaub/VIDEO_TS/")));
    EXPECT_EQ(dvd["Höhe"].toString(), QStringLiteral("576"));
    for (const QJsonValue& row : rows) {
        EXPECT_EQ(row.toObject()["Spieldauer"].toString(), QStringLiteral("00:00:02"));
        EXPECT_FALSE(row.toObject()["Datum"].toString().isEmpty());
    }

    // Adding again appends; --no-media-info leaves the record out.
    ASSERT_EQ(zkat({"add", p, QStringLiteral(ZELKORA_MEDIA_DIR "/film.mkv"), "--no-media-info"}).exitCode, 0);
    const QJsonArray dump = QJsonDocument::fromJson(zkat({"dump", p}).out).object()["entries"].toArray();
    ASSERT_EQ(dump.size(), 6);
    EXPECT_TRUE(dump[5].toObject()["mediaInfo"].isNull());
    EXPECT_NE(dump[5].toObject()["date"].toObject()["value"].toDouble(), 0.0);

    EXPECT_EQ(zkat({"add", p, path("gibt-es-nicht")}).exitCode, 1);
}

TEST_F(Zkat, CheckReportsMissingFiles)
{
    const QString copy = path("kopie.mp4");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4"), copy));
    const QString p = path("Check.zkat");
    ASSERT_EQ(zkat({"add", p, copy, "--no-media-info"}).exitCode, 0);
    EXPECT_EQ(zkat({"check", p}).exitCode, 0);
    QFile::remove(copy);
    const Result r = zkat({"check", p});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("kopie.mp4")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 von 1 Dateien fehlen")));
}

TEST_F(Zkat, InfoAndDrives)
{
    const Result info = zkat({"info", QStringLiteral(ZELKORA_MEDIA_DIR "/Urlaub-DVD/VIDEO_TS"), "--title", "2", "--json"});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(info.out).object()["duration"].toInteger(), 3000);
    const Result plain = zkat({"info", QStringLiteral(ZELKORA_MEDIA_DIR "/clip.mp4")});
    EXPECT_TRUE(QString::fromUtf8(plain.out).startsWith(QStringLiteral("fileSize")));
    EXPECT_TRUE(QString::fromUtf8(plain.out).contains(QStringLiteral("25,00")));
    EXPECT_EQ(zkat({"info", path("fehlt.mp4")}).exitCode, 1);

    const Result drives = zkat({"drives", "--format", "csv"});
    ASSERT_EQ(drives.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(drives.out).startsWith(QStringLiteral("\"LW\";\"Volume - Typ\"")));
}

TEST_F(Zkat, ExportCsvWritesTheListSortedByName)
{
    const QString out = path("liste.csv");
    const Result r = zkat({"export-csv", sampleProject(), out, "--separator", "tab", "--no-heading"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray bytes = readAll(out);
    ASSERT_TRUE(bytes.endsWith(QByteArray("\0\0", 2)));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"\"\t"))); // the entry without a name first
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"Urlaub Ärmelkanal 0.mp4\"\t\"D:\\Filme\\2013\\\"")));
    EXPECT_EQ(zkat({"export-csv", sampleProject(), path("fehlt/liste.csv")}).exitCode, 1);
}

TEST_F(Zkat, SearchGivesTheDialogsRows)
{
    const QString project = sampleProject();
    const Result found = zkat({"search", project, "--persons", "otto", "--format", "json"});
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(found.out).array().size(), 2);
    const Result inverted = zkat({"search", project, "--persons", "otto", "--invert", "--format", "json"});
    EXPECT_EQ(QJsonDocument::fromJson(inverted.out).array().size(), 1);
    const Result dated = zkat({"search", project, "--from", "01.07.2013", "--to", "01.07.2013", "--origin", "1", "--format", "json"});
    EXPECT_EQ(QJsonDocument::fromJson(dated.out).array().size(), 2);
    EXPECT_EQ(zkat({"search", project, "--origin", "5"}).exitCode, 2);
}
