#pragma once

#include <QByteArray>
#include <vector>

namespace zelkora {

// Several pictures of one video, in the order of their times: each a JPEG of the thumbnail's
// size and shape, with the second of the video it shows.
struct Storyboard
{
    struct Frame
    {
        double seconds = 0;
        QByteArray jpeg;
    };
    std::vector<Frame> frames;

    bool isEmpty() const { return frames.empty(); }
    // The frame for a point across a picture of the given width: the left edge is the first
    // frame, the right edge the last, each frame an equal share between. -1 when there is none.
    int frameAt(int x, int width) const { return indexAt(x, width, int(frames.size())); }
    static int indexAt(int x, int width, int count);
};

} // namespace zelkora
