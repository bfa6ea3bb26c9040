#include "model/CZelkoraDoc.h"
#include "model/KnownEntries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

constexpr uint32_t kUsb = 0xABCD1234u;

// A machine with the root file system and one USB disk mounted at <tmp>/NEU.
class Rebasing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        usbRoot = tmp.path() + QStringLiteral("/NEU/");
        QDir().mkpath(usbRoot + QStringLiteral("Filme/2013"));
        doc.setDriveSource([this] {
            return std::vector<CDriveInfo>{{QStringLiteral("/"), 1u, {}, {}, {}},
                                           {usbRoot, kUsb, {}, {}, {}},
                                           {tmp.path() + QStringLiteral("/ZWEI/"), kUsb, {}, {}, {}}};
        });
    }

    CListData* entry(const QString& directory, uint32_t serial)
    {
        auto e = std::make_unique<CListData>();
        e->directory = directory;
        e->fileName = QStringLiteral("a.mp4");
        e->volumeSerial = serial;
        return doc.adoptEntry(std::move(e));
    }

    QTemporaryDir tmp;
    QString usbRoot;
    CZelkoraDoc doc;
};

} // namespace

TEST_F(Rebasing, WindowsFolderFollowsItsVolume)
{
    CListData* e = entry(QStringLiteral("D:\\Filme\\2013\\"), kUsb);
    EXPECT_EQ(e->fullPath(), usbRoot + QStringLiteral("Filme/2013/a.mp4"));
    EXPECT_EQ(e->directory, usbRoot + QStringLiteral("Filme/2013/")); // kept from now on
    EXPECT_EQ(entry(QStringLiteral("D:\\"), kUsb)->effectiveDirectory(), usbRoot);
}

TEST_F(Rebasing, LinuxFolderKeepsTheLongestTailThatExists)
{
    CListData* e = entry(QStringLiteral("/media/anna/ALT/Filme/2013/"), kUsb);
    EXPECT_EQ(e->effectiveDirectory(), usbRoot + QStringLiteral("Filme/2013/"));
    // Already on the volume's mount point: unchanged.
    CListData* here = entry(usbRoot + QStringLiteral("Filme/"), kUsb);
    EXPECT_EQ(here->effectiveDirectory(), usbRoot + QStringLiteral("Filme/"));
}

// A disk mounted at a path of the same length as before (ALT -> NEU) still carries the folder
// over; a folder that needs no carrying keeps its shared text, which the other files of the
// folder hold too (a million entries must not get a copy each on the first paint).
TEST_F(Rebasing, AFolderOfTheSameLengthIsCarriedOverAndAnUnchangedOneStaysShared)
{
    const QString stored = QLatin1Char('/') + QString(usbRoot.size() - 2, QLatin1Char('x')) + QStringLiteral("/Filme/2013/");
    ASSERT_EQ(stored.size(), (usbRoot + QStringLiteral("Filme/2013/")).size());
    EXPECT_EQ(entry(stored, kUsb)->effectiveDirectory(), usbRoot + QStringLiteral("Filme/2013/"));

    CListData* here = entry(usbRoot + QStringLiteral("Filme/"), kUsb);
    const QString* shared = &here->directory.text();
    here->effectiveDirectory();
    EXPECT_EQ(&here->directory.text(), shared);
}

TEST_F(Rebasing, UnknownOrUnmountedVolumesKeepTheirFolder)
{
    EXPECT_EQ(entry(QStringLiteral("D:\\Filme\\"), 0)->effectiveDirectory(), QStringLiteral("D:\\Filme\\"));
    EXPECT_EQ(entry(QStringLiteral("D:\\Filme\\"), 0x999u)->effectiveDirectory(),
              QStringLiteral("D:\\Filme\\"));
    // No document (clipboard copies, zkat dump): nothing is carried over.
    CListData loose;
    loose.directory = QStringLiteral("D:\\Filme\\");
    loose.volumeSerial = kUsb;
    EXPECT_EQ(loose.effectiveDirectory(), QStringLiteral("D:\\Filme\\"));
}

TEST_F(Rebasing, AFailedLookupIsRememberedUntilTheDrivesAreRefreshed)
{
    CListData* e = entry(QStringLiteral("/media/anna/ALT/Serien/"), kUsb);
    EXPECT_EQ(e->effectiveDirectory(), QStringLiteral("/media/anna/ALT/Serien/"));
    // The folder appears, but painting must not walk the disk again...
    QDir().mkpath(usbRoot + QStringLiteral("Serien"));
    EXPECT_EQ(e->effectiveDirectory(), QStringLiteral("/media/anna/ALT/Serien/"));
    // ...until the drive list is refreshed.
    doc.refreshDriveList();
    EXPECT_EQ(e->effectiveDirectory(), usbRoot + QStringLiteral("Serien/"));
}

TEST_F(Rebasing, FirstDriveWithTheSerialWins)
{
    EXPECT_EQ(doc.rootForSerial(kUsb), usbRoot);
    EXPECT_EQ(doc.rootForSerial(0), QString());
    EXPECT_EQ(doc.serialForDrive(usbRoot.chopped(1)), kUsb);
    EXPECT_EQ(doc.serialForDrive(QStringLiteral("/nirgends")), 0u);
}

TEST_F(Rebasing, NewEntriesTakeTheSerialOfTheDeepestMount)
{
    const auto file = doc.createFileEntry(usbRoot + QStringLiteral("Filme/2013/Urlaub.MP4"));
    EXPECT_EQ(file->directory, usbRoot + QStringLiteral("Filme/2013/"));
    EXPECT_EQ(file->fileName, QStringLiteral("Urlaub.MP4"));
    EXPECT_EQ(file->type, QStringLiteral("MP4"));
    EXPECT_EQ(file->volumeSerial, kUsb);

    const auto dvd = doc.createDvdEntry(usbRoot + QStringLiteral("Filme/2013"));
    EXPECT_EQ(dvd->fileName, QString());
    EXPECT_EQ(dvd->type, QStringLiteral("DVD"));
    EXPECT_EQ(dvd->fullPath(), usbRoot + QStringLiteral("Filme/2013/"));
    EXPECT_EQ(dvd->volumeSerial, kUsb);

    EXPECT_EQ(doc.createFileEntry(QStringLiteral("/anderswo/x.mkv"))->volumeSerial, 1u);
}

TEST(CZelkoraDoc, TitleMarkerFollowsTheModifiedFlag)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    EXPECT_EQ(doc.title(), QStringLiteral("Unbenannt"));
    doc.setModifiedFlag(true);
    doc.updateTitleMarker();
    EXPECT_EQ(doc.title(), QStringLiteral("Unbenannt (*)"));
    doc.updateTitleMarker();
    EXPECT_EQ(doc.title(), QStringLiteral("Unbenannt (*)"));
    doc.setModifiedFlag(false);
    doc.updateTitleMarker();
    EXPECT_EQ(doc.title(), QStringLiteral("Unbenannt"));
}

// A file is in the catalogue when folder, name and volume are the same: the folder as the entry
// carries it over to where its disk is mounted today.
TEST_F(Rebasing, KnownEntriesFollowTheirVolume)
{
    QFile(usbRoot + QStringLiteral("Filme/2013/a.mp4")).open(QIODevice::WriteOnly);
    entry(QStringLiteral("/media/anna/ALT/Filme/2013/"), kUsb); // the disk mounted elsewhere then
    KnownEntries known(doc);
    const auto dropped = doc.createFileEntry(usbRoot + QStringLiteral("Filme/2013/a.mp4"));
    ASSERT_EQ(dropped->volumeSerial, kUsb);
    EXPECT_TRUE(known.contains(*dropped));

    struct Case
    {
        const char* directory;
        const char* name;
        uint32_t serial;
        bool known;
    };
    const Case cases[] = {
        {"/media/anna/ALT/Filme/2013/", "b.mp4", kUsb, false}, // another name
        {"/media/anna/ALT/Filme/", "a.mp4", kUsb, false},      // another folder
        {"/media/anna/ALT/Filme/2013", "a.mp4", kUsb, true},   // the same without its slash
    };
    for (const Case& c : cases) {
        CListData probe;
        probe.directory = QString::fromLatin1(c.directory);
        probe.fileName = QString::fromLatin1(c.name);
        probe.volumeSerial = c.serial;
        EXPECT_EQ(known.contains(probe), c.known) << c.directory << c.name;
    }
    // The same path on another volume is another file.
    CListData other;
    other.directory = usbRoot + QStringLiteral("Filme/2013/");
    other.fileName = QStringLiteral("a.mp4");
    other.volumeSerial = 1u;
    EXPECT_FALSE(known.contains(other));
    // What was added meanwhile counts as known (a file named twice in one drop).
    known.add(other);
    EXPECT_TRUE(known.contains(other));
}
