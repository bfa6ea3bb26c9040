#pragma once

#include <QString>
#include <cstdint>

namespace zelkora {

// A mounted volume: its root (mount point with a trailing "/") and its 32-bit serial
// (0 = unknown).
struct CDriveInfo
{
    QString root;
    uint32_t serial = 0;
    QString fsType;
    QString source;
    QString majorMinor; // the block device, "8:17"; "0:nn" for file systems without one

    friend bool operator==(const CDriveInfo&, const CDriveInfo&) = default;
};

} // namespace zelkora
