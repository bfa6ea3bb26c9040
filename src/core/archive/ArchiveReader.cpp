/*
 * Decodes little-endian numbers, counts and strings from one run of bytes. Reads end in take(),
 * which hands out a pointer into the current window and advances the read position; when the
 * window is too short, takeSlow() refills it from the device or throws. Such a pointer holds only
 * until the next take(), because a refill can move or replace the bytes, so the methods here copy
 * or decode at once. A string is a length prefix followed by its units, and short UTF-16 texts of
 * shared fields go through the pool when one is set.
 */
#include "ArchiveReader.h"

#include "ArchiveEofError.h"
#include "StringPool.h"
#include "Windows1252.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace zelkora {

namespace {

constexpr qsizetype kWindow = 1 << 20;
constexpr uint64_t kListReserveCap = 4096;

} // namespace

// m_data and m_size are read from m_buffer after the move, which works because the class declares
// m_buffer before them.
ArchiveReader::ArchiveReader(QByteArray bytes)
    : m_buffer(std::move(bytes)), m_data(m_buffer.constData()), m_size(m_buffer.size()),
      m_total(m_buffer.size())
{
}

// With an empty window the first read goes straight to takeSlow(). A negative size counts as 0, so
// that read throws.
ArchiveReader::ArchiveReader(QIODevice* source, qint64 totalSize)
    : m_source(source), m_data(nullptr), m_size(0), m_total(std::max<qint64>(totalSize, 0))
{
}

const char* ArchiveReader::takeSlow(uint64_t n)
{
    // Without a device the window is all there is, so running past it is the end of the data.
    if (n > uint64_t(remaining()) || !m_source)
        throw ArchiveEofError();
    // Move what is left of the window to its start and fill up behind it. n is bounded by the
    // bytes the file really has, so a large record makes the window grow only that far.
    const qsizetype left = m_size - m_pos;
    const qsizetype want = std::max<qsizetype>(qsizetype(std::min<qint64>(kWindow, remaining())), qsizetype(n));
    if (m_buffer.size() < want) {
        QByteArray bigger(want, Qt::Uninitialized);
        if (left > 0)
            std::memcpy(bigger.data(), m_data + m_pos, size_t(left));
        m_buffer = std::move(bigger);
    } else if (left > 0) {
        // memmove, since the old and new places can overlap within the one buffer.
        std::memmove(m_buffer.data(), m_data + m_pos, size_t(left));
    }
    // m_base grows by what m_pos loses, which keeps position() and remaining() unchanged by the
    // refill.
    m_base += m_pos;
    m_pos = 0;
    m_size = left;
    m_data = m_buffer.constData();
    const qint64 toRead = std::min<qint64>(m_buffer.size() - m_size, m_total - m_base - m_size);
    qint64 got = 0;
    // A device may deliver less than asked, so reading goes on until it returns nothing or fails.
    // That alone is no error: only fewer than n bytes in the window is.
    while (got < toRead) {
        const qint64 r = m_source->read(m_buffer.data() + m_size + got, toRead - got);
        if (r <= 0)
            break;
        got += r;
    }
    m_size += qsizetype(got);
    // The file shrank while it was read.
    if (n > uint64_t(m_size))
        throw ArchiveEofError();
    m_pos = qsizetype(n);
    return m_data;
}

int32_t ArchiveReader::peekInt32()
{
    const int32_t v = qFromLittleEndian<int32_t>(take(4));
    // Stepping back is possible even after a refill: takeSlow() then leaves m_pos at 4, and the
    // value at the window's start.
    m_pos -= 4;
    return v;
}

QByteArray ArchiveReader::readBytes(uint64_t size)
{
    const char* p = take(size);
    return QByteArray(p, qsizetype(size));
}

uint64_t ArchiveReader::readLength(bool& wide)
{
    uint64_t length = 0;
    wide = false;
    uint8_t b = readByte();
    if (b < 0xFF)
        return b;
    // 300 as an 8-bit length is FF 2C 01. As a UTF-16 length it is FF FE FF FF 2C 01: the 16-bit
    // value FFFE only sets wide, and the length starts over with a single byte.
    uint16_t w = readUInt16();
    if (w == 0xFFFE) {
        wide = true;
        b = readByte();
        if (b < 0xFF)
            return b;
        w = readUInt16();
    }
    if (w < 0xFFFF) {
        length = w;
    } else {
        const uint32_t d = readUInt32();
        length = d < 0xFFFFFFFFu ? d : readUInt64();
    }
    // Halving the remaining bytes instead of doubling length avoids an overflow, so callers can
    // compute length * 2.
    if (wide && length > uint64_t(remaining()) / 2)
        throw ArchiveEofError();
    return length;
}

QString ArchiveReader::textOfLength(bool wide, uint64_t length)
{
    if (!wide)
        return Windows1252::decode(take(length), qsizetype(length));
    const char* p = take(length * 2);
    QString s(qsizetype(length), Qt::Uninitialized);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    std::memcpy(s.data(), p, length * 2);
#else
    for (uint64_t i = 0; i < length; ++i)
        s[qsizetype(i)] = QChar(qFromLittleEndian<uint16_t>(p + 2 * i));
#endif
    return s;
}

QString ArchiveReader::readString(bool shared)
{
    bool wide = false;
    const uint64_t length = readLength(wide);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // The pool compares raw UTF-16 bytes, so 8-bit texts bypass it.
    if (shared && wide && m_pool && length <= uint64_t(StringPool::kMaxLength))
        return m_pool->intern(take(length * 2), qsizetype(length)).text();
#endif
    return textOfLength(wide, length);
}

SharedText ArchiveReader::readSharedText(int field)
{
    bool wide = false;
    const uint64_t length = readLength(wide);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (wide && m_pool && length <= uint64_t(StringPool::kMaxLength))
        return m_pool->intern(take(length * 2), qsizetype(length), field);
#endif
    // Long texts and the 8-bit form of older files are not pooled.
    return SharedText(textOfLength(wide, length));
}

uint64_t ArchiveReader::readCount()
{
    // Unlike a string length, a count starts with 16 bits: 5 is 05 00, and 70000 is FF FF 70 11 01
    // 00.
    const uint16_t w = readUInt16();
    if (w != 0xFFFF)
        return w;
    const uint32_t d = readUInt32();
    if (d != 0xFFFFFFFFu)
        return d;
    return readUInt64();
}

QStringList ArchiveReader::readStringList(bool shared)
{
    const uint64_t n = readCount();
    QStringList list;
    // Every string takes at least one byte, so the remaining bytes bound a sane reservation; a
    // fixed cap keeps a lying count from reserving much before the data runs out.
    list.reserve(qsizetype(std::min<uint64_t>({n, uint64_t(remaining()), kListReserveCap})));
    for (uint64_t i = 0; i < n; ++i)
        list.append(readString(shared));
    return list;
}

SharedText ArchiveReader::shared(QStringView text, int field)
{
    if (!m_pool || text.size() > StringPool::kMaxLength)
        return SharedText(text.toString());
    return m_pool->intern(reinterpret_cast<const char*>(text.utf16()), text.size(), field);
}

} // namespace zelkora
