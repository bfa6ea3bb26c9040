/*
 * Checks how drive data becomes text: bus numbers into names, sysfs paths into bus numbers, and
 * bus plus description into one column. The first test works on fixed values; the second collects
 * the drives of the machine it runs on, so it asserts only loose properties of the one mounted at
 * "/".
 */
#include "media/DriveInformation.h"

#include <gtest/gtest.h>

using namespace zelkora;

TEST(DriveInformation, BusTexts)
{
    EXPECT_EQ(DriveInformation::busText(7), QStringLiteral("USB"));
    EXPECT_EQ(DriveInformation::busText(11), QStringLiteral("serial ATA"));
    EXPECT_EQ(DriveInformation::busText(0), QStringLiteral("unbekannt"));
    EXPECT_EQ(DriveInformation::busText(17), QStringLiteral("unbekannt"));
    // Four of the five paths run through a PCI node, so that prefix cannot decide the bus; a later
    // part such as usb2 or ata1 must.
    const std::pair<const char*, int> paths[] = {
        {"/sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host4/target4:0:0/4:0:0:0/block/sdb", 7},
        {"/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", 11},
        {"/sys/devices/pci0000:00/0000:00:1d.0/0000:3b:00.0/nvme/nvme0/nvme0n1", 17},
        {"/sys/devices/platform/soc/mmc_host/mmc0/mmc0:0001/block/mmcblk0", 12},
        {"/sys/devices/pci0000:00/0000:00:04.0/virtio2/block/vda", 0},
    };
    for (const auto& [path, bus] : paths)
        EXPECT_EQ(DriveInformation::busTypeFromSysfsPath(QString::fromLatin1(path)), bus) << path;

    DriveInformation::Row row;
    row.busText = QStringLiteral("USB");
    // Without a description the column is the bus name alone, with no trailing " / ".
    EXPECT_EQ(row.busColumn(), QStringLiteral("USB"));
    row.description = QStringLiteral("SanDisk Ultra 1.00");
    EXPECT_EQ(row.busColumn(), QStringLiteral("USB / SanDisk Ultra 1.00"));
}

TEST(DriveInformation, TheRootDriveOfThisMachine)
{
    const auto rows = DriveInformation::collect();
    const auto root = std::find_if(rows.begin(), rows.end(),
                                   [](const auto& r) { return r.root == QLatin1String("/"); });
    // Ends the test here, before the end iterator would be dereferenced below.
    ASSERT_NE(root, rows.end());
    EXPECT_FALSE(root->fileSystem.isEmpty());
    EXPECT_NE(root->serial, QStringLiteral("0"));
    EXPECT_TRUE(root->total.endsWith(QStringLiteral("Byte")));
    EXPECT_FALSE(root->typeText.isEmpty());
    EXPECT_TRUE(root->attributes.isEmpty());
}
