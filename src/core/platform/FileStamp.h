#pragma once

#include <QByteArray>
#include <QString>

namespace zelkora {

// What a file was when it was read or written: size, time of the last change (nanoseconds)
// and a hash of its bytes. Another program's change shows in at least one of them, even one
// that kept the size and the second of the change.
struct FileStamp
{
    qint64 size = -1; // -1: the file could not be read
    qint64 modifiedNs = 0;
    QByteArray hash;

    static FileStamp of(const QString& path);
    bool isValid() const { return size >= 0; }
    bool operator==(const FileStamp& other) const
    {
        return size == other.size && modifiedNs == other.modifiedNs && hash == other.hash;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

} // namespace zelkora
