/*
 * Builds one table row for each drive that VolumeTable lists, joining three sources: volume labels
 * from /dev/disk/by-label, disk details from /sys and sizes from statvfs. The "major:minor" device
 * number ties them together, as the key of the label table and as the way into /sys. A source that
 * fails leaves its columns at their defaults, and the row is still added.
 */
#include "DriveInformation.h"

#include "model/VolumeTable.h"
#include "model/GermanNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace zelkora {

namespace {

QString readSysText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Trimming drops the newline that ends sysfs values; typeText() compares with a bare "1" and
    // relies on it.
    return QString::fromUtf8(f.readAll()).trimmed();
}

// /dev/disk/by-label names escape blanks and other bytes as \xNN.
QString unescapeLabel(const QString& name)
{
    QByteArray out;
    const QByteArray raw = name.toUtf8();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // An escape takes four bytes, so "My\x20Disk" becomes "My Disk"; a cut-off or non-hex one
        // is copied as it stands. Bytes are gathered first and decoded at the end, because one
        // UTF-8 character may be spread over several escapes.
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
            bool ok = false;
            const int v = raw.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(v));
                i += 3;
                continue;
            }
        }
        out.append(raw[i]);
    }
    return QString::fromUtf8(out);
}

QHash<QString, QString> labelsByDevice()
{
    QHash<QString, QString> labels;
    const QDir byLabel(QStringLiteral("/dev/disk/by-label"));
    // The entries are links to device nodes, which Qt lists only with QDir::System.
    for (const QString& name : byLabel.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat st {};
        // stat() follows the link, so st_rdev is the number of the device itself, giving a key
        // such as "8:1".
        if (::stat(QFile::encodeName(byLabel.filePath(name)).constData(), &st) == 0 && S_ISBLK(st.st_mode))
            labels.insert(QStringLiteral("%1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev)),
                          unescapeLabel(name));
    }
    return labels;
}

// The whole disk's folder under /sys for a block device (a partition's parent).
QString diskSysfsPath(const QString& majorMinor)
{
    // Resolves the link to the real device folder; the result is empty when the device number is
    // not known there.
    const QString device = QFileInfo(QStringLiteral("/sys/dev/block/") + majorMinor).canonicalFilePath();
    if (device.isEmpty())
        return {};
    // Only partitions have a "partition" file. For 8:1 the path may end in sda/sda1, and the
    // parent sda is returned, where "removable" and "device" are found.
    if (QFileInfo::exists(device + QStringLiteral("/partition")))
        return QFileInfo(device).path();
    return device;
}

QString deviceDescription(const QString& disk)
{
    QStringList parts;
    for (const char* name : {"vendor", "model", "rev", "firmware_rev", "serial"}) {
        // Which files exist depends on the kind of disk (SCSI disks have "rev", NVMe ones
        // "firmware_rev"); missing ones read as empty and are skipped.
        const QString text = readSysText(disk + QStringLiteral("/device/") + QLatin1String(name));
        // Virtual disks give a PCI vendor number instead of a name.
        if (!text.isEmpty() && !text.startsWith(QLatin1String("0x")))
            parts.append(text);
    }
    return parts.join(QLatin1Char(' ')).trimmed();
}

QString typeText(const CDriveInfo& drive, const QString& disk)
{
    if (VolumeTable::isNetworkFileSystem(drive.fsType))
        return QStringLiteral("Netzlaufwerk");
    // Tested before the removable flag, since optical drives usually set that too and would be
    // shown as "Wechselmedium".
    if (drive.fsType == QLatin1String("iso9660") || drive.fsType == QLatin1String("udf"))
        return QStringLiteral("CD - Laufwerk");
    if (!disk.isEmpty() && readSysText(disk + QStringLiteral("/removable")) == QLatin1String("1"))
        return QStringLiteral("Wechselmedium");
    return QStringLiteral("Festplatte");
}

} // namespace

QString DriveInformation::Row::busColumn() const
{
    if (description.isEmpty())
        return busText;
    return busText + QStringLiteral(" / ") + description;
}

QStringList DriveInformation::headings()
{
    return {QStringLiteral("LW"),           QStringLiteral("Volume - Typ"),
            QStringLiteral("Bus / Beschreibung"), QStringLiteral("Volume - Name"),
            QStringLiteral("Filesystem"),   QStringLiteral("Komponentengröße"),
            QStringLiteral("Seriennummer"), QStringLiteral("Attribute"),
            QStringLiteral("Speicher gesamt"), QStringLiteral("Speicher frei")};
}

QString DriveInformation::busText(int busType)
{
    static const char* const texts[] = {"unbekannt", "SCSI", "ATAPI", "ATA", "IEEE 1394", "SSA",
                                        "Fibre", "USB", "RAID", "iSCSI", "serial-attached SCSI",
                                        "serial ATA", "SD Karte", "Multimedia Karte"};
    // 13 is the last index of the table; numbers outside it, such as the 17 for NVMe, fall back to
    // "unbekannt".
    return QString::fromLatin1(busType >= 0 && busType <= 13 ? texts[busType] : texts[0]);
}

int DriveInformation::busTypeFromSysfsPath(const QString& devicePath)
{
    // The order matters: USB and ATA disks are driven through the SCSI layer, so their paths can
    // also contain "/host" and "/target". The SCSI test therefore comes last, and USB goes before
    // the others because the outer connection is the one to show.
    if (devicePath.contains(QLatin1String("/usb")))
        return 7;
    if (devicePath.contains(QLatin1String("/mmc")))
        return 12;
    if (devicePath.contains(QLatin1String("/ata")))
        return 11;
    if (devicePath.contains(QLatin1String("/nvme")))
        return 17; // NVMe, which the table names "unbekannt"
    if (devicePath.contains(QLatin1String("/firewire")) || devicePath.contains(QLatin1String("/fw")))
        return 4;
    if (devicePath.contains(QLatin1String("/host")) && devicePath.contains(QLatin1String("/target")))
        return 1;
    return 0;
}

std::vector<DriveInformation::Row> DriveInformation::collect()
{
    const QHash<QString, QString> labels = labelsByDevice();
    std::vector<Row> rows;
    for (const CDriveInfo& drive : VolumeTable::systemDrives()) {
        Row row;
        row.root = drive.root;
        // Major number 0 marks file systems without a block device of their own, such as network
        // mounts. They get no disk path, so bus and description stay empty and the removable test
        // is skipped.
        const QString disk = drive.majorMinor.startsWith(QLatin1String("0:"))
                                 ? QString()
                                 : diskSysfsPath(drive.majorMinor);
        row.typeText = typeText(drive, disk);
        row.volumeName = labels.value(drive.majorMinor);
        row.fileSystem = drive.fsType;
        row.serial = QString::number(drive.serial);
        struct statvfs st {};
        // On failure the size texts stay empty and both byte counts keep their -1.
        if (::statvfs(QFile::encodeName(drive.root).constData(), &st) == 0) {
            row.componentSize = QString::number(st.f_namemax);
            // f_blocks counts units of f_frsize, not f_bsize; both factors are widened before
            // multiplying.
            row.totalBytes = int64_t(st.f_blocks) * int64_t(st.f_frsize);
            row.total = GermanNumbers::size(row.totalBytes);
            // What the user can use (df's "Verfügbar"), not what only root may fill.
            row.freeBytes = int64_t(st.f_bavail) * int64_t(st.f_frsize);
            row.free = GermanNumbers::size(row.freeBytes);
        }
        if (!disk.isEmpty()) {
            row.busText = busText(busTypeFromSysfsPath(disk));
            row.description = deviceDescription(disk);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace zelkora
