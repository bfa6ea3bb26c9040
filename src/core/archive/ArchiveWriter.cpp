/*
 * Encodes values as little-endian bytes in m_data, whose size is the room available while m_length
 * counts the bytes in use. Writes get their place from grow(), except large blocks bound for a
 * device, which skip the buffer. With a device, a full buffer is flushed and used again. A failed
 * device write is only remembered, so the caller learns of it from flush(), which must also be
 * called last to send the rest.
 */
#include "ArchiveWriter.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace zelkora {

QByteArray ArchiveWriter::take()
{
    // Cuts off the unused room behind the written bytes. With a device, only what has not been
    // flushed yet is returned.
    m_data.truncate(m_length);
    m_length = 0;
    return std::move(m_data);
}

namespace {

constexpr qsizetype kSinkBuffer = 1 << 20;

} // namespace

bool ArchiveWriter::flush()
{
    if (m_sink && m_length > 0) {
        if (!m_sinkFailed && m_sink->write(m_data.constData(), m_length) != m_length)
            m_sinkFailed = true;
        // The bytes are dropped even after a failure, so a dead device does not make the buffer
        // grow.
        m_length = 0;
    }
    return !m_sinkFailed;
}

char* ArchiveWriter::grow(qsizetype n)
{
    // With a device, one buffer is reused: it stays in the cache and never faults in new pages.
    if (m_sink && m_length + n > kSinkBuffer)
        flush();
    // Doubling keeps repeated appends cheap, and the extra 4096 gives an empty buffer a start: the
    // first 4 bytes allocate 4100. Resizing can move the data, so a returned pointer holds only
    // until the next grow().
    if (m_length + n > m_data.size())
        m_data.resize(std::max<qsizetype>(2 * m_data.size(), m_length + n + 4096));
    char* p = m_data.data() + m_length;
    m_length += n;
    return p;
}

template<typename T>
void ArchiveWriter::put(T v)
{
    qToLittleEndian(v, grow(sizeof(T)));
}

void ArchiveWriter::writeInt32(int32_t v) { put(v); }
void ArchiveWriter::writeUInt32(uint32_t v) { put(v); }
void ArchiveWriter::writeInt64(int64_t v) { put(v); }
void ArchiveWriter::writeUInt16(uint16_t v) { put(v); }
void ArchiveWriter::writeByte(uint8_t v) { *grow(1) = char(v); }

void ArchiveWriter::writeDouble(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put(bits);
}

void ArchiveWriter::writeBytes(const char* data, qsizetype size)
{
    // Blocks of 256 KiB and more go to the device without a copy. What is buffered must go first
    // to keep the order.
    if (m_sink && size >= kSinkBuffer / 4) {
        flush();
        if (!m_sinkFailed && m_sink->write(data, size) != size)
            m_sinkFailed = true;
        return;
    }
    if (size > 0)
        std::memcpy(grow(size), data, size_t(size));
}

void ArchiveWriter::writeString(const QString& s)
{
    const uint64_t n = uint64_t(s.size());
    // FF announces a longer length field, so 254 is the largest length in one byte. "abc" becomes
    // FF FE FF 03 61 00 62 00 63 00.
    if (n < 0xFF) {
        // The common short form in one step: FF FE FF, one length byte, the code units.
        char* p = grow(4 + qsizetype(2 * n));
        p[0] = char(0xFF);
        p[1] = char(0xFE);
        p[2] = char(0xFF);
        p[3] = char(n);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        if (n)
            std::memcpy(p + 4, s.constData(), 2 * n);
#else
        for (qsizetype i = 0; i < s.size(); ++i)
            qToLittleEndian<uint16_t>(s.at(i).unicode(), p + 4 + 2 * i);
#endif
        return;
    }
    writeByte(0xFF);
    writeUInt16(0xFFFE);
    writeByte(0xFF);
    // FFFE marks UTF-16 text in a prefix, so a length of 65534 already takes the 32-bit form.
    // writeCount() has no such mark and still writes it in 16 bits.
    if (n < 0xFFFE) {
        writeUInt16(uint16_t(n));
    } else {
        writeUInt16(0xFFFF);
        if (n < 0xFFFFFFFFu) {
            writeUInt32(uint32_t(n));
        } else {
            writeUInt32(0xFFFFFFFFu);
            writeInt64(int64_t(n));
        }
    }
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    writeBytes(reinterpret_cast<const char*>(s.constData()), s.size() * 2);
#else
    for (QChar c : s)
        writeUInt16(c.unicode());
#endif
}

void ArchiveWriter::writeCount(uint64_t n)
{
    if (n < 0xFFFF) {
        writeUInt16(uint16_t(n));
        return;
    }
    writeUInt16(0xFFFF);
    if (n < 0xFFFFFFFFu) {
        writeUInt32(uint32_t(n));
        return;
    }
    writeUInt32(0xFFFFFFFFu);
    writeInt64(int64_t(n));
}

void ArchiveWriter::writeStringList(const QStringList& list)
{
    writeCount(uint64_t(list.size()));
    for (const QString& s : list)
        writeString(s);
}

} // namespace zelkora
