#include "ThumbnailMaker.h"

#include "platform/LocalPath.h"
#include "playback/CVlcLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QThread>
#include <QUuid>
#include <vector>

namespace zelkora {

namespace {

constexpr int kWaitForPlaying = 5000;
constexpr int kAttempts = 5;
constexpr int kAttemptMs = 1000;
constexpr int kPollMs = 20;
constexpr int kErrorState = 7; // libvlc gave up on the file

// The player will show no picture any more: it failed, or the file ended (or could not start).
bool gone(int state) { return state == kErrorState || state == CVlcLibrary::Ended; }

} // namespace

QSize ThumbnailMaker::sizeForFactor(double factor)
{
    return QSize(int(80 * factor), int(45 * factor));
}

QSize ThumbnailMaker::sizeForStep(int step)
{
    static const double factors[] = {0.5, 0.75, 1.0, 1.5, 2.0};
    return sizeForFactor(factors[std::clamp(step, 0, 4)]);
}

QByteArray ThumbnailMaker::make(CVlcLibrary& library, const QString& path, const Options& options,
                                const std::atomic<int>* cancel)
{
    if (!library.isLoaded() || !LocalPath::exists(path))
        return {};
    const auto& fn = library.fn();
    // An instance of its own for each file, never the players' engines.
    std::vector<const char*> args{"-I", "dummy", "--ignore-config", "--no-video-title-show", "--no-snapshot-preview",
                                  "--quiet"};
    if (options.noDisplay)
        args.push_back("--vout=vdummy");
    if (options.noSound)
        args.push_back("--aout=adummy");
    void* instance = fn.vlc_new(int(args.size()), args.data());
    if (!instance)
        return {};
    void* player = nullptr;
    if (void* media = fn.media_new_path(instance, LocalPath::encode(path).constData())) {
        player = fn.media_player_new_from_media(media);
        fn.media_release(media);
    }
    // The picture goes to a temporary file of this run, which never outlives it.
    const QString snapshot = QDir(QDir::tempPath()).filePath(QStringLiteral("zelkora-%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QByteArray jpeg;
    if (player) {
        if (options.window)
            fn.media_player_set_xwindow(player, options.window);
        fn.media_player_set_rate(player, 2.0f);
        fn.media_player_play(player);
        QElapsedTimer clock;
        clock.start();
        int state = 0;
        while ((state = fn.media_player_get_state(player)) != CVlcLibrary::Playing && !gone(state)
               && clock.elapsed() < kWaitForPlaying)
            QThread::msleep(kPollMs);
        // Instead of sleeping a second before each try, ask as soon as the video output exists:
        // a snapshot answers -1 until then.
        bool taken = false;
        // A file libvlc cannot open is given up at once rather than after every attempt.
        for (int attempt = 0; attempt < kAttempts && !taken && !gone(state) && !(cancel && cancel->load());
             ++attempt) {
            fn.audio_set_track(player, -1);
            QElapsedTimer wait;
            wait.start();
            while (!taken && !gone(state) && wait.elapsed() < kAttemptMs) {
                taken = fn.video_take_snapshot(player, 0, LocalPath::encode(snapshot).constData(),
                                               unsigned(options.size.width()), unsigned(options.size.height())) == 0
                        && LocalPath::exists(snapshot);
                if (!taken)
                    QThread::msleep(kPollMs);
                state = fn.media_player_get_state(player);
            }
        }
        fn.media_player_stop(player);
        fn.media_player_release(player);
        if (taken) {
            const QImage picture(snapshot);
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(99);
            if (picture.isNull() || !writer.write(picture))
                jpeg.clear();
        }
    }
    QFile::remove(snapshot);
    fn.vlc_release(instance);
    return jpeg;
}

} // namespace zelkora
