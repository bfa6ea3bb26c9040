#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QIODevice;

namespace zelkora {

// Writes the little-endian archive encoding of project files and the clipboard stream: into a
// byte buffer in memory, or through a small buffer into a device.
class ArchiveWriter
{
public:
    ArchiveWriter() = default;
    // Writes into the device whenever the buffer fills; call flush() at the end.
    explicit ArchiveWriter(QIODevice* sink) : m_sink(sink) {}

    // Hands what is buffered to the device; false once any write to it has failed.
    bool flush();


    void writeInt32(int32_t v);
    void writeUInt32(uint32_t v);
    void writeInt64(int64_t v);
    void writeUInt16(uint16_t v);
    void writeByte(uint8_t v);
    void writeDouble(double v);
    void writeBytes(const char* data, qsizetype size);
    // FF FE FF, a growing length field, then UTF-16LE code units.
    void writeString(const QString& s);
    // The count form used inside string lists: 16 bits, else FFFF + 32 bits, else + 64 bits.
    void writeCount(uint64_t n);
    void writeStringList(const QStringList& list);

    QByteArray data() const { return m_data.first(m_length); }
    QByteArray take();

private:
    // Room for n more bytes; returns where they go. Appending through QByteArray's own
    // functions costs more than the encoding itself when a project has millions of strings.
    char* grow(qsizetype n);
    template<typename T>
    void put(T v);

    QIODevice* m_sink = nullptr;
    bool m_sinkFailed = false;
    QByteArray m_data;
    qsizetype m_length = 0;
};

} // namespace zelkora
