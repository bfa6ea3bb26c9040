#include "PictureHash.h"

#include <QBuffer>
#include <QImageReader>

#include <bit>

namespace zelkora {

uint64_t PictureHash::of(const QImage& picture)
{
    const QImage small = picture.convertToFormat(QImage::Format_Grayscale8)
                             .scaled(9, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    uint64_t hash = 0;
    for (int y = 0; y < 8; ++y) {
        const uchar* line = small.constScanLine(y);
        for (int x = 0; x < 8; ++x)
            hash = (hash << 1) | (line[x] > line[x + 1] ? 1u : 0u);
    }
    return hash;
}

bool PictureHash::ofJpeg(const QByteArray& jpeg, uint64_t* hash)
{
    // Decoded straight at the hash's size: the JPEG decoder then reads an eighth of the
    // picture, which matters for a catalogue of 100,000 thumbnails.
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "jpeg");
    reader.setScaledSize(QSize(9, 8));
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    *hash = of(picture);
    return true;
}

int PictureHash::distance(uint64_t a, uint64_t b) { return std::popcount(a ^ b); }

} // namespace zelkora
