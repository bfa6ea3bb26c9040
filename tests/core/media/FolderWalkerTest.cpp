#include "MediaFixtures.h"
#include "platform/LocalPath.h"
#include "platform/PlainNameLinks.h"
#include "extras/CFileTypenDataArray.h"
#include "media/FolderWalker.h"
#include "media/FileDropList.h"
#include "media/FolderWalkJob.h"
#include "model/CZelkoraDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelkora;
using test::media;

namespace {

CFileTypenDataArray typesWithDvd()
{
    CFileTypenDataArray types = CFileTypenDataArray::defaults();
    for (CFileTypenData& row : types) {
        if (row.menuText == QLatin1String("DVD"))
            row.selected = true;
    }
    return types;
}

// What a walk or a drop reports, relative to the media folder; DVD folders end with "/ (DVD)".
QStringList found(const std::function<void(const FolderWalker::Found&)>& run)
{
    QStringList items;
    const QString base = media("");
    run([&](const QString& path, bool isDvd) {
        items.append(QString(path).remove(base) + (isDvd ? QStringLiteral(" (DVD)") : QString()));
    });
    return items;
}

} // namespace

TEST(FolderWalker, DvdFolderTest)
{
    EXPECT_EQ(FolderWalker::isDvdFolder(media("Urlaub-DVD/VIDEO_TS")), 2);
    EXPECT_EQ(FolderWalker::isDvdFolder(media("Baum/Mit-Unterordner")), -1); // has a sub-folder
    EXPECT_EQ(FolderWalker::isDvdFolder(media("Baum/Leer")), -1);
    EXPECT_EQ(FolderWalker::isDvdFolder(media("gibt-es-nicht")), -1);

    // The boundary: the menu set alone is no DVD; one title set beside it is.
    QTemporaryDir dir;
    const auto touch = [&](const char* name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch("VIDEO_TS.IFO");
    touch("VIDEO_TS.BUP");
    EXPECT_LE(FolderWalker::isDvdFolder(dir.path()), 0);
    touch("VTS_01_0.IFO");
    touch("VTS_01_0.BUP");
    EXPECT_EQ(FolderWalker::isDvdFolder(dir.path()), 1);
}

TEST(FolderWalker, WalksDepthFirstWithDvdFoldersAsOneItem)
{
    const CFileTypenDataArray types = typesWithDvd();
    const QStringList items = found([&](const auto& sink) { FolderWalker(types).walk(media("Baum"), sink); });
    EXPECT_EQ(items, (QStringList{"Baum/a.mp4", "Baum/Mit-Unterordner/extra/d.mp4",
                                  "Baum/Urlaub/2013/c.mov", "Baum/Urlaub/VIDEO_TS/ (DVD)"}));

    // With "DVD" not ticked (the default) the DVD folder is left out whole, as one DVD folder.
    const CFileTypenDataArray defaults = CFileTypenDataArray::defaults();
    FolderWalker walker(defaults);
    const QStringList plain = found([&](const auto& sink) { walker.walk(media("Baum"), sink); });
    EXPECT_EQ(plain.size(), 3);
    EXPECT_FALSE(plain.join(',').contains(QStringLiteral("VIDEO_TS")));
    EXPECT_EQ(walker.leftOutDvds(), 1);
    EXPECT_TRUE(walker.leftOutTypes().contains(QStringLiteral("DVD")));
    // Of Urlaub, with its DVD folder, no IFO, BUP or VOB file is named (Mit-Unterordner has IFO
    // and BUP files but is no DVD folder: a folder inside it).
    FolderWalker urlaub(defaults);
    found([&](const auto& sink) { urlaub.walk(media("Baum/Urlaub"), sink); });
    for (const char* type : {"IFO", "BUP", "VOB"})
        EXPECT_FALSE(urlaub.leftOutTypes().contains(QString::fromLatin1(type))) << type;
    EXPECT_EQ(FileDropList::leftOutDvdText(1), QStringLiteral("1 DVD-Ordner wurde ausgelassen (Typ DVD nicht angehakt)."));
}

TEST(FolderWalker, LinksBackUpTheTreeAreWalkedOnce)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("a/b")));
    QFile::copy(media("clip.mp4"), dir.filePath(QStringLiteral("a/b/x.mp4")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("a/b/zurück"))));
    int count = 0;
    FolderWalker(CFileTypenDataArray::defaults()).walk(dir.path(), [&](const QString&, bool) { ++count; });
    EXPECT_EQ(count, 1);
}

// Only plain files and DVD folders are media: a named pipe, a device behind a link and a socket
// of a video's name are named and left out, and none of them makes the walk wait.
TEST(FolderWalker, PipesAndDevicesAreNoVideos)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(media("clip.mp4"), dir.filePath(QStringLiteral("echt.mp4"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("rohr.mp4"))).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("null.mp4"))));
    const CFileTypenDataArray types = CFileTypenDataArray::defaults();
    FolderWalker walker(types);
    QStringList taken;
    walker.walk(dir.path(), [&](const QString& path, bool) { taken << QFileInfo(path).fileName(); });
    EXPECT_EQ(taken, QStringList{QStringLiteral("echt.mp4")});
    ASSERT_EQ(walker.problems().size(), 2);
    EXPECT_TRUE(walker.problems()[0].contains(QStringLiteral("null.mp4"))) << walker.problems()[0].toStdString();
    EXPECT_TRUE(walker.problems()[1].contains(QStringLiteral("rohr.mp4")));
    EXPECT_TRUE(walker.problems()[1].contains(QStringLiteral("keine gewöhnliche Datei")));
    // Dropped on its own, a pipe is no more a video.
    int added = 0;
    const FileDropList::Result one = FileDropList::process({dir.filePath(QStringLiteral("rohr.mp4"))},
                                                           CFileTypenDataArray::defaults(),
                                                           [&](const QString&, bool) { ++added; });
    EXPECT_EQ(added, 0);
    ASSERT_EQ(one.problems.size(), 1);
    EXPECT_TRUE(one.problems[0].contains(QStringLiteral("keine gewöhnliche Datei")));
}

TEST(FileDropList, SingleItemsProjectFilesAndTypes)
{
    const CFileTypenDataArray types = CFileTypenDataArray::defaults();
    const auto drop = [&](const QStringList& items, QString* project = nullptr) {
        return found([&](const auto& sink) {
            const FileDropList::Result r = FileDropList::process(items, types, sink);
            if (project)
                *project = r.projectToOpen;
        });
    };
    // One item of any type is taken; among several only ticked types.
    EXPECT_EQ(drop({media("notiz.txt")}), QStringList{"notiz.txt"});
    EXPECT_EQ(drop({media("notiz.txt"), media("clip.mp4")}), QStringList{"clip.mp4"});
    EXPECT_EQ(drop({media("ohne_endung"), media("film.mkv")}), QStringList());
    // A project file ends the list: what came before is added, nothing after it.
    QString project;
    EXPECT_EQ(drop({media("clip.mp4"), QStringLiteral("/tmp/Filme.ZKAT"), media("film.mkv")}, &project),
              QStringList{"clip.mp4"});
    EXPECT_EQ(project, QStringLiteral("/tmp/Filme.ZKAT"));
    // Folders are walked.
    EXPECT_EQ(drop({media("Baum/Urlaub")}), QStringList{"Baum/Urlaub/2013/c.mov"});
}

TEST(LocalPath, NamesThatAreNotUtf8RoundTripByteForByte)
{
    const QByteArray names[] = {
        "Ärger.mp4",                 // valid UTF-8 stays plain text
        "b\xff.mp4",                 // a Latin-1 ÿ from an old disk
        "Stra\xdf" "e.avi",          // a Latin-1 ß
        "a\xc3(b",                   // a lead byte without its continuation
        "\xc0\xaf",                  // an overlong form
        "\xed\xa0\x80",              // an encoded surrogate
        "\xe2\x82",                  // a sequence cut short at the end
        "\xf0\x9f\x8e\xac film.mkv", // a valid four-byte character
    };
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QString decoded = LocalPath::decode(name);
        EXPECT_EQ(LocalPath::encode(decoded), name);
        EXPECT_EQ(LocalPath::hasRawBytes(decoded), QString::fromUtf8(name).toUtf8() != name);
    }
    EXPECT_EQ(LocalPath::decode("Ärger.mp4"), QStringLiteral("Ärger.mp4"));
}

// Such a file is found by the walk and when named directly, and its path reaches the file.
TEST(FileDropList, TakesFilesWhoseNamesAreNotUtf8)
{
    QTemporaryDir dir;
    const QByteArray raw = QFile::encodeName(dir.path()) + "/b\xff.mp4";
    ASSERT_TRUE(QFile::copy(media("clip.mp4"), dir.filePath(QStringLiteral("tmp.mp4"))));
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath(QStringLiteral("tmp.mp4"))).constData(), raw.constData()), 0);
    const CFileTypenDataArray types = CFileTypenDataArray::defaults();
    for (const QString& item : {dir.path(), LocalPath::decode(raw)}) {
        QStringList paths;
        const FileDropList::Result r =
            FileDropList::process({item}, types, [&](const QString& path, bool) { paths.append(path); });
        ASSERT_EQ(paths.size(), 1);
        EXPECT_EQ(LocalPath::encode(paths[0]), raw);
        EXPECT_TRUE(LocalPath::exists(paths[0]));
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join('\n').toStdString();
    }
    ::unlink(raw.constData()); // QTemporaryDir, like all of Qt, cannot see the name
}

TEST(FileDropList, ReportsWhatItLeavesOut)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("Filme")));
    for (const char* name : {"Filme/a.mp4", "Filme/b.mkv", "Filme/c.mkv"})
        ASSERT_TRUE(QFile::copy(media("clip.mp4"), dir.filePath(QString::fromLatin1(name))));
    const QString missing = dir.filePath(QStringLiteral("weg.mp4"));
    const FileDropList::Result r = FileDropList::process({dir.filePath(QStringLiteral("Filme")), missing},
                                                         CFileTypenDataArray::defaults(), [](const QString&, bool) {});
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.leftOutByType, 2); // MKV is not ticked by default
    EXPECT_EQ(r.problems, QStringList{QStringLiteral("„%1“ gibt es nicht.").arg(missing)});
}

// A file named twice in one drop (itself and within its folder) becomes one entry.
TEST(FolderWalkJob, AFileNamedTwiceInOneDropIsAddedOnce)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(QFile::copy(media("clip.mp4"), clip));
    CZelkoraDoc doc;
    doc.setDriveSource({});
    FolderWalkJob walk({clip, dir.path(), clip}, CFileTypenDataArray::defaults());
    walk.skipKnownIn(&doc);
    QStringList added;
    walk.onAdd = [&](const QString& path, bool) { added << path; };
    ASSERT_TRUE(walk.runHere());
    EXPECT_EQ(added, QStringList{clip});
}

// A link of a name made before goes: the newer link of that name points to the newer target.
TEST(PlainNameLinks, ASecondLinkOfTheSameNameReplacesTheFirst)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("eins.mp4"));
    const QString second = dir.filePath(QStringLiteral("zwei.mp4"));
    for (const QString& p : {first, second}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    PlainNameLinks links(QStringLiteral("zelkora-links-test-XXXXXX"));
    const QString a = links.link(first, QStringLiteral("1.mp4"));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(QFileInfo(a).symLinkTarget(), first);
    const QString b = links.link(second, QStringLiteral("1.mp4"));
    EXPECT_EQ(b, a);
    EXPECT_EQ(QFileInfo(b).symLinkTarget(), second);
}
