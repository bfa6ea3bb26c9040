#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace zelkora {

// One picture of a video file without a player: FFmpeg's libraries open the file, seek to the
// key frame before a place and decode forward to it. The picture comes back already scaled to fit
// a box with the shape the video is shown with (sample aspect ratio and rotation applied). Only
// one decoded frame is held at a time, whatever the video's size; the scaler is kept between
// files. One grabber per thread.
class FrameGrabber
{
public:
    enum class Opened {
        Video,   // a video stream that can be decoded
        NoVideo, // the file was read: it has no picture (audio only, empty, broken inside)
        Foreign, // the libraries do not know the file: another reader may
    };

    FrameGrabber();
    ~FrameGrabber();
    FrameGrabber(const FrameGrabber&) = delete;
    FrameGrabber& operator=(const FrameGrabber&) = delete;

    // Gives up (as soon as it can) once stop() answers true or the deadline passed.
    void setStop(std::function<bool()> stop, std::chrono::steady_clock::time_point deadline);
    Opened open(const QByteArray& localPath);
    void close();

    // Play time in seconds (0 when the file does not say).
    double duration() const;
    // The first frame at or after the place (seconds from the start), or the last frame when the
    // video ends before it; scaled to fit box. Null when nothing could be decoded.
    QImage frameAt(double seconds, QSize box);
    // A key frame near the place, decoded alone (a fraction of decoding up to the place): the
    // first at or after it when that lies at most after seconds later, else, with before > 0,
    // the last before it when that lies at most before seconds earlier. Null when there is none
    // that near (or it does not decode): decoding forward with frameAt is then the caller's
    // choice.
    QImage keyFrameNear(double seconds, double after, double before, QSize box);
    // The time of the last picture given, in seconds from the start of the video.
    double lastTime() const;

    // The size the picture is shown in, in pixels (rotation applied); for tests and the box.
    QSize displaySize() const;

private:
    int64_t streamTime(double seconds) const;
    double secondsOf(int64_t time) const;
    // The frame held, scaled to fit box with the shape it is shown with.
    QImage picture(QSize box);

    struct State;
    std::unique_ptr<State> m;
    double m_lastTime = 0;
};

} // namespace zelkora
