/*
 * Guards the binary project format and the saving and loading built on it. Helpers write current
 * projects through a document, or old records field by field, and the tests read them back to
 * check layout, defaults for older versions and refusal of cut or lying data. Further tests save
 * to disk and check that a failed save keeps the old file and that leftovers of dead writers go
 * while other files stay. The last ones cover loading as a job, where entries reach the document
 * in one queued step, and the sharing of repeated texts in memory.
 */
#include "EntryFixtures.h"
#include "model/CZelkoraDoc.h"
#include "archive/ArchiveEofError.h"
#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"
#include "persistence/AtomicFile.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectLoad.h"
#include "jobs/JobContext.h"
#include "FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelkora;

namespace {

// A document that never looks at this machine's drives.
std::unique_ptr<CZelkoraDoc> isolatedDoc()
{
    auto doc = std::make_unique<CZelkoraDoc>();
    doc->setDriveSource({});
    return doc;
}

// Hands the entries to a temporary document, which owns them from then on, so a caller's list is
// used up. Just the bytes outlive the call.
QByteArray writeEntries(std::vector<std::unique_ptr<CListData>> entries)
{
    auto doc = isolatedDoc();
    for (auto& e : entries)
        doc->adoptEntry(std::move(e));
    return ProjectFile::write(*doc);
}

// Opening with WriteOnly alone truncates, so a shorter text leaves no tail of a longer earlier
// one. The file is closed on return, and callers can open the path at once.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An entry record in the layout of an older version, written field by field from the
// version rules, with a media record of the given version.
QByteArray oldEntry(int version, int mediaVersion = 3)
{
    // The stream holds no field names, so the order of these calls is the format: one value too
    // many or too few shifts everything the reader takes after it.
    ArchiveWriter w;
    w.writeInt32(version);
    w.writeString(QStringLiteral("C:\\Alt\\"));
    w.writeString(QStringLiteral("alt.avi"));
    // Eight raw bytes without a length in front, present up to version 3. The reader has to skip
    // them, or the description would start in the middle of them.
    if (version <= 3)
        w.writeBytes("OBSOLETE", 8);
    w.writeString(QStringLiteral("Beschreibung"));
    w.writeString(QStringLiteral("Personen"));
    w.writeString(QStringLiteral("Orte"));
    if (version >= 2)
        OleDate{40000.5, OleDate::Valid}.write(w);
    // The leading 1 says that a media record follows; an entry without one stores 0 here. Version
    // 4 adds no field of its own and differs from 3 just by the missing eight bytes above.
    if (version >= 3) {
        w.writeInt32(1);
        w.writeInt32(mediaVersion);
        w.writeInt64(1234);
        w.writeString(QStringLiteral("avi"));
        // The media record has its own version, independent of the entry's: this text came with 3,
        // the one two fields further down with 2. A newer field can thus sit before an older one.
        if (mediaVersion >= 3)
            w.writeString(QStringLiteral("alt"));
        w.writeString(QStringLiteral("UTC 2009-07-06"));
        if (mediaVersion >= 2)
            w.writeString(QStringLiteral("2009-07-06 12:00:00"));
        w.writeInt32(1);
        w.writeInt32(1);
        w.writeString(QStringLiteral("AVI"));
        w.writeString(QString());
        w.writeInt64(60000);
        w.writeString(QStringLiteral("00:01:00.000"));
        w.writeInt32(720);
        w.writeInt32(576);
        w.writeInt32(5000000);
        w.writeString(QStringLiteral("4:3"));
        w.writeDouble(25.0);
        for (int i = 0; i < 6; ++i)
            w.writeString(QStringLiteral("v%1").arg(i));
        for (int v : {1500, 128000, 44100, 2})
            w.writeInt32(v);
        // The numbered texts make a shift visible: the tests expect a5, the last of these, as the
        // audio codec id, which fails if a text before it is skipped or read twice.
        for (int i = 0; i < 6; ++i)
            w.writeString(QStringLiteral("a%1").arg(i));
    }
    // The second number is the count of scenes; an empty list is written as 1, 0. One scene
    // follows, with its numbers and its text.
    if (version >= 5) {
        w.writeInt32(1);
        w.writeInt32(1);
        w.writeInt32(1);
        w.writeInt32(10);
        w.writeInt32(20);
        w.writeString(QStringLiteral("Szene"));
    }
    if (version >= 6)
        w.writeByte(3);
    if (version >= 7)
        w.writeUInt32(0x11223344);
    if (version >= 8) {
        // The byte count comes first and the raw image bytes after it, so the reader must trust or
        // check a size before it has seen the data.
        w.writeUInt32(3);
        w.writeBytes("JPG", 3);
    }
    if (version >= 9) {
        // Camera data and geo data share one layout and follow each other, camera first. The
        // 64-bit number is the count of groups, and the group holds a name, a list of tag names
        // and a list of values.
        for (int list = 0; list < 2; ++list) {
            w.writeInt32(1);
            w.writeInt32(1);
            w.writeInt64(1);
            w.writeInt32(1);
            w.writeString(QStringLiteral("G"));
            w.writeStringList({QStringLiteral("n")});
            w.writeStringList({QStringLiteral("v")});
        }
    }
    return w.take();
}

// Puts the file header before one record: the format number 4, then the entry count 1. The count
// therefore fills bytes 4 to 7, which the tests for lying counts overwrite.
QByteArray projectOf(const QByteArray& entryRecord)
{
    ArchiveWriter w;
    w.writeInt32(4);
    w.writeInt32(1);
    w.writeBytes(entryRecord.constData(), entryRecord.size());
    return w.take();
}

} // namespace

TEST(ProjectFile, EmptyProjectIsEightBytes)
{
    // Two little-endian 32-bit numbers: 04000000 is the format number 4, 00000000 the entry count.
    auto doc = isolatedDoc();
    EXPECT_EQ(ProjectFile::write(*doc).toHex(), QByteArray("0400000000000000"));
}

TEST(ProjectFile, MinimalEntryIs113Bytes)
{
    auto e = std::make_unique<CListData>();
    e->directory = QStringLiteral("C:\\");
    e->fileName = QStringLiteral("a.mp4");
    std::vector<std::unique_ptr<CListData>> list;
    list.push_back(std::move(e));
    // A string is FFFEFF, its length in UTF-16 units and the units in little-endian order: "C:\"
    // has length 3 and takes 4 + 6 bytes, "a.mp4" takes 4 + 10. With 12 bytes for header and entry
    // version, 12 for three empty texts, 12 for the date, 4 for the media flag, 8 for scenes, 1
    // for origin, 4 each for serial and thumbnail size and 32 for the two tag lists, that makes
    // 113.
    const QByteArray expected = QByteArray::fromHex(
        "04000000" "01000000" "09000000"
        "FFFEFF03" "43003A005C00"
        "FFFEFF05" "61002E006D0070003400"
        "FFFEFF00" "FFFEFF00" "FFFEFF00"
        "00000000" "0000000000000000"
        "00000000"
        "01000000" "00000000"
        "00"
        "00000000"
        "00000000"
        "01000000" "01000000" "0000000000000000"
        "01000000" "01000000" "0000000000000000");
    // Checks the typed-in bytes themselves first, so a slip in the literal is not taken for a
    // change of the format.
    ASSERT_EQ(expected.size(), 113);
    EXPECT_EQ(writeEntries(std::move(list)).toHex(' '), expected.toHex(' '));
}

TEST(ProjectFile, RoundTripKeepsEveryStoredFieldByteForByte)
{
    std::vector<std::unique_ptr<CListData>> list;
    list.push_back(test::fullEntry(0));
    list.push_back(test::fullEntry(1));
    list.push_back(std::make_unique<CListData>()); // all defaults, no media record
    const QByteArray first = writeEntries(std::move(list));

    std::vector<std::unique_ptr<CListData>> read = ProjectFile::read(first);
    ASSERT_EQ(read.size(), 3u);
    // The original was moved into the document that wrote it, so an equal one is built anew. This
    // needs fullEntry to give the same entry for the same number.
    const auto original = test::fullEntry(1);
    const CListData& e = *read[1];
    EXPECT_EQ(e.directory, original->directory);
    EXPECT_EQ(e.fileName, original->fileName);
    // The type has no place in the stored record, as the 113 bytes above show; reading has to
    // derive it from the file name.
    EXPECT_EQ(e.type, QStringLiteral("mp4"));
    EXPECT_EQ(e.persons, original->persons);
    EXPECT_EQ(e.date, original->date);
    EXPECT_EQ(e.origin, original->origin);
    EXPECT_EQ(e.volumeSerial, original->volumeSerial);
    ASSERT_TRUE(e.mediaInfo);
    EXPECT_EQ(*e.mediaInfo, *original->mediaInfo);
    EXPECT_EQ(e.scenes, original->scenes);
    EXPECT_EQ(e.thumbnailData, original->thumbnailData);
    EXPECT_EQ(e.cameraData.values, original->cameraData.values);
    EXPECT_EQ(e.geoData.values, original->geoData.values);
    EXPECT_FALSE(read[2]->mediaInfo);

    // Writing what was read must give the same bytes, which also catches a stored field that has
    // no expectation of its own above.
    EXPECT_EQ(writeEntries(std::move(read)), first);
}

TEST(ProjectFile, OlderEntryVersionsKeepDefaultsForWhatTheyLack)
{
    // Version 10 gets the same fields as 9 from oldEntry, so that round shows that the reader
    // accepts the number and looks for nothing more.
    for (int version = 1; version <= 10; ++version) {
        SCOPED_TRACE(version);
        std::vector<int32_t> versions;
        const auto entries = ProjectFile::read(projectOf(oldEntry(version)), &versions);
        ASSERT_EQ(entries.size(), 1u);
        // The optional second argument of read reports the version of the record as it stood in
        // the file.
        EXPECT_EQ(versions, std::vector<int32_t>{version});
        const CListData& e = *entries[0];
        EXPECT_EQ(e.directory, QStringLiteral("C:\\Alt\\"));
        EXPECT_EQ(e.type, QStringLiteral("avi"));
        EXPECT_EQ(e.places, QStringLiteral("Orte"));
        EXPECT_EQ(e.date.value, version >= 2 ? 40000.5 : 0.0);
        EXPECT_EQ(bool(e.mediaInfo), version >= 3);
        if (e.mediaInfo) {
            EXPECT_EQ(e.mediaInfo->width, 720);
            EXPECT_EQ(e.mediaInfo->audioCodecId, QStringLiteral("a5"));
        }
        EXPECT_EQ(e.scenes.size(), version >= 5 ? 1u : 0u);
        EXPECT_EQ(e.origin, version >= 6 ? 3 : 0);
        EXPECT_EQ(e.volumeSerial, version >= 7 ? 0x11223344u : 0u);
        EXPECT_EQ(e.thumbnailData, version >= 8 ? QByteArray("JPG") : QByteArray());
        EXPECT_EQ(e.cameraData.count(), version >= 9 ? 1 : 0);
        EXPECT_EQ(e.geoData.count(), version >= 9 ? 1 : 0);
        // These two are not part of the record in any version here, so they must come from the
        // defaults of a new entry.
        EXPECT_EQ(e.fileExists, 1);
        EXPECT_EQ(e.hidden, 0);
    }
}

TEST(ProjectFile, OlderMediaRecordVersionsLeaveLaterTextsEmpty)
{
    struct Case { int version; QString mediaFileName; QString fileModifiedDate; };
    const Case cases[] = {
        {1, QString(), QString()},
        {2, QString(), QStringLiteral("2009-07-06 12:00:00")},
        {3, QStringLiteral("alt"), QStringLiteral("2009-07-06 12:00:00")},
    };
    for (const Case& c : cases) {
        const auto entries = ProjectFile::read(projectOf(oldEntry(9, c.version)));
        ASSERT_TRUE(entries.at(0)->mediaInfo);
        EXPECT_EQ(entries[0]->mediaInfo->mediaFileName, c.mediaFileName) << c.version;
        EXPECT_EQ(entries[0]->mediaInfo->fileModifiedDate, c.fileModifiedDate) << c.version;
        // The frame rate lies behind both optional texts, so it comes out as 25.0 only if the
        // reader took exactly the texts that this media version has.
        EXPECT_EQ(entries[0]->mediaInfo->frameRate, 25.0);
    }
}

TEST(ProjectFile, EveryTruncationFailsAndLeavesTheDocumentEmpty)
{
    std::vector<std::unique_ptr<CListData>> list;
    list.push_back(test::fullEntry(0));
    list.push_back(test::fullEntry(1));
    const QByteArray bytes = writeEntries(std::move(list));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaputt.zkat"));
    auto doc = isolatedDoc();
    // Tries each length from 0 up to one byte short of the whole. Cuts that fall between two
    // entries fail too, because the header still announces two.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_THROW(ProjectFile::read(bytes.left(cut)), ArchiveEofError) << cut;
    }
    // Through the document: a good project first, then a damaged one in its place.
    writeFile(path, bytes);
    ASSERT_TRUE(ProjectFile::open(*doc, path));
    ASSERT_EQ(doc->allEntries.size(), 2u);
    writeFile(path, bytes.left(bytes.size() / 2));
    QString error;
    EXPECT_FALSE(ProjectFile::open(*doc, path, &error));
    // A failed open does not fall back to the project that was open before: entries, shown
    // entries, path and modified flag are all reset, so nothing half read can be saved over the
    // file.
    EXPECT_TRUE(doc->allEntries.empty());
    EXPECT_TRUE(doc->shownEntries.empty());
    EXPECT_FALSE(doc->isModified());
    EXPECT_TRUE(doc->pathName().isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("unerwartetes Dateiende"))) << error.toStdString();
}

TEST(ProjectFile, LyingCountsAndSizesFailWithoutHugeAllocations)
{
    // 2^31-1 entries announced, one tiny record present.
    QByteArray manyEntries = projectOf(oldEntry(9));
    // FFFFFF7F in little-endian order is 0x7FFFFFFF, or 2147483647. Expecting the end-of-file
    // error also rules out that memory for that many entries is asked for first and fails with
    // std::bad_alloc.
    manyEntries.replace(4, 4, QByteArray::fromHex("FFFFFF7F"));
    EXPECT_THROW(ProjectFile::read(manyEntries), ArchiveEofError);

    // A thumbnail of 4 GiB announced near the end of the file.
    ArchiveWriter w;
    // A version 8 record by hand: five empty texts, a date, no media record, a scene list with
    // count 0, origin and serial. Nothing follows the announced thumbnail size.
    w.writeInt32(8);
    for (int i = 0; i < 5; ++i)
        w.writeString(QString());
    OleDate{}.write(w);
    w.writeInt32(0);
    w.writeInt32(1);
    w.writeInt32(0);
    w.writeByte(0);
    w.writeUInt32(0);
    w.writeUInt32(0xFFFFFFFFu);
    EXPECT_THROW(ProjectFile::read(projectOf(w.data())), ArchiveEofError);

    // A negative scene count or entry count cannot have been written.
    QByteArray negativeCount = projectOf(oldEntry(9));
    // Read as a signed number this is -1. It must be refused, not taken as zero entries or turned
    // into a huge unsigned count.
    negativeCount.replace(4, 4, QByteArray::fromHex("FFFFFFFF"));
    EXPECT_THROW(ProjectFile::read(negativeCount), ArchiveEofError);
}

TEST(ProjectFile, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Filme.zkat"));
    auto doc = isolatedDoc();
    doc->adoptEntry(test::fullEntry(0));
    ASSERT_TRUE(ProjectFile::save(*doc, path));
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // 199 more entries make sure that the new version exceeds the limit set below, which leaves
    // just 100 bytes more than the old file needed.
    for (int i = 1; i < 200; ++i)
        doc->adoptEntry(test::fullEntry(i));
    doc->setModifiedFlag(true);

    // A file size limit below the new project's size stands in for a full disk.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error instead, and save can report it.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    tight.rlim_cur = rlim_t(before.size() + 100);
    setrlimit(RLIMIT_FSIZE, &tight);
    QString error;
    const bool saved = ProjectFile::save(*doc, path, &error);
    // The limit holds for the whole process, so it is lifted and the signal handler put back
    // before any expectation can stop the test or write output.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc->isModified());
    EXPECT_TRUE(error.contains(QStringLiteral("kann nicht gespeichert werden")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Filme.zkat")});
}

// Files another program put beside a project: none of them is ever removed or changed by
// opening or saving it, though they look like temporary or lock files.
const char* const kForeignNames[] = {".p.zkat.bak", ".p.zkat.swp", ".p.zkat.q7x2kd", ".p.zkat.AbC123", "p.zkat~",
                                     ".p.zkat.zelkora-tmp-", ".p.zkat.zelkora-tmp-ABC", ".p.zkat.zelkora-tmp-abc.bak"};

// A save killed half-way leaves its hidden temporary file: the next save of the project removes
// it, but never the file of a save still running, nor a file of another pattern, and opening
// removes nothing.
TEST(ProjectFile, TemporaryFilesOfADeadWriterAreRemovedOnSaving)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zkat"));
    CZelkoraDoc doc;
    ASSERT_TRUE(ProjectFile::save(doc, path));
    // Needs QDir::Hidden, since the temporary files start with a dot. It reads the folder anew on
    // every call, so calls before and after a step can be compared.
    const auto hidden = [&] {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).filter(QStringLiteral("p.zkat"));
    };
    QStringList foreign;
    for (const char* name : kForeignNames) {
        foreign << QString::fromLatin1(name);
        QFile f(dir.filePath(foreign.back()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fremd");
    }
    // A writer that dies without a word, as kill -9 would end it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Created with new and never deleted, and left through _exit, so no destructor gets the
        // chance to remove the temporary file.
        auto* dying = new AtomicFile(path);
        dying->open(QIODevice::WriteOnly);
        dying->write("halb");
        ::_exit(0);
    }
    int status = 0;
    // Waits until the child is really gone; before that, its file would still belong to a running
    // writer.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    QStringList after = hidden();
    // The eight foreign files, the project and the dead writer's file make ten. The loop below
    // finds the last by ruling out the names already known.
    ASSERT_EQ(after.size(), foreign.size() + 2);
    QString dead;
    for (const QString& name : after) {
        if (!foreign.contains(name) && name != QLatin1String("p.zkat"))
            dead = name;
    }
    ASSERT_TRUE(dead.startsWith(QStringLiteral(".p.zkat.zelkora-tmp-"))) << dead.toStdString();
    // Open in this running process during the save below, so its file has the same kind of name as
    // the dead one but a living owner.
    AtomicFile living(path);
    ASSERT_TRUE(living.open(QIODevice::WriteOnly));

    ASSERT_TRUE(ProjectFile::open(doc, path));
    EXPECT_TRUE(hidden().contains(dead)); // opening reads, nothing more
    ASSERT_TRUE(ProjectFile::save(doc, path));
    const QStringList left = hidden();
    EXPECT_FALSE(left.contains(dead));
    // Ten again: the dead writer's file has gone and the living one's has come. The two checks
    // together show that the right one was removed.
    EXPECT_EQ(left.size(), foreign.size() + 2); // the project and the living writer's file
    for (const QString& name : foreign)
        EXPECT_EQ(test::fileBytes(dir.filePath(name)), QByteArray("fremd")) << name.toStdString();
    living.cancelWriting();
    EXPECT_EQ(hidden().size(), foreign.size() + 1);
}

// Opening as long work hands the entries over in one step: a cancel that comes after the last
// entry was read, before the step runs, still leaves the document empty; progress says how far.
TEST(ProjectLoad, ACancelBeforeTheHandOverWinsAndProgressCounts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zkat"));
    {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        for (int i = 0; i < 40000; ++i)
            doc.adoptEntry(test::fullEntry(i % 7));
        ASSERT_TRUE(ProjectFile::save(doc, path));
    }
    // Both rounds are the same up to the cancel, so the difference in the results comes from it
    // alone.
    for (const bool cancel : {true, false}) {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        std::vector<std::function<void()>> steps;
        std::vector<std::pair<int, int>> progress;
        // The first callback stores the step instead of running it. That holds the job between the
        // end of reading and the hand-over, the moment in which the cancel has to arrive.
        JobContext context([&](std::function<void()> step) { steps.push_back(std::move(step)); },
                           [&](int done, int total, const QString&) { progress.emplace_back(done, total); });
        ProjectLoad load(doc, path);
        load.run(context);
        ASSERT_EQ(steps.size(), 1u);
        // Reading has finished, yet the document is untouched until the step runs.
        EXPECT_TRUE(doc.allEntries.empty());
        if (cancel)
            context.cancel();
        steps.front()();
        EXPECT_EQ(doc.allEntries.size(), cancel ? 0u : 40000u);
        EXPECT_EQ(load.succeeded(), !cancel);
        EXPECT_EQ(doc.pathName().isEmpty(), cancel);
        // Holds in both rounds: a cancelled load did not succeed, but it has no error to show
        // either.
        EXPECT_TRUE(load.errorText().isEmpty());
        // Told every so many entries, not for each (the window would drown in events).
        ASSERT_GE(progress.size(), 3u);
        // At most five reports for 40000 entries, the first of them at 0. A change of the
        // reporting interval has to keep within these bounds.
        EXPECT_LE(progress.size(), 5u);
        EXPECT_EQ(progress.front(), std::make_pair(0, 40000));
        EXPECT_EQ(progress.back().second, 40000);
        EXPECT_GT(progress.back().first, progress.front().first);
    }
    // A damaged file: its reason, and nothing handed over.
    QFile::resize(path, 5000);
    CZelkoraDoc doc;
    doc.setDriveSource({});
    ProjectLoad load(doc, path);
    // True although the file is damaged: the result does not tell whether the project was loaded,
    // so callers have to ask succeeded().
    EXPECT_TRUE(load.runHere());
    EXPECT_FALSE(load.succeeded());
    EXPECT_TRUE(load.errorText().contains(QStringLiteral("unerwartetes Dateiende"))) << load.errorText().toStdString();
    EXPECT_TRUE(doc.allEntries.empty());
}

// Texts that repeat across entries are kept once after reading (a million entries share a few
// folders, formats and codecs); texts of their own per entry are not pooled.
TEST(ProjectFile, EqualTextsOfRepeatingFieldsAreKeptOnce)
{
    CZelkoraDoc written;
    written.setDriveSource({});
    // The entries differ in the file name alone, so the texts compared below are equal and their
    // storage is the open question.
    for (int i = 0; i < 2; ++i) {
        auto e = test::fullEntry(0);
        e->fileName = QStringLiteral("Clip %1.mp4").arg(i);
        written.adoptEntry(std::move(e));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zkat"));
    ASSERT_TRUE(ProjectFile::save(written, path));
    CZelkoraDoc doc;
    doc.setDriveSource({});
    ASSERT_TRUE(ProjectFile::open(doc, path));
    ASSERT_EQ(doc.allEntries.size(), 2u);
    CListData& a = *doc.allEntries[0];
    CListData& b = *doc.allEntries[1];
    // The lambdas name their return type because they would otherwise return a QString by value
    // and not convert to this function pointer.
    const struct
    {
        const char* field;
        const QString& (*of)(CListData&);
        bool shared;
    } fields[] = {
        {"directory", [](CListData& e) -> const QString& { return e.directory; }, true},
        {"type", [](CListData& e) -> const QString& { return e.type; }, true},
        {"container", [](CListData& e) -> const QString& { return e.mediaInfo->containerFormat; }, true},
        {"video codec", [](CListData& e) -> const QString& { return e.mediaInfo->videoCodec; }, true},
        {"codec profile", [](CListData& e) -> const QString& { return e.mediaInfo->videoCodecProfile; }, true},
        {"aspect", [](CListData& e) -> const QString& { return e.mediaInfo->displayAspectRatio; }, true},
        {"audio", [](CListData& e) -> const QString& { return e.mediaInfo->audioCodec; }, true},
        {"play time text", [](CListData& e) -> const QString& { return e.mediaInfo->durationText; }, true},
        {"group of camera data", [](CListData& e) -> const QString& { return e.cameraData.values[0].groupName; }, true},
        {"tag name", [](CListData& e) -> const QString& { return e.cameraData.values[0].tagNames[0]; }, true},
        {"description", [](CListData& e) -> const QString& { return e.description; }, false},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        // Equal text comes first, as a precondition: different buffers say nothing about pooling
        // if the texts differ.
        ASSERT_EQ(f.of(a), f.of(b));
        // The same address means one buffer held by both entries. constData does not detach, so
        // looking does not itself make a copy. The description is equal too, but must have a
        // buffer of its own in each entry.
        EXPECT_EQ(f.of(a).constData() == f.of(b).constData(), f.shared);
    }
}
