/*
 * Checks that an entry's texts survive the way into an NFO file and back, and that the jobs doing
 * this for many entries respect what is already there. NfoFile::write() turns an entry into XML,
 * read() turns XML into a set of texts that may be absent, and apply() puts those into an entry.
 * The export and import jobs are run over a temporary folder with four entries, one of which has
 * no folder on disk. Export comes first there, because the import reads the files it wrote.
 */
#include "EntryFixtures.h"
#include "model/CZelkoraDoc.h"
#include "sidecars/SidecarExportJob.h"
#include "sidecars/NfoFile.h"
#include "sidecars/NfoImportJob.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// The reader also counts as at its end once it meets an error, so the loop finishes on broken XML
// too, and hasError() then tells the two endings apart.
bool wellFormed(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Returns void because ASSERT_TRUE needs that. A failure leaves just this helper, not the calling
// test, but is still recorded. The file is closed, and so flushed, on return.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same result as an empty one, so compare against content
// that is not empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Entries written as NFO files are well-formed and read back into the same fields: umlauts,
// XML's own characters, empty fields, many long scenes, scenes without times.
TEST(NfoFile, WrittenAndReadBackIntoTheSameFields)
{
    // Each change starts from the same full entry, so a case names just the fields it bends.
    struct Case
    {
        const char* name;
        std::function<void(CListData&)> change;
    };
    const Case cases[] = {
        {"full", [](CListData&) {}},
        {"markup", [](CListData& e) {
             // Holds the characters XML reserves, and also the marks that end a CDATA section or
             // enclose a comment, none of which may end the text early.
             e.description = QStringLiteral("<b>Fähre</b> & \"Möwen\" 'über' Dover ]]> <!-- -->");
             e.persons = QStringLiteral("Anna & Otto\r\n<Jürgen>");
             // The semicolon lies inside one line and must not be taken for a separator; the line
             // break is what divides places.
             e.places = QStringLiteral("Köln\r\nSaint-Étienne; Dover");
         }},
        {"empty", [](CListData& e) {
             e.description.clear();
             e.persons.clear();
             e.places.clear();
             e.date = {};
             e.origin = CListData::Unknown;
             e.scenes.clear();
         }},
        {"long scenes", [](CListData& e) {
             e.scenes.clear();
             // Scene i runs from i * 60 to i * 60 + 59, so scene 2 covers 120 to 179. Scene 7
             // starts at 420 with -1 as its end, which checks a start without an end. The 300
             // letters of each text are outside ASCII and change with i % 3, so neighbouring
             // scenes cannot be swapped unnoticed.
             for (int i = 0; i < 200; ++i)
                 e.scenes.push_back({i * 60, i == 7 ? -1 : i * 60 + 59, QString(300, QChar(0x00e4 + i % 3))});
             e.scenes.push_back({-1, -1, QStringLiteral("ohne Zeit")});
             // The line "Szenen:" looks like the heading of a scene list, yet must come back as
             // description; the scene count checked below stays at 201.
             e.description = QStringLiteral("Zeile eins\r\nSzenen:\r\nkeine echte Liste");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = test::fullEntry(1);
        c.change(*e);
        const QByteArray xml = NfoFile::write(*e);
        ASSERT_TRUE(wellFormed(xml)) << xml.constData();
        QString error;
        const auto texts = NfoFile::read(xml, &error);
        // ASSERT, since the result is dereferenced next and is empty when reading fails.
        ASSERT_TRUE(texts) << error.toStdString();
        CListData back;
        NfoFile::apply(back, *texts, true);
        // A line break inside one XML text comes back as a bare \n, because XML parsers normalise
        // line ends. Persons and places keep \r\n: each is read from elements of its own and
        // joined again. The comparison uses a copy because replace() changes the string in place.
        EXPECT_EQ(back.description, QString(e->description).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(back.persons, e->persons);
        EXPECT_EQ(back.places, e->places);
        EXPECT_EQ(back.origin, e->origin);
        EXPECT_EQ(back.date.isShown(), e->date.isShown());
        if (e->date.isShown())
            EXPECT_EQ(back.date.listText(), e->date.listText());
        // Must stop the test on a mismatch, as the loop indexes both lists by the size of one.
        ASSERT_EQ(back.scenes.size(), e->scenes.size());
        for (size_t i = 0; i < e->scenes.size(); ++i)
            EXPECT_EQ(back.scenes[i], e->scenes[i]) << i;
    }
}

// The file's properties as those programs read them: Kodi's codec names, the aspect as a
// number, the play time in seconds; a picture without a height gives no aspect.
TEST(NfoFile, StreamDetails)
{
    // The aspect is width by height to two places: 1920 / 1080 = 1.777…, written as 1.78. The play
    // time of 5400 seconds is an hour and a half.
    auto e = test::fullEntry(0);
    const QByteArray xml = NfoFile::write(*e);
    for (const char* part : {"<codec>h264</codec>", "<aspect>1.78</aspect>", "<width>1920</width>",
                             "<height>1080</height>", "<durationinseconds>5400</durationinseconds>"})
        EXPECT_TRUE(xml.contains(part)) << part << "\n" << xml.constData();
    // With no height there is nothing to divide by. The width is left out as well, not written
    // alone.
    e->mediaInfo->height = 0;
    const QByteArray flat = NfoFile::write(*e);
    EXPECT_FALSE(flat.contains("<aspect>"));
    EXPECT_FALSE(flat.contains("<width>"));
}

// An NFO as Kodi's documentation shows one (and as media managers write them): what we know
// of it is read, the rest left alone; things that are no movie NFO are refused.
TEST(NfoFile, ReadsAHandWrittenKodiNfo)
{
    const QByteArray kodi = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<movie>
    <title>Urlaub an der Küste</title>
    <originaltitle>Holiday</originaltitle>
    <ratings><rating name="imdb" max="10" default="true"><value>7.2</value><votes>12</votes></rating></ratings>
    <plot>Wir fahren mit der Fähre.</plot>
    <tagline>Sommer</tagline>
    <thumb aspect="poster">http://example.org/poster.jpg</thumb>
    <genre>Familie</genre>
    <tag>Dover</tag>
    <tag>Calais</tag>
    <set><name>Urlaube</name><overview>alle</overview></set>
    <premiered>2013-07-02</premiered>
    <studio>privat</studio>
    <actor><name>Anna</name><role>Mutter</role><order>0</order><thumb>x.jpg</thumb></actor>
    <actor><name>Otto</name><role>Vater</role></actor>
    <fileinfo><streamdetails><video><codec>h264</codec></video></streamdetails></fileinfo>
</movie>
)";
    QString error;
    const auto texts = NfoFile::read(kodi, &error);
    ASSERT_TRUE(texts) << error.toStdString();
    EXPECT_EQ(texts->description, QStringLiteral("Wir fahren mit der Fähre."));
    EXPECT_EQ(texts->persons, QStringLiteral("Anna\r\nOtto")); // not the set's name
    EXPECT_EQ(texts->places, QStringLiteral("Dover\r\nCalais"));
    ASSERT_TRUE(texts->date);
    // The file gives a day without a time, which becomes midnight.
    EXPECT_EQ(texts->date->listText(), QStringLiteral("02.07.2013 00.00.00"));
    // What the file does not mention stays absent instead of becoming an empty value, so apply()
    // can tell "not given" from "given as empty".
    EXPECT_FALSE(texts->origin);
    EXPECT_FALSE(texts->scenes);
    // The refusals have different grounds, among them another root element, text that is no XML
    // and a plot left open. Each must also leave a message for the user.
    for (const char* bad : {"<tvshow><title>x</title></tvshow>", "kein XML", "<movie><plot>offen</movie>", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(NfoFile::read(bad, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

// Into empty fields only, unless told; an origin tag sets the origin.
TEST(NfoFile, OnlyEmptyFieldsUnlessOverwriting)
{
    NfoFile::Texts t;
    t.description = QStringLiteral("aus der Datei");
    t.persons = QStringLiteral("Eva");
    t.origin = CListData::Bought;
    CListData e;
    e.description = QStringLiteral("eigener Text");
    // The result tells whether the entry was changed: the description is kept, but persons and
    // origin are filled.
    EXPECT_TRUE(NfoFile::apply(e, t, false));
    EXPECT_EQ(e.description, QStringLiteral("eigener Text"));
    EXPECT_EQ(e.persons, QStringLiteral("Eva"));
    EXPECT_EQ(e.origin, CListData::Bought);
    EXPECT_FALSE(NfoFile::apply(e, t, false)); // nothing left to fill
    EXPECT_TRUE(NfoFile::apply(e, t, true));
    EXPECT_EQ(e.description, QStringLiteral("aus der Datei"));
    auto full = test::fullEntry(0);
    full->origin = CListData::FromInternet;
    const auto back = NfoFile::read(NfoFile::write(*full), nullptr);
    ASSERT_TRUE(back && back->origin);
    EXPECT_EQ(*back->origin, CListData::FromInternet);
}

// Export beside the videos and into a folder, an existing NFO kept unless overwriting; import
// of what was exported into entries with empty texts.
TEST(NfoFile, ExportAndImportJobs)
{
    QTemporaryDir dir;
    CZelkoraDoc doc;
    doc.setDriveSource({});
    std::vector<CListData*> entries;
    for (int i = 0; i < 3; ++i) {
        auto e = test::fullEntry(i);
        e->directory = dir.path() + QLatin1Char('/');
        e->fileName = QStringLiteral("video %1.mp4").arg(i);
        writeFile(dir.filePath(e->fileName), "x");
        entries.push_back(doc.adoptEntry(std::move(e)));
    }
    // The folder "weg" is never created, so there is no place beside this video for an NFO.
    auto gone = test::fullEntry(9);
    gone->directory = dir.filePath(QStringLiteral("weg")) + QLatin1Char('/');
    entries.push_back(doc.adoptEntry(std::move(gone)));
    writeFile(dir.filePath(QStringLiteral("video 1.nfo")), "meins");

    EXPECT_EQ(SidecarExportJob::existing(entries, {}), QStringList{dir.filePath(QStringLiteral("video 1.nfo"))});
    EXPECT_EQ(SidecarExportJob::withoutPlace(entries, {}), 1);
    SidecarExportJob job(entries, {});
    ASSERT_TRUE(job.runHere());
    // Of four entries one is kept for its existing NFO and one fails for its lacking folder, which
    // leaves two.
    EXPECT_EQ(job.written().size(), 2);
    EXPECT_EQ(job.kept(), QStringList{dir.filePath(QStringLiteral("video 1.nfo"))});
    EXPECT_EQ(job.failed().size(), 1);
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("video 1.nfo"))), "meins");
    // Into a folder: under the video's own name only.
    const QString folder = dir.filePath(QStringLiteral("nfo"));
    QDir().mkpath(folder);
    // All four are written this time, since the target folder exists even for the entry whose own
    // folder does not.
    SidecarExportJob into(entries, {folder, true, false});
    ASSERT_TRUE(into.runHere());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);

    // Makes room for the import, which is told not to overwrite. The description set on entry 2
    // afterwards is the one that must survive it.
    for (CListData* e : entries) {
        e->description.clear();
        e->persons.clear();
    }
    entries[2]->description = QStringLiteral("bleibt");
    int changed = 0;
    NfoImportJob import(doc, entries, folder, false);
    import.onChanged = [&](CListData*) { ++changed; };
    ASSERT_TRUE(import.runHere());
    EXPECT_EQ(import.found(), 4);
    EXPECT_EQ(changed, import.changed());
    // Compared with a newly made fixture, as the entry's own texts were cleared above.
    EXPECT_EQ(entries[0]->description, test::fullEntry(0)->description);
    EXPECT_EQ(entries[0]->persons, test::fullEntry(0)->persons);
    EXPECT_EQ(entries[2]->description, QStringLiteral("bleibt"));
    EXPECT_TRUE(doc.isModified());
    // A damaged NFO is named, the others still read.
    writeFile(QDir(folder).filePath(QStringLiteral("video 0.nfo")), "<movie><plot>");
    NfoImportJob again(doc, entries, folder, true);
    // The run as a whole still succeeds; a file that cannot be read is reported through failed(),
    // with its path at the start of the message.
    ASSERT_TRUE(again.runHere());
    ASSERT_EQ(again.failed().size(), 1);
    EXPECT_TRUE(again.failed()[0].startsWith(QDir(folder).filePath(QStringLiteral("video 0.nfo"))));
}
