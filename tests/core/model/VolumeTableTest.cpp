/*
 * Checks how a drive gets its 32-bit serial and how the drive list is built from Linux mount data.
 * The first tests feed fixed UUIDs and network sources to the serial functions. The next parses a
 * made-up mountinfo text and hands the mounts, a UUID table and a file system id callback to
 * drivesFrom. The last asks the running system, so it checks general properties instead of fixed
 * values.
 */
#include "model/VolumeTable.h"

#include <gtest/gtest.h>

using namespace zelkora;

TEST(VolumeTable, SerialFromUuidPerFileSystem)
{
    struct Case { const char* fsType; const char* uuid; uint32_t serial; };
    // For ext4 the first eight hex digits count: 3e6be9de-... gives 0x3E6BE9DE. Zeros in that
    // place, text that is not hex and an empty UUID all give 0.
    const Case cases[] = {
        {"vfat", "ABCD-1234", 0xABCD1234u},     // what Windows shows for FAT
        {"exfat", "1a2b-3c4d", 0x1A2B3C4Du},
        {"ntfs", "0123456789ABCDEF", 0x89ABCDEFu}, // the low half of NTFS' 64-bit serial
        {"ntfs3", "0123456789ABCDEF", 0x89ABCDEFu},
        {"fuseblk", "0123456789ABCDEF", 0x89ABCDEFu},
        {"ext4", "3e6be9de-8139-11d1-9106-a43f08d823a6", 0x3E6BE9DEu},
        {"btrfs", "00000000-8139-11d1-9106-a43f08d823a6", 0u},
        {"xfs", "zz", 0u},
        {"ext4", "", 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VolumeTable::serialFromUuid(QString::fromLatin1(c.fsType), QString::fromLatin1(c.uuid)),
                  c.serial)
            << c.fsType << " " << c.uuid;
}

TEST(VolumeTable, NetworkSerialIsAStableHashOfTheSource)
{
    // Projects keep these serials: the values of each kind of source are fixed for good.
    struct Case { const char* source; uint32_t serial; };
    const Case cases[] = {
        {"//nas/filme", 0x74D2915Du},                  // SMB/CIFS
        {"nas:/export/filme", 0x62FCEA12u},            // NFS
        {"anna@server:/home/anna/Filme", 0xF8915887u}, // SSHFS
        {"", 2166136261u},                             // FNV-1a offset basis
    };
    for (const Case& c : cases)
        EXPECT_EQ(VolumeTable::serialFromSource(QString::fromUtf8(c.source)), c.serial) << c.source;
    EXPECT_NE(VolumeTable::serialFromSource(QStringLiteral("//nas/filme")),
              VolumeTable::serialFromSource(QStringLiteral("//nas/musik")));
    // The two words are joined with XOR, byte by byte: 0x12 ^ 0x0F is 0x1D and 0x34 ^ 0x0F is
    // 0x3B.
    EXPECT_EQ(VolumeTable::foldFsid(0x12345678u, 0x0F0F0F0Fu), 0x1D3B5977u); // statfs ids
}

TEST(VolumeTable, DrivesFromMountInfo)
{
    // Optional fields such as shared:7 may stand before the lone dash, so type and source must be
    // found from the dash and not by a fixed column. A space in a path arrives as the octal escape
    // 040.
    const QByteArray mountinfo =
        "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
        "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
        "40 27 8:17 / /media/anna/USB\\040Stick rw,nosuid shared:7 - vfat /dev/sdb1 rw\n"
        "41 27 8:33 / /media/anna/Platte rw master:1 - ntfs3 /dev/sdc1 rw\n"
        "42 27 0:50 / /mnt/nas rw - cifs //nas/filme rw\n"
        "43 27 8:49 / /mnt/ohne rw - ext4 /dev/sdd1 rw\n"
        "broken line\n";
    const auto mounts = VolumeTable::parseMountInfo(mountinfo);
    // Eight lines went in; the malformed last one is dropped without spoiling the others.
    ASSERT_EQ(mounts.size(), 7u);
    EXPECT_EQ(mounts[3].mountPoint, QStringLiteral("/media/anna/USB Stick"));
    EXPECT_EQ(mounts[3].fsType, QStringLiteral("vfat"));
    EXPECT_EQ(mounts[3].majorMinor, QStringLiteral("8:17"));
    // An escape at the very end of a field is decoded too.
    const auto trailing = VolumeTable::parseMountInfo("44 27 8:65 / /media/Neu\\040 rw - vfat /dev/sde1 rw\n");
    ASSERT_EQ(trailing.size(), 1u);
    EXPECT_EQ(trailing[0].mountPoint, QStringLiteral("/media/Neu "));

    // The major:minor number joins a mount to its UUID. 8:49 and 0:50 are left out, so those two
    // mounts need another source for their serial.
    const QHash<QString, QString> uuids{{QStringLiteral("8:17"), QStringLiteral("ABCD-1234")},
                                        {QStringLiteral("8:33"), QStringLiteral("0123456789ABCDEF")},
                                        {QStringLiteral("254:0"), QStringLiteral("3e6be9de-0000")}};
    // Answers for /mnt/ohne alone, so a serial of 0x5555 proves that the callback was used.
    const auto drives = VolumeTable::drivesFrom(mounts, uuids, [](const QString& mountPoint) {
        return mountPoint == QLatin1String("/mnt/ohne") ? 0x5555u : 0u;
    });
    ASSERT_EQ(drives.size(), 5u); // proc and tmpfs are not drives
    EXPECT_EQ(drives[0].root, QStringLiteral("/"));
    EXPECT_EQ(drives[0].serial, 0x3E6BE9DEu);
    EXPECT_EQ(drives[1].root, QStringLiteral("/media/anna/USB Stick/"));
    EXPECT_EQ(drives[1].serial, 0xABCD1234u);
    EXPECT_EQ(drives[2].serial, 0x89ABCDEFu);
    EXPECT_EQ(drives[3].serial, VolumeTable::serialFromSource(QStringLiteral("//nas/filme")));
    EXPECT_EQ(drives[4].serial, 0x5555u); // no UUID: the file system id
}

TEST(VolumeTable, SystemDrivesIncludeTheRootWithASerial)
{
    const auto drives = VolumeTable::systemDrives();
    ASSERT_FALSE(drives.empty());
    for (const CDriveInfo& d : drives) {
        EXPECT_TRUE(d.root.endsWith(QLatin1Char('/'))) << d.root.toStdString();
        EXPECT_FALSE(VolumeTable::isPseudoFileSystem(d.fsType));
    }
    const auto root = std::find_if(drives.begin(), drives.end(),
                                   [](const CDriveInfo& d) { return d.root == QLatin1String("/"); });
    ASSERT_NE(root, drives.end());
    EXPECT_NE(root->serial, 0u);
}
