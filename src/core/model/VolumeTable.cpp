/*
 * Builds the drive list from the kernel's mount table. systemDrives() reads the mounts and a map
 * from device number to UUID, then hands both to drivesFrom(), which drops pseudo file systems and
 * chooses a serial for the rest: a hash of the source for network mounts, otherwise digits of the
 * UUID, and failing that the folded statfs id. A serial of 0 means none was found, and each
 * fallback relies on that. Parsing and choosing work on their arguments alone, so they can run
 * without real disks.
 */
#include "VolumeTable.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cstring>

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace zelkora {

namespace {

// mountinfo escapes blanks, tabs, newlines and backslashes as three octal digits.
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // "/media/My\040Disk" becomes "/media/My Disk", as octal 040 is 32. A backslash without
        // three octal digits after it is copied unchanged.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int v = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(v));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    // UTF-8 is decoded only once the bytes are complete, since one character may span several of
    // them.
    return QString::fromUtf8(out);
}

QString hexDigits(const QString& uuid)
{
    QString hex;
    for (QChar c : uuid) {
        if (c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            hex.append(c);
    }
    return hex;
}

uint32_t fsidOf(const QString& mountPoint)
{
    struct statfs st {};
    if (::statfs(QFile::encodeName(mountPoint).constData(), &st) != 0)
        return 0;
    uint32_t words[2];
    static_assert(sizeof(st.f_fsid) == sizeof(words));
    // The words inside f_fsid have no portable member names, so they are copied out as raw memory.
    std::memcpy(words, &st.f_fsid, sizeof words);
    return VolumeTable::foldFsid(words[0], words[1]);
}

} // namespace

std::vector<VolumeTable::Mount> VolumeTable::parseMountInfo(const QByteArray& text)
{
    std::vector<Mount> mounts;
    for (const QByteArray& line : text.split('\n')) {
        // Splitting at blanks works because blanks inside a field are still escaped here;
        // unescaping must come after it.
        const QList<QByteArray> f = line.simplified().split(' ');
        // id parent major:minor root mountpoint options [optional...] - fstype source superopts
        const qsizetype dash = f.indexOf("-");
        // The number of optional fields varies, so type and source are found from the "-". In "36
        // 35 8:17 / /mnt/a rw shared:1 - ext4 /dev/sdb1 rw" it has index 7, the type 8 and the
        // source 9. The empty piece after the last line feed is dropped here too.
        if (f.size() < 7 || dash < 6 || dash + 2 >= f.size())
            continue;
        Mount m;
        m.majorMinor = QString::fromLatin1(f[2]);
        m.mountPoint = unescapeMountField(f[4]);
        m.fsType = QString::fromLatin1(f[dash + 1]);
        m.source = unescapeMountField(f[dash + 2]);
        mounts.push_back(std::move(m));
    }
    return mounts;
}

bool VolumeTable::isPseudoFileSystem(const QString& fsType)
{
    // Names must match exactly; a type in neither this set nor the network set is treated as a
    // local volume.
    static const QSet<QString> pseudo{
        QStringLiteral("proc"),        QStringLiteral("sysfs"),      QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),      QStringLiteral("tmpfs"),      QStringLiteral("ramfs"),
        QStringLiteral("cgroup"),      QStringLiteral("cgroup2"),    QStringLiteral("mqueue"),
        QStringLiteral("debugfs"),     QStringLiteral("tracefs"),    QStringLiteral("securityfs"),
        QStringLiteral("pstore"),      QStringLiteral("bpf"),        QStringLiteral("configfs"),
        QStringLiteral("fusectl"),     QStringLiteral("hugetlbfs"),  QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),   QStringLiteral("rpc_pipefs"),
        QStringLiteral("nsfs"),        QStringLiteral("selinuxfs"),  QStringLiteral("squashfs"),
        QStringLiteral("fuse.gvfsd-fuse"), QStringLiteral("fuse.portal"),
    };
    return pseudo.contains(fsType);
}

bool VolumeTable::isNetworkFileSystem(const QString& fsType)
{
    static const QSet<QString> network{
        QStringLiteral("nfs"),    QStringLiteral("nfs4"),       QStringLiteral("cifs"),
        QStringLiteral("smb3"),   QStringLiteral("smbfs"),      QStringLiteral("fuse.sshfs"),
        QStringLiteral("sshfs"),  QStringLiteral("9p"),         QStringLiteral("afs"),
        QStringLiteral("ceph"),   QStringLiteral("glusterfs"),  QStringLiteral("fuse.rclone"),
        QStringLiteral("davfs"),  QStringLiteral("fuse.davfs2"),
    };
    return network.contains(fsType);
}

uint32_t VolumeTable::serialFromUuid(const QString& fsType, const QString& uuid)
{
    const QString hex = hexDigits(uuid);
    // Too short an id gives 0, which sends drivesFrom() on to the statfs id.
    if (hex.size() < 8)
        return 0;
    // FAT and exFAT: the "ABCD-1234" id is the serial Windows shows. NTFS: its 64-bit serial,
    // of which Windows shows the low half. Others: the leading digits of the UUID.
    QString digits;
    // For vfat "1A2B-3C4D" gives 0x1A2B3C4D; for NTFS "01D2A3B4C5D6E7F8" gives 0xC5D6E7F8. NTFS
    // volumes mounted through FUSE appear as fuseblk, so that type takes the low half as well.
    if (fsType == QLatin1String("vfat") || fsType == QLatin1String("exfat")
        || fsType == QLatin1String("msdos") || fsType == QLatin1String("fat"))
        digits = hex.left(8);
    else if (fsType == QLatin1String("ntfs") || fsType == QLatin1String("ntfs3")
             || fsType == QLatin1String("fuseblk"))
        digits = hex.right(8);
    else
        digits = hex.left(8);
    bool ok = false;
    const uint32_t v = digits.toUInt(&ok, 16);
    return ok ? v : 0;
}

uint32_t VolumeTable::serialFromSource(const QString& source)
{
    uint32_t h = 2166136261u;
    for (char c : source.toUtf8()) {
        h ^= uint8_t(c);
        h *= 16777619u;
    }
    // 0 is reserved for "no serial", so a hash of 0 is moved to 1.
    return h ? h : 1;
}

std::vector<CDriveInfo> VolumeTable::drivesFrom(
    const std::vector<Mount>& mounts, const QHash<QString, QString>& uuidByDevice,
    const std::function<uint32_t(const QString&)>& fsidSerial)
{
    std::vector<CDriveInfo> drives;
    for (const Mount& m : mounts) {
        if (isPseudoFileSystem(m.fsType))
            continue;
        CDriveInfo d;
        d.root = m.mountPoint.endsWith(QLatin1Char('/')) ? m.mountPoint
                                                         : m.mountPoint + QLatin1Char('/');
        d.fsType = m.fsType;
        d.source = m.source;
        d.majorMinor = m.majorMinor;
        // Network mounts are served from their source text alone, which also avoids a statfs call
        // that could block on an unreachable server.
        if (isNetworkFileSystem(m.fsType)) {
            d.serial = serialFromSource(m.source);
        } else {
            // Two mounts of one device share its number and so get the same serial; both stay in
            // the list, in mount order.
            const auto uuid = uuidByDevice.constFind(m.majorMinor);
            if (uuid != uuidByDevice.cend())
                d.serial = serialFromUuid(m.fsType, *uuid);
            // Reached without a matching device too, as with btrfs, whose mounts report an
            // anonymous device number.
            if (d.serial == 0 && fsidSerial)
                d.serial = fsidSerial(m.mountPoint);
        }
        drives.push_back(std::move(d));
    }
    return drives;
}

std::vector<CDriveInfo> VolumeTable::systemDrives()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::vector<Mount> mounts = parseMountInfo(file.readAll());

    QHash<QString, QString> uuidByDevice;
    const QDir byUuid(QStringLiteral("/dev/disk/by-uuid"));
    // The entries are links to device nodes, which QDir lists only with the System filter.
    for (const QString& uuid : byUuid.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat st {};
        // stat follows the link, and st_rdev is the number of the device itself, written as "8:17"
        // to match the mount table's field.
        if (::stat(QFile::encodeName(byUuid.filePath(uuid)).constData(), &st) == 0
            && S_ISBLK(st.st_mode))
            uuidByDevice.insert(QStringLiteral("%1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev)),
                                uuid);
    }
    return drivesFrom(mounts, uuidByDevice, fsidOf);
}

} // namespace zelkora
