#pragma once

#include <QByteArray>

class QImage;

namespace zelkora {

// A picture as a GIF file (GIF89a, one frame, 256 colours at most, LZW): Qt reads GIF but
// cannot write it, and the snapshot dialog offers it.
class GifEncoder
{
public:
    static QByteArray encode(const QImage& picture);
};

} // namespace zelkora
