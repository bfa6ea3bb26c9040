#include "MediaFixtures.h"
#include "SmallTmpfs.h"
#include "QtPrinters.h"
#include "media/CMediaInfoReader.h"
#include "media/MediaInfoLibrary.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "relocate/FolderIndex.h"
#include "relocate/NewFileScan.h"
#include "relocate/RelocateJob.h"
#include "jobs/JobThread.h"
#include "extras/CFileTypenDataArray.h"
#include "relocate/RelocationFinder.h"
#include "platform/LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelkora;

namespace {

constexpr uint32_t kDiskA = 11, kDiskB = 22;

// Two disks mounted below a temporary folder; the catalogue's files are on A.
class Relocate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MediaInfoLibrary::ensureUtf8CType();
        MediaInfoLibrary::instance().load();
        a = tmp.path() + QStringLiteral("/A/");
        b = tmp.path() + QStringLiteral("/B/");
        doc.setDriveSource([this] {
            return std::vector<CDriveInfo>{{QStringLiteral("/"), 1u, {}, {}, {}}, {a, kDiskA, {}, {}, {}},
                                           {b, kDiskB, {}, {}, {}}};
        });
    }
    // The library's handle of this thread goes with it (the leak check looks at the end).
    void TearDown() override { MediaInfoLibrary::instance().unload(); }
    void put(const QString& path, const char* media)
    {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(QFile::copy(test::media(media), path)) << path.toStdString();
    }
    // An entry as adding makes it: location, size and play time read from the file.
    CListData* entry(const QString& path)
    {
        CListData* e = doc.adoptEntry(doc.createFileEntry(path));
        e->mediaInfo = std::make_unique<CMediaInfoData>();
        CMediaInfoReader::read(path, CMediaInfoReader::Full, *e->mediaInfo);
        e->description = QStringLiteral("Text von %1").arg(e->fileName);
        return e;
    }
    void move(const QString& from, const QString& to)
    {
        QDir().mkpath(QFileInfo(to).path());
        ASSERT_TRUE(QFile::rename(from, to));
    }
    static int64_t duration(const QString& path)
    {
        CMediaInfoData record;
        CMediaInfoReader::read(path, CMediaInfoReader::DurationOnly, record);
        return record.duration;
    }
    std::vector<CListData*> all()
    {
        std::vector<CListData*> v;
        for (auto& e : doc.allEntries)
            v.push_back(e.get());
        return v;
    }

    QTemporaryDir tmp;
    QString a, b;
    CZelkoraDoc doc;
};

} // namespace

// Every kind of move, found by its rule; a choice is offered, not taken; nothing changes before
// the ticked proposals are applied, and then only their location.
TEST_F(Relocate, MovesAreFoundAndOnlyAppliedOnesChange)
{
    if (!MediaInfoLibrary::instance().isAvailable())
        GTEST_SKIP() << "libmediainfo is not installed";
    put(a + "Urlaub/strand.mp4", "clip.mp4");
    put(a + "Filme/lang.mp4", "lang.mp4");
    put(a + "Doppelt/film.mkv", "film.mkv");
    put(a + "Konzert/k.mp4", "hundert.mp4");
    put(a + "Weg/weg.mp4", "kurz.mp4");
    put(a + "Platte/reise.mp4", "schwarzstart.mp4");
    for (const char* p : {"Urlaub/strand.mp4", "Filme/lang.mp4", "Doppelt/film.mkv", "Konzert/k.mp4", "Weg/weg.mp4",
                          "Platte/reise.mp4"})
        entry(a + p);
    // The folder renamed; the file renamed; copied twice; the same name in a folder of the same
    // name but re-encoded; gone; onto the other disk.
    move(a + "Urlaub/strand.mp4", a + "Ferien 2013/strand.mp4");
    move(a + "Filme/lang.mp4", a + "Filme neu/Die lange Fahrt.mp4");
    QDir().mkpath(a + "Kopie1");
    QDir().mkpath(a + "Kopie2");
    QFile::copy(a + "Doppelt/film.mkv", a + "Kopie1/film.mkv");
    move(a + "Doppelt/film.mkv", a + "Kopie2/film.mkv");
    QFile::remove(a + "Konzert/k.mp4");
    put(a + "Archiv/Konzert/k.mp4", "hevc.mp4");
    QFile::remove(a + "Weg/weg.mp4");
    put(a + "Anderswo/weg.mp4", "clip.mp4"); // the name alone, in another folder: not it
    move(a + "Platte/reise.mp4", b + "Platte/reise.mp4");

    const std::vector<RelocationFinder::Missing> missing = RelocationFinder::missingOf(all());
    ASSERT_EQ(missing.size(), 6u);
    const QStringList folders = RelocationFinder::defaultFolders(doc, missing);
    EXPECT_EQ(folders, QStringList{QDir::cleanPath(a)}); // the disk of them all; the folders above are inside it
    FolderIndex index;
    index.build(QStringList{a, b}, CFileTypenDataArray{}, 2);
    const auto proposals = RelocationFinder::propose(missing, index, &Relocate::duration);
    ASSERT_EQ(proposals.size(), 6u);

    struct Expected
    {
        QString oldPath;
        std::vector<QString> candidates;
        RelocationFinder::Reason reason;
        bool ticked;
    };
    using R = RelocationFinder::Reason;
    const Expected expected[] = {
        {a + "Urlaub/strand.mp4", {a + "Ferien 2013/strand.mp4"}, R::NameAndSize, true},
        {a + "Filme/lang.mp4", {a + "Filme neu/Die lange Fahrt.mp4"}, R::SizeAndDuration, true},
        {a + "Doppelt/film.mkv", {a + "Kopie1/film.mkv", a + "Kopie2/film.mkv"}, R::NameAndSize, false},
        {a + "Konzert/k.mp4", {a + "Archiv/Konzert/k.mp4"}, R::NameInFolder, true},
        {a + "Weg/weg.mp4", {}, R::None, false},
        {a + "Platte/reise.mp4", {b + "Platte/reise.mp4"}, R::NameAndSize, true},
    };
    for (size_t i = 0; i < proposals.size(); ++i) {
        SCOPED_TRACE(expected[i].oldPath.toStdString());
        EXPECT_EQ(proposals[i].missing.oldPath, expected[i].oldPath);
        EXPECT_EQ(proposals[i].candidates, expected[i].candidates);
        EXPECT_EQ(proposals[i].reason, expected[i].reason);
        EXPECT_EQ(proposals[i].ticked, expected[i].ticked);
    }
    // Proposed is not done.
    for (size_t i = 0; i < missing.size(); ++i)
        EXPECT_EQ(doc.allEntries[i]->fullPath(), expected[i].oldPath);

    // Applied: the renamed folder and the disk change, and the second copy chosen; the file
    // found by play time is left unticked by the user.
    std::vector<RelocationFinder::Proposal> chosen = proposals;
    chosen[1].ticked = false;
    chosen[2].ticked = true;
    chosen[2].chosen = 1;
    EXPECT_EQ(RelocationFinder::apply(doc, chosen), 4);
    const auto& e = doc.allEntries;
    EXPECT_EQ(e[0]->fullPath(), a + "Ferien 2013/strand.mp4");
    EXPECT_EQ(e[0]->description, QStringLiteral("Text von strand.mp4"));
    EXPECT_EQ(e[1]->fullPath(), a + "Filme/lang.mp4");
    EXPECT_EQ(e[2]->fullPath(), a + "Kopie2/film.mkv");
    EXPECT_EQ(e[3]->fullPath(), a + "Archiv/Konzert/k.mp4");
    EXPECT_EQ(e[5]->fullPath(), b + "Platte/reise.mp4");
    EXPECT_EQ(e[5]->volumeSerial, kDiskB);
    EXPECT_EQ(e[0]->volumeSerial, kDiskA);
    EXPECT_TRUE(doc.isModified());
}

// Whatever order the folders are read in, the index lists them folder by folder in the order of
// their paths, each in the order of its names; a name found in several folders names them all.
TEST_F(Relocate, TheIndexIsInOrderAndFindsEveryFolderOfAName)
{
    const QStringList folders{"f", "c", "e", "a", "d", "b"};
    for (const QString& f : folders) {
        put(a + f + "/2.mp4", "clip.mp4");
        put(a + f + "/1.mp4", "clip.mp4");
    }
    std::vector<QString> expected;
    for (const char* f : {"a", "b", "c", "d", "e", "f"}) {
        expected.push_back(a + f + "/1.mp4");
        expected.push_back(a + f + "/2.mp4");
    }
    for (int threads : {1, 2}) {
        FolderIndex index;
        index.build(QStringList{a}, CFileTypenDataArray::defaults(), threads);
        std::vector<QString> paths;
        for (const auto& f : index.files())
            paths.push_back(f.path);
        EXPECT_EQ(paths, expected) << threads;
        const auto ones = index.withName(QStringLiteral("1.mp4"));
        ASSERT_EQ(ones.size(), 6u) << threads;
        EXPECT_EQ(ones.front()->path, a + "a/1.mp4");
        EXPECT_EQ(ones.back()->path, a + "f/1.mp4");
        EXPECT_TRUE(index.withName(QStringLiteral("3.mp4")).empty());
    }
}

// Links are never followed: not into a loop, not out of the searched folder; a folder met twice
// is read once, and one or two threads give the same index.
TEST_F(Relocate, TheIndexFollowsNoLink)
{
    put(a + "x/eins.mp4", "clip.mp4");
    put(a + "x/y/zwei.mp4", "clip.mp4");
    put(b + "aussen/drei.mp4", "clip.mp4");
    put(a + "x/notiz.txt", "notiz.txt"); // not a video type
    ASSERT_TRUE(QFile::link(a + "x", a + "x/y/schleife"));
    ASSERT_TRUE(QFile::link(b + "aussen", a + "x/hinaus"));
    ASSERT_TRUE(QFile::link(b + "aussen/drei.mp4", a + "x/verweis.mp4"));
    for (int threads : {1, 2}) {
        FolderIndex index;
        index.build(QStringList{a, a + "x"}, CFileTypenDataArray::defaults(), threads);
        std::vector<QString> paths;
        for (const auto& f : index.files())
            paths.push_back(f.path);
        EXPECT_EQ(paths, (std::vector<QString>{a + "x/eins.mp4", a + "x/y/zwei.mp4"})) << threads;
        EXPECT_EQ(index.foldersRead(), 3) << threads;
        EXPECT_TRUE(index.problems().isEmpty());
    }
}

// New files in the folders of the catalogue; what it holds is left out; a folder on a disk that
// is not mounted is named, not taken for empty.
TEST_F(Relocate, NewFilesInKnownFolders)
{
    put(a + "Kamera/alt.mp4", "clip.mp4");
    entry(a + "Kamera/alt.mp4");
    CListData* away = entry(a + "Kamera/alt.mp4");
    away->directory = QStringLiteral("/media/anna/FEHLT/Filme/");
    away->volumeSerial = 99;
    put(a + "Kamera/neu.mp4", "clip.mp4");
    put(a + "Kamera/notiz.txt", "notiz.txt");
    put(a + "Kamera/Unterordner/tief.mp4", "clip.mp4");
    QDir().mkpath(a + "Kamera/DVD");
    for (const QString& f : QDir(test::media("Urlaub-DVD/VIDEO_TS")).entryList(QDir::Files))
        QFile::copy(test::media("Urlaub-DVD/VIDEO_TS/") + f, a + "Kamera/DVD/" + f);
    // A name of an old disk that is not UTF-8 (a Latin-1 ß), and a link, which is not followed.
    const QString raw = LocalPath::decode(LocalPath::encode(a + "Kamera/") + "Stra\xdf" "e.mp4");
    ASSERT_TRUE(QFile::copy(test::media("clip.mp4"), tmp.filePath(QStringLiteral("kopie.mp4"))));
    ASSERT_EQ(::rename(QFile::encodeName(tmp.filePath(QStringLiteral("kopie.mp4"))).constData(), LocalPath::encode(raw).constData()), 0);
    ASSERT_TRUE(QFile::link(test::media("clip.mp4"), a + "Kamera/verweis.mp4"));
    CFileTypenDataArray types = CFileTypenDataArray::defaults();
    types.tick(QStringLiteral("DVD"));
    NewFileScan scan(doc, types);
    ASSERT_TRUE(scan.runHere());
    ASSERT_EQ(scan.folders().size(), 2u); // in path order
    const NewFileScan::Folder& kamera = scan.folders()[1];
    EXPECT_EQ(kamera.path, a + "Kamera/");
    EXPECT_TRUE(kamera.unreachable.isEmpty());
    EXPECT_EQ(kamera.found, (std::vector<std::pair<QString, bool>>{
                                {a + "Kamera/DVD/", true}, {a + "Kamera/neu.mp4", false}, {raw, false}}));
    ::unlink(LocalPath::encode(raw).constData()); // QTemporaryDir, like all of Qt, cannot see the name
    EXPECT_EQ(scan.folders()[0].path, QStringLiteral("/media/anna/FEHLT/Filme/"));
    EXPECT_EQ(scan.folders()[0].unreachable, QStringLiteral("der Datenträger ist nicht eingehängt"));
    EXPECT_EQ(scan.newCount(), 3);
}

// Hundreds of files of the size of a missing one: their play times are read on the job's
// workers, and a cancel stops the reading between files.
TEST_F(Relocate, ReadingPlayTimesCanBeCancelled)
{
    MediaInfoLibrary::instance().load();
    if (!MediaInfoLibrary::instance().isAvailable())
        GTEST_SKIP() << "MediaInfo is not installed";
    QDir().mkpath(a + "Viele");
    for (int i = 0; i < 400; ++i) {
        QFile f(a + QStringLiteral("Viele/%1.mp4").arg(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(64, char('a' + i % 26)));
    }
    RelocationFinder::Missing missing;
    missing.oldPath = QStringLiteral("/media/alt/weg.mp4");
    missing.name = QStringLiteral("weg.mp4");
    missing.size = 64;
    missing.duration = 5000;
    auto job = std::make_shared<RelocateJob>(std::vector<RelocationFinder::Missing>{missing}, QStringList{a + "Viele"},
                                             CFileTypenDataArray::defaults(), 2);
    JobThread thread(job);
    int highest = 0;
    QObject::connect(&thread, &JobThread::progressed, [&] {
        const JobThread::Progress p = thread.progress();
        if (p.total == 400) {
            highest = std::max(highest, p.done);
            if (p.done >= 3)
                thread.cancel();
        }
    });
    bool cancelled = false;
    QEventLoop loop;
    QObject::connect(&thread, &JobThread::finished, [&](bool c) {
        cancelled = c;
        loop.quit();
    });
    thread.start();
    loop.exec();
    EXPECT_TRUE(cancelled);
    EXPECT_GE(highest, 3);
    EXPECT_LT(highest, 400);
    EXPECT_TRUE(job->proposals().empty());
    MediaInfoLibrary::instance().unload();
}

// Two disks number their folders alike (two fresh file systems give their first folders the
// same inode): the index tells them apart by the device and reads both.
TEST(FolderIndexDisks, FoldersOfTwoDisksWithTheSameInodeAreBothRead)
{
    test::SmallTmpfs one(1 << 20);
    test::SmallTmpfs two(1 << 20);
    if (!one.ok() || !two.ok())
        GTEST_SKIP() << one.skipReason().toStdString() << two.skipReason().toStdString();
    for (const auto* disk : {&one, &two}) {
        ASSERT_TRUE(QDir().mkpath(disk->path(QStringLiteral("Filme"))));
        QFile f(disk->path(disk == &one ? QStringLiteral("Filme/eins.mp4") : QStringLiteral("Filme/zwei.mp4")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("video");
    }
    struct stat a, b;
    ASSERT_EQ(::stat(QFile::encodeName(one.path(QStringLiteral("Filme"))).constData(), &a), 0);
    ASSERT_EQ(::stat(QFile::encodeName(two.path(QStringLiteral("Filme"))).constData(), &b), 0);
    if (a.st_ino != b.st_ino)
        GTEST_SKIP() << "the two file systems numbered their folders differently";
    FolderIndex index;
    index.build(QStringList{one.path(), two.path()}, CFileTypenDataArray::defaults(), 1);
    std::vector<QString> names;
    for (const auto& f : index.files())
        names.push_back(QFileInfo(f.path).fileName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<QString>{"eins.mp4", "zwei.mp4"}));
}

// The rule of size and play time takes files whose play time is within one second either way
// of the entry's, the bounds included, and nothing beyond or without a play time.
TEST(RelocationRule, PlayTimesWithinASecondEitherWay)
{
    QTemporaryDir dir;
    const QHash<QString, int64_t> times{{"a.mp4", 8999}, {"b.mp4", 9000}, {"c.mp4", 10000}, {"d.mp4", 11000},
                                        {"e.mp4", 11001}, {"f.mp4", 0}};
    for (auto it = times.begin(); it != times.end(); ++it) {
        QFile f(dir.filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345");
    }
    FolderIndex index;
    index.build(QStringList{dir.path()}, CFileTypenDataArray::defaults(), 1);
    RelocationFinder::Missing m;
    m.name = QStringLiteral("weg.mp4");
    m.size = 5;
    m.duration = 10000;
    const auto proposals = RelocationFinder::propose(
        {m}, index, [&](const QString& path) { return times.value(QFileInfo(path).fileName()); });
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0].reason, RelocationFinder::Reason::SizeAndDuration);
    std::vector<QString> names;
    for (const QString& c : proposals[0].candidates)
        names.push_back(QFileInfo(c).fileName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<QString>{"b.mp4", "c.mp4", "d.mp4"}));
}

// A DVD folder of the catalogue stands for the folder that holds it: that folder is searched
// (and a new video beside the DVD found), not the inside of the DVD folder.
TEST_F(Relocate, TheFolderHoldingADvdFolderIsSearched)
{
    QDir().mkpath(a + "Filme/Urlaub/VIDEO_TS");
    for (const QString& f : QDir(test::media("Urlaub-DVD/VIDEO_TS")).entryList(QDir::Files))
        QFile::copy(test::media("Urlaub-DVD/VIDEO_TS/") + f, a + "Filme/Urlaub/VIDEO_TS/" + f);
    doc.adoptEntry(doc.createDvdEntry(a + "Filme/Urlaub"));
    put(a + "Filme/neu.mp4", "clip.mp4");
    NewFileScan scan(doc, CFileTypenDataArray::defaults());
    ASSERT_TRUE(scan.runHere());
    ASSERT_EQ(scan.folders().size(), 1u);
    EXPECT_EQ(scan.folders()[0].path, a + "Filme/");
    EXPECT_EQ(scan.folders()[0].found, (std::vector<std::pair<QString, bool>>{{a + "Filme/neu.mp4", false}}));
}

// A file on the system's disk (no disk of its own) moved into a sibling folder: the folder
// proposed is the one above the old folder, so that the sibling is searched.
TEST_F(Relocate, FoldersAboveTheOldOneAreProposedOnTheSystemsDisk)
{
    put(tmp.path() + "/C/alt/film.mp4", "clip.mp4");
    CListData* e = entry(tmp.path() + "/C/alt/film.mp4");
    ASSERT_EQ(doc.rootForSerial(e->volumeSerial), QStringLiteral("/"));
    move(tmp.path() + "/C/alt/film.mp4", tmp.path() + "/C/neu/film.mp4");
    const QStringList folders = RelocationFinder::defaultFolders(doc, RelocationFinder::missingOf({e}));
    EXPECT_EQ(folders, QStringList{QDir::cleanPath(tmp.path() + "/C")});
}

// A file of the size and play time, and a file of the same name outside the old folder: both
// are offered as a choice, unticked. A same-name file inside the old folder is no candidate.
TEST(RelocationRule, SizeAndPlayTimeOrTheSameNameIsAChoice)
{
    QTemporaryDir dir;
    const QHash<QString, QByteArray> files{{"anders/umbenannt.mp4", "12345"}, {"woanders/weg.mp4", "123"},
                                           {"alt/teil/weg.mp4", "1"}};
    for (auto it = files.begin(); it != files.end(); ++it) {
        QDir().mkpath(QFileInfo(dir.filePath(it.key())).path());
        QFile f(dir.filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
    FolderIndex index;
    index.build(QStringList{dir.path()}, CFileTypenDataArray{}, 1);
    RelocationFinder::Missing m;
    m.oldPath = dir.filePath(QStringLiteral("alt/weg.mp4"));
    m.name = QStringLiteral("weg.mp4");
    m.folderName = QStringLiteral("alt");
    m.size = 5;
    m.duration = 10000;
    const auto proposals = RelocationFinder::propose({m}, index, [](const QString&) { return int64_t(10000); });
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0].reason, RelocationFinder::Reason::SizeDurationOrName);
    EXPECT_EQ(proposals[0].candidates, (std::vector<QString>{dir.filePath(QStringLiteral("anders/umbenannt.mp4")),
                                                             dir.filePath(QStringLiteral("woanders/weg.mp4"))}));
    EXPECT_FALSE(proposals[0].ticked);
    EXPECT_EQ(RelocationFinder::reasonText(proposals[0].reason),
              QStringLiteral("gleiche Größe und Spieldauer, oder gleicher Name"));
}
