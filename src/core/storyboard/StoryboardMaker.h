#pragma once

#include "Storyboard.h"
#include "thumbnails/FrameGrabber.h"

#include <QSize>
#include <QString>
#include <functional>

namespace zelkora {

// The storyboard of a video file: frames spread over its play time (the first and last few
// percent left out, where titles, black and credits are), each the key frame nearest its place
// when one lies within half a place's share (it decodes alone), else decoded forward to the
// place. A frame that is nearly one colour is replaced by the next key frames of its share while
// they are, and the most varied kept. A clip with fewer frames than places gives the ones it
// has, each once. Takes a path and gives pictures: nothing of an entry is touched here. One
// maker per thread.
class StoryboardMaker
{
public:
    using Stop = std::function<bool()>;

    StoryboardMaker(QSize size, int frames);

    // Empty when the file has no picture (missing, a folder, no video, broken, stopped).
    Storyboard make(const QString& path, const Stop& stop = {});

    // The share of the play time left out at the start and at the end.
    static constexpr double kMargin = 0.05;
    // The most frames a storyboard has, and its default.
    static constexpr int kMaxFrames = 64;
    static constexpr int kDefaultFrames = 8;

private:
    QSize m_size;
    int m_frames;
    FrameGrabber m_grabber;
};

} // namespace zelkora
