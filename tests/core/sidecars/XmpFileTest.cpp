/*
 * Checks the XMP sidecars from both ends. The first test turns an entry into a packet in memory,
 * saves it at the path the entry yields, and lets the external ExifTool program parse it, so a
 * mistake shared by writer and reader cannot hide. The same packet then goes back through the
 * reader and is compared with the entry. The second test covers an entry with almost nothing set,
 * then runs the export job twice on one folder, where the naming option decides whether a file is
 * in the way.
 */
#include "EntryFixtures.h"
#include "sidecars/SidecarExportJob.h"
#include "sidecars/XmpFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// Ampersand, quotes and angle brackets force XML escaping, and umlauts force correct UTF-8.
// Persons and places are lists separated by CR LF; the comma in "Dover, Kent" must not split that
// place.
std::unique_ptr<CListData> entryWithTrack(const QString& folder)
{
    auto e = test::fullEntry(2);
    e->directory = folder + QLatin1Char('/');
    e->fileName = QStringLiteral("Fähre & \"Möwen\".mp4");
    e->description = QStringLiteral("Überfahrt <nach> Dover & zurück");
    e->persons = QStringLiteral("Anna\r\nJürgen Groß");
    e->places = QStringLiteral("Calais\r\nDover, Kent");
    // Emptied first, so that the row below is the only position the writer can pick.
    e->geoData.values.clear();
    // Values match the tag names by position. The hemisphere letter carries the sign: "1.8563 W"
    // is expected back as -1.8563.
    e->geoData.values.push_back({QString(), CMetadaten::geoTagNames(),
                                 {QStringLiteral("50.9521 N"), QStringLiteral("1.8563 W"), QStringLiteral("12.5 m"),
                                  QStringLiteral("4.2"), QStringLiteral("18:00:00"), QStringLiteral("2013:07:01 18:00:00")}});
    return e;
}

} // namespace

// What we write, ExifTool reads with the same values; and we read it back into the same texts.
TEST(XmpFile, WrittenReadByExifToolAndBack)
{
    QTemporaryDir dir;
    auto e = entryWithTrack(dir.path());
    QString error;
    const QByteArray packet = XmpFile::write(*e, &error);
    ASSERT_FALSE(packet.isEmpty()) << error.toStdString();
    const QString path = XmpFile::pathFor(*e, false);
    // With false the suffix follows the whole file name (.mp4.xmp); with true it replaces the
    // extension (.xmp).
    EXPECT_EQ(path, dir.filePath(QStringLiteral("Fähre & \"Möwen\".mp4.xmp")));
    EXPECT_EQ(XmpFile::pathFor(*e, true), dir.filePath(QStringLiteral("Fähre & \"Möwen\".xmp")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(packet);
    file.close();

    QProcess exiftool;
    // -X prints RDF/XML, which the patterns below search; -n keeps numbers plain, so the
    // coordinates can be parsed as doubles.
    exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-X"), QStringLiteral("-n"), QStringLiteral("-charset"),
                                                QStringLiteral("UTF8"), path});
    ASSERT_TRUE(exiftool.waitForFinished(30000));
    const QString x = QString::fromUtf8(exiftool.readAllStandardOutput());
    // Returns the raw text of the first match, entities still escaped, hence &lt; and &amp; in the
    // expected description. An absent tag gives an empty string.
    const auto tag = [&x](const QString& name) {
        const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(QRegularExpression::escape(name)),
                                    QRegularExpression::DotMatchesEverythingOption);
        return re.match(x).captured(1);
    };
    const auto items = [&x](const QString& name) {
        // The bag must follow the opening tag directly; otherwise the list comes back empty and
        // the comparison fails.
        const QRegularExpression re(QStringLiteral("<%1>\\s*<rdf:Bag>(.*?)</rdf:Bag>").arg(QRegularExpression::escape(name)),
                                    QRegularExpression::DotMatchesEverythingOption);
        QStringList found;
        const QRegularExpression li(QStringLiteral("<rdf:li>(.*?)</rdf:li>"));
        for (auto it = li.globalMatch(re.match(x).captured(1)); it.hasNext();)
            found << it.next().captured(1);
        return found;
    };
    EXPECT_EQ(tag(QStringLiteral("XMP-dc:Description")), QStringLiteral("Überfahrt &lt;nach&gt; Dover &amp; zurück")) << x.toStdString();
    // The subject holds persons first, then places, in entry order.
    EXPECT_EQ(items(QStringLiteral("XMP-dc:Subject")), (QStringList{"Anna", "Jürgen Groß", "Calais", "Dover, Kent"}));
    EXPECT_EQ(items(QStringLiteral("XMP-iptcExt:PersonInImage")), (QStringList{"Anna", "Jürgen Groß"}));
    EXPECT_EQ(items(QStringLiteral("XMP-lr:HierarchicalSubject")),
              (QStringList{"Personen|Anna", "Personen|Jürgen Groß", "Orte|Calais", "Orte|Dover, Kent"}));
    // Compared only up to the minute, so whatever follows in the tag is not checked.
    EXPECT_TRUE(tag(QStringLiteral("XMP-xmp:CreateDate")).startsWith(e->date.toDateTime().toString(QStringLiteral("yyyy:MM:dd HH:mm"))))
        << tag(QStringLiteral("XMP-xmp:CreateDate")).toStdString();
    EXPECT_NEAR(tag(QStringLiteral("XMP-exif:GPSLatitude")).toDouble(), 50.9521, 1e-6);
    EXPECT_NEAR(tag(QStringLiteral("XMP-exif:GPSLongitude")).toDouble(), -1.8563, 1e-6);
    EXPECT_NEAR(tag(QStringLiteral("XMP-exif:GPSAltitude")).toDouble(), 12.5, 1e-6);

    const auto back = XmpFile::read(packet, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->description, e->description);
    EXPECT_EQ(back->persons, e->persons);
    EXPECT_EQ(back->places, e->places);
    ASSERT_TRUE(back->date);
    EXPECT_EQ(back->date->listText(), e->date.listText());
    ASSERT_TRUE(back->latitude && back->longitude);
    EXPECT_NEAR(*back->latitude, 50.9521, 1e-6);
    EXPECT_NEAR(*back->longitude, -1.8563, 1e-6);
    EXPECT_FALSE(XmpFile::read("kein XMP", &error));
}

// An entry without texts gives a valid, empty description; the run writes beside the video and
// keeps a file that is there.
TEST(XmpFile, EmptyEntryAndTheRun)
{
    QTemporaryDir dir;
    CListData empty;
    empty.directory = dir.path() + QLatin1Char('/');
    empty.fileName = QStringLiteral("leer.mp4");
    QString error;
    const QByteArray packet = XmpFile::write(empty, &error);
    ASSERT_FALSE(packet.isEmpty()) << error.toStdString();
    const auto back = XmpFile::read(packet, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_TRUE(back->description.isEmpty());
    EXPECT_FALSE(back->date);

    auto e = entryWithTrack(dir.path());
    QFile mine(XmpFile::pathFor(*e, true));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("meins");
    // Closed so the bytes are on disk before the job runs, and so the same object can be reopened
    // for reading.
    mine.close();
    SidecarExportJob::Options options;
    options.kind = SidecarExportJob::Kind::Xmp;
    SidecarExportJob job({e.get(), &empty}, options);
    ASSERT_TRUE(job.runHere());
    // This run uses full names, so the file placed above is not in its way and both entries are
    // written.
    EXPECT_EQ(job.written().size(), 2);
    // Now the target is exactly the path of that existing file, so the entry counts as kept.
    options.baseNameOnly = true;
    SidecarExportJob again({e.get()}, options);
    ASSERT_TRUE(again.runHere());
    EXPECT_EQ(again.kept().size(), 1);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "meins");
}
