#include "StoryboardMaker.h"

#include "platform/LocalPath.h"
#include "thumbnails/ThumbnailMaker.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace zelkora {

namespace {

// A file that takes longer than this keeps the frames found until then.
constexpr auto kBudget = std::chrono::seconds(60);
// Next key frames tried for a frame that is nearly one colour.
constexpr int kUniformTries = 3;

} // namespace

StoryboardMaker::StoryboardMaker(QSize size, int frames) : m_size(size), m_frames(std::clamp(frames, 1, kMaxFrames)) {}

Storyboard StoryboardMaker::make(const QString& path, const Stop& stop)
{
    Storyboard board;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return board;
    m_grabber.setStop(stop, std::chrono::steady_clock::now() + kBudget);
    if (m_grabber.open(LocalPath::encode(path)) != FrameGrabber::Opened::Video) {
        m_grabber.close();
        return board;
    }
    const double length = m_grabber.duration();
    const double from = length * kMargin;
    const double share = length > 0 ? length * (1 - 2 * kMargin) / m_frames : 0;
    const auto stopped = [&stop] { return stop && stop(); };
    double last = -1; // the time of the frame taken last: every frame comes after it
    for (int i = 0; i < m_frames && !stopped(); ++i) {
        const double place = from + share * (i + 0.5);
        const double shareEnd = from + share * (i + 1);
        QImage best;
        double bestSpread = -1, bestTime = 0;
        double at = std::max(place, last + 0.001);
        for (int attempt = 0; attempt <= kUniformTries && bestSpread < ThumbnailMaker::kUniformSpread && !stopped();
             ++attempt) {
            // The first try may take the key frame before the place; a retry only later ones.
            QImage picture = m_grabber.keyFrameNear(at, share / 2, attempt == 0 ? share / 2 : 0, m_size);
            double time = m_grabber.lastTime();
            if (attempt == 0 && (picture.isNull() || time <= last)) {
                picture = m_grabber.frameAt(at, m_size);
                time = m_grabber.lastTime();
            }
            if (picture.isNull())
                break;
            if (time <= last || (attempt > 0 && time > shareEnd))
                break;
            if (const double spread = ThumbnailMaker::brightnessSpread(picture); spread > bestSpread) {
                best = picture;
                bestSpread = spread;
                bestTime = time;
            }
            at = time + 0.001;
        }
        if (best.isNull())
            continue;
        board.frames.push_back({bestTime, ThumbnailMaker::jpeg(ThumbnailMaker::onCanvas(best, m_size))});
        last = bestTime;
    }
    m_grabber.close();
    return board;
}

} // namespace zelkora
