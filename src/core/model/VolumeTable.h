#pragma once

#include "CDriveInfo.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace zelkora {

// Finds the mounted volumes of this machine and gives each a stable 32-bit serial that,
// where possible, equals what Windows shows for the same volume, so that catalogues made on
// Windows find their disks here.
class VolumeTable
{
public:
    struct Mount
    {
        QString majorMinor; // "8:17"
        QString mountPoint; // unescaped, without trailing "/" (except "/")
        QString fsType;
        QString source;
    };

    // The lines of /proc/self/mountinfo, in order.
    static std::vector<Mount> parseMountInfo(const QByteArray& text);
    // proc, sysfs, cgroup, devpts, tmpfs ...: never drives.
    static bool isPseudoFileSystem(const QString& fsType);
    static bool isNetworkFileSystem(const QString& fsType);
    // The serial a volume of this file system type with this UUID has; 0 when the UUID has no
    // usable hex digits.
    static uint32_t serialFromUuid(const QString& fsType, const QString& uuid);
    // A 32-bit FNV-1a hash of a network mount's source; never 0.
    static uint32_t serialFromSource(const QString& source);
    static uint32_t foldFsid(uint32_t low, uint32_t high) { return low ^ high; }

    // The drives described by these mounts. uuidByDevice maps "major:minor" to the UUID of the
    // block device; fsidSerial gives the folded statfs id of a mount point (0 if unknown).
    static std::vector<CDriveInfo> drivesFrom(const std::vector<Mount>& mounts,
                                              const QHash<QString, QString>& uuidByDevice,
                                              const std::function<uint32_t(const QString&)>& fsidSerial);

    // The drives of this machine now.
    static std::vector<CDriveInfo> systemDrives();
};

} // namespace zelkora
