/*
 * Builds the whole GIF in memory: the picture is reduced to palette indices, the header and colour
 * table are written, and the pixels then run through an LZW dictionary whose codes a bit writer
 * packs into sub-blocks. The dictionary and the code width must stay in step with what a decoder
 * rebuilds from the codes alone. A picture that cannot be converted gives an empty array.
 */
#include "GifEncoder.h"

#include <QImage>

#include <unordered_map>

namespace zelkora {

namespace {

void put16(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// Variable-length codes, least significant bit first, in sub-blocks of at most 255 bytes.
class CodeWriter
{
public:
    explicit CodeWriter(QByteArray& out) : m_out(out) {}
    void write(int code, int bits)
    {
        // Fewer than 8 bits are left over from the last call and a code has at most 12, so 32 bits
        // are ample.
        m_buffer |= uint32_t(code) << m_bits;
        m_bits += bits;
        while (m_bits >= 8) {
            byte(char(m_buffer & 0xff));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    void finish()
    {
        if (m_bits > 0)
            byte(char(m_buffer & 0xff));
        flushBlock();
        m_out.append('\0'); // the block terminator
    }

private:
    void byte(char b)
    {
        m_block.append(b);
        if (m_block.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        // A block of length 0 would read as the terminator; this happens when the data ends
        // exactly on a full block.
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    uint32_t m_buffer = 0;
    int m_bits = 0;
};

} // namespace

QByteArray GifEncoder::encode(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    if (image.isNull())
        return {};
    QList<QRgb> table = image.colorTable();
    // The header announces 256 colours, so a shorter table is padded with black to keep the
    // following bytes in place.
    table.resize(256, qRgb(0, 0, 0));

    QByteArray out("GIF89a");
    put16(out, image.width());
    put16(out, image.height());
    out.append(char(0xF7)); // a global table of 256 colours, 8 bits a channel
    out.append('\0');       // background colour
    out.append('\0');       // no aspect ratio
    for (QRgb c : table) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(',');
    put16(out, 0);
    put16(out, 0);
    put16(out, image.width());
    put16(out, image.height());
    out.append('\0'); // no local table, not interlaced

    constexpr int minimumBits = 8;
    constexpr int clear = 1 << minimumBits;
    constexpr int end = clear + 1;
    out.append(char(minimumBits));
    CodeWriter codes(out);
    std::unordered_map<uint32_t, int> dictionary; // (prefix code << 8 | byte) -> code
    int next = end + 1;
    int bits = minimumBits + 1;
    // Codes widen once the next free code no longer fits, as the decoder expects them to.
    const auto emit = [&](int code) {
        codes.write(code, bits);
        // The check runs before the caller adds its entry, because a decoder is one entry behind:
        // with next at 512 this code still has 9 bits, the following one 10.
        if (next >= (1 << bits) && bits < 12)
            ++bits;
    };
    emit(clear);
    int prefix = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int pixel = line[x];
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            // Four pixels of value 5 give the codes 256, 5, 258, 5, 257: the pair (5, 5) becomes
            // 258 and is reused at once.
            const uint32_t key = uint32_t(prefix) << 8 | uint32_t(pixel);
            const auto found = dictionary.find(key);
            if (found != dictionary.end()) {
                prefix = found->second;
                continue;
            }
            emit(prefix);
            if (next >= 4095) { // the table is full: start a new one
                emit(clear);
                dictionary.clear();
                next = end + 1;
                bits = minimumBits + 1;
            } else {
                dictionary.emplace(key, next++);
            }
            prefix = pixel;
        }
    }
    // The last run is still unwritten when the pixels end.
    if (prefix >= 0)
        emit(prefix);
    emit(end);
    codes.finish();
    out.append(';');
    return out;
}

} // namespace zelkora
