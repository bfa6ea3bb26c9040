#include "ThumbnailMaker.h"

#include "platform/LocalPath.h"
#include "playback/CVlcLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <vector>

namespace zelkora {

namespace {

// A file that takes longer than this keeps the best picture found until then (a hanging network
// disk, a huge file that decodes slowly).
constexpr auto kBudget = std::chrono::seconds(20);

constexpr int kWaitForPlaying = 5000;
constexpr int kAttempts = 5;
constexpr int kAttemptMs = 1000;
constexpr int kPollMs = 20;
constexpr int kErrorState = 7; // libvlc gave up on the file

// The player will show no picture any more: it failed, or the file ended (or could not start).
bool gone(int state) { return state == kErrorState || state == CVlcLibrary::Ended; }

} // namespace

ThumbnailMaker::ThumbnailMaker(CVlcLibrary* vlc, const Options& options) : m_vlc(vlc), m_options(options) {}

ThumbnailMaker::~ThumbnailMaker()
{
    if (m_instance)
        m_vlc->fn().vlc_release(m_instance);
}

QSize ThumbnailMaker::sizeForFactor(double factor)
{
    return QSize(int(80 * factor), int(45 * factor));
}

QSize ThumbnailMaker::sizeForStep(int step)
{
    static const double factors[] = {0.5, 0.75, 1.0, 1.5, 2.0};
    return sizeForFactor(factors[std::clamp(step, 0, 4)]);
}

double ThumbnailMaker::brightnessSpread(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    double sum = 0, squares = 0;
    const qsizetype n = qsizetype(rgb.width()) * rgb.height();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const double luma = 0.299 * qRed(line[x]) + 0.587 * qGreen(line[x]) + 0.114 * qBlue(line[x]);
            sum += luma;
            squares += luma * luma;
        }
    }
    const double mean = sum / double(n);
    return std::sqrt(std::max(0.0, squares / double(n) - mean * mean));
}

QImage ThumbnailMaker::onCanvas(const QImage& picture, QSize size)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QSize fitted = picture.size().scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted);
    if (picture.size() == fitted)
        painter.drawImage(target.topLeft(), picture);
    else
        painter.drawImage(target, picture);
    painter.end();
    return canvas;
}

QByteArray ThumbnailMaker::jpeg(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(99);
    if (picture.isNull() || !writer.write(picture))
        bytes.clear();
    return bytes;
}

QByteArray ThumbnailMaker::make(const QString& path, const Stop& stop)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QImage picture;
    // A DVD folder plays in libvlc as a disc; the libraries would see no file.
    if (info.isDir()) {
        picture = fromVlc(path, stop);
    } else if (info.size() > 0) {
        // What FFmpeg's file reader does not know is not handed to libvlc: its playlist and
        // streaming modules would fetch whatever addresses a file in disguise names.
        m_grabber.setStop(stop, std::chrono::steady_clock::now() + kBudget);
        if (m_grabber.open(LocalPath::encode(path)) == FrameGrabber::Opened::Video)
            picture = fromFrames(stop);
        m_grabber.close();
    }
    return picture.isNull() ? QByteArray() : jpeg(onCanvas(picture, m_options.size));
}

QImage ThumbnailMaker::mostVaried(const std::vector<std::function<QImage()>>& places, const Stop& stop)
{
    QImage best;
    double bestSpread = -1;
    for (const auto& place : places) {
        if (bestSpread >= kUniformSpread || (stop && stop()))
            break;
        const QImage picture = place();
        if (const double spread = brightnessSpread(picture); spread > bestSpread) {
            best = picture;
            bestSpread = spread;
        }
    }
    return best;
}

QImage ThumbnailMaker::frameNear(double seconds)
{
    // A key frame shortly after the place decodes alone; without one, decoding goes forward from
    // the key frame before it to the place itself.
    QImage picture = m_grabber.keyFrameNear(seconds, kKeyFrameReach, 0, m_options.size);
    return picture.isNull() ? m_grabber.frameAt(seconds, m_options.size) : picture;
}

QImage ThumbnailMaker::fromFrames(const Stop& stop)
{
    const double duration = m_grabber.duration();
    // A clip that ends before the first place gives its last frame: no key frame lies after it.
    std::vector<std::function<QImage()>> places{[this] { return frameNear(kFirstPlace); }};
    for (double share : kLaterPlaces) {
        if (duration > 0)
            places.push_back([this, at = share * duration] { return frameNear(at); });
    }
    return mostVaried(places, stop);
}

QImage ThumbnailMaker::fromVlc(const QString& path, const Stop& stop)
{
    if (!m_vlc || !m_vlc->isLoaded())
        return {};
    const auto& fn = m_vlc->fn();
    if (!m_instance) {
        // An instance of this maker's own, never the players' engines, kept for all its files.
        std::vector<const char*> args{"-I", "dummy", "--ignore-config", "--no-video-title-show",
                                      "--no-snapshot-preview", "--quiet", "--vout=vdummy"};
        if (m_options.noSound)
            args.push_back("--aout=adummy");
        m_instance = fn.vlc_new(int(args.size()), args.data());
        if (!m_instance)
            return {};
    }
    void* player = nullptr;
    if (void* media = fn.media_new_path(m_instance, LocalPath::encode(path).constData())) {
        player = fn.media_player_new_from_media(media);
        fn.media_release(media);
    }
    if (!player)
        return {};
    // The snapshot goes to a private folder of this file, which never outlives it.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("zelkora-XXXXXX")));
    const QString snapshot = folder.filePath(QStringLiteral("bild.png"));
    fn.media_player_set_rate(player, 2.0f);
    fn.media_player_play(player);
    QElapsedTimer clock;
    clock.start();
    int state = 0;
    while ((state = fn.media_player_get_state(player)) != CVlcLibrary::Playing && !gone(state)
           && clock.elapsed() < kWaitForPlaying && !(stop && stop()))
        QThread::msleep(kPollMs);
    // Instead of sleeping a second before each try, ask as soon as the video output exists:
    // a snapshot answers -1 until then. Width alone: libvlc keeps the picture's shape.
    bool taken = false;
    for (int attempt = 0; attempt < kAttempts && !taken && !gone(state) && !(stop && stop()) && folder.isValid();
         ++attempt) {
        fn.audio_set_track(player, -1);
        QElapsedTimer wait;
        wait.start();
        while (!taken && !gone(state) && wait.elapsed() < kAttemptMs && !(stop && stop())) {
            taken = fn.video_take_snapshot(player, 0, LocalPath::encode(snapshot).constData(),
                                           unsigned(m_options.size.width()), 0) == 0
                    && LocalPath::exists(snapshot);
            if (!taken)
                QThread::msleep(kPollMs);
            state = fn.media_player_get_state(player);
        }
    }
    QImage best;
    if (taken) {
        // The same rule as for files: the first shown frame is only a start (a DVD often opens
        // black); the picture about two seconds in, and later places while it is nearly one
        // colour.
        const auto snapAt = [&](int64_t ms, bool seek) {
            const int64_t length = fn.media_player_get_length(player);
            if (seek && length > 0)
                fn.media_player_set_position(player, float(double(ms) / double(length)));
            QElapsedTimer wait;
            wait.start();
            // It plays at double speed: two seconds of the film take one, a seek a moment.
            while (!gone(state = fn.media_player_get_state(player)) && fn.media_player_get_time(player) < ms
                   && wait.elapsed() < 2 * kAttemptMs && !(stop && stop()))
                QThread::msleep(kPollMs);
            QFile::remove(snapshot);
            if (gone(state) || (stop && stop())
                || fn.video_take_snapshot(player, 0, LocalPath::encode(snapshot).constData(),
                                          unsigned(m_options.size.width()), 0) != 0
                || !LocalPath::exists(snapshot))
                return QImage();
            return QImage(snapshot);
        };
        const QImage shown(snapshot);
        const int64_t length = fn.media_player_get_length(player);
        const int64_t first = int64_t(kFirstPlace * 1000);
        std::vector<std::function<QImage()>> places{[&shown] { return shown; }};
        if (length <= 0 || length > first)
            places.push_back([&] { return snapAt(first, false); });
        for (double share : kLaterPlaces) {
            if (length > 0)
                places.push_back([&, at = int64_t(share * double(length))] { return snapAt(at, true); });
        }
        best = mostVaried(places, stop);
    }
    fn.media_player_stop(player);
    fn.media_player_release(player);
    return best;
}

} // namespace zelkora
