#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <atomic>
#include <cstdint>

namespace zelkora {

class CVlcLibrary;

// One thumbnail: the file is played for a moment at double speed without sound by a libvlc
// instance of its own, libvlc's snapshot writes the picture at the thumbnail size into a
// temporary file, and the picture comes back as a JPEG of quality 99. Takes a path and gives
// bytes, so that it can run on any thread; nothing of an entry is touched here.
class ThumbnailMaker
{
public:
    struct Options
    {
        QSize size{80, 45};
        bool noDisplay = true; // no window to play into: libvlc's dummy outputs
        bool noSound = true;
        uint32_t window = 0;   // a window to play into, when there is one
    };

    // The JPEG bytes, or empty when the file never played or no snapshot could be taken.
    static QByteArray make(CVlcLibrary& library, const QString& path, const Options& options,
                           const std::atomic<int>* cancel = nullptr);
    // The thumbnail size of a position of the size slider (0..4: a half, three quarters, whole,
    // one and a half, double of 80 x 45), or of a factor.
    static QSize sizeForStep(int step);
    static QSize sizeForFactor(double factor);
};

} // namespace zelkora
