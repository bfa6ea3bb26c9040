#pragma once

#include "model/SharedText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cstdint>
#include <cstring>

class QIODevice;

namespace zelkora {

class StringPool;

// Reads the archive encoding from bytes in memory or from a file through a small window.
// Every read is bounds-checked against the real size and throws ArchiveEofError when the data
// ends early; no length field ever makes it allocate more than the bytes that remain.
class ArchiveReader
{
public:
    ArchiveReader(const char* data, qsizetype size) : m_data(data), m_size(size), m_total(size) {}
    // Keeps a (shared, not copied) reference to the bytes, so a temporary may be passed.
    explicit ArchiveReader(QByteArray bytes);
    // Reads the device from its current position; totalSize is how many bytes it has left.
    // Large project files are never held in memory whole.
    ArchiveReader(QIODevice* source, qint64 totalSize);

    // The fixed-size reads are inline: a large project calls them tens of millions of times.
    int32_t readInt32() { return qFromLittleEndian<int32_t>(take(4)); }
    uint32_t readUInt32() { return qFromLittleEndian<uint32_t>(take(4)); }
    int64_t readInt64() { return qFromLittleEndian<int64_t>(take(8)); }
    uint64_t readUInt64() { return qFromLittleEndian<uint64_t>(take(8)); }
    uint16_t readUInt16() { return qFromLittleEndian<uint16_t>(take(2)); }
    uint8_t readByte() { return uint8_t(*take(1)); }
    double readDouble()
    {
        const uint64_t bits = readUInt64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // The next int32 without consuming it.
    int32_t peekInt32();
    // Reads exactly size bytes.
    QByteArray readBytes(uint64_t size);
    // Both the UTF-16 form and the 8-bit form of older files (Windows-1252).
    QString readString() { return readString(false); }
    // For fields whose texts repeat across entries: shared through the pool when one is set.
    QString readSharedString() { return readString(true); }
    // The same for a SharedText field: equal texts share one node. field (below
    // StringPool::kFields, or -1) names the field of its record, whose last text is tried first.
    SharedText readSharedText(int field = -1);
    uint64_t readCount();
    QStringList readStringList(bool shared = false);

    // A text made from what was read (a file's type from its name), shared like a read one.
    SharedText shared(QStringView text, int field = -1);

    // Short strings of shared fields read from now on go through this pool (may be null).
    void setStringPool(StringPool* pool) { m_pool = pool; }

    qint64 position() const { return m_base + m_pos; }
    qint64 remaining() const { return m_total - position(); }
    bool atEnd() const { return remaining() <= 0; }

private:
    const char* take(uint64_t n)
    {
        if (n <= uint64_t(m_size - m_pos)) {
            const char* p = m_data + m_pos;
            m_pos += qsizetype(n);
            return p;
        }
        return takeSlow(n);
    }
    const char* takeSlow(uint64_t n);
    QString readString(bool shared);
    // Reads the length prefix; wide is true for UTF-16 text.
    uint64_t readLength(bool& wide);
    // The text of length units that follow a length prefix, as a new string.
    QString textOfLength(bool wide, uint64_t length);

    StringPool* m_pool = nullptr;
    QIODevice* m_source = nullptr;
    QByteArray m_buffer;      // the window when reading from a device, or the shared bytes
    const char* m_data;
    qsizetype m_size;         // valid bytes at m_data
    qsizetype m_pos = 0;      // read position in the window
    qint64 m_base = 0;        // stream offset of m_data[0]
    qint64 m_total;           // stream size
};

} // namespace zelkora
