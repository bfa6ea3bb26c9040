// Thumbnails of 20 generated clips (30 s, 1280 x 720, H.264) made one after another as the
// thumbnail dialog and `zkat thumbnails` make them, printed as seconds per file beside the
// target (under 0.5 s per typical file) and beside `ffmpegthumbnailer -s 80` on the same clips.
//
// Usage: thumbnail_bench [CLIP-DIR]   (default: $TMPDIR/zelkora-bench/clips720; kept between runs)
#include "platform/ProcessSetup.h"
#include "playback/CVlcLibrary.h"
#include "thumbnails/ThumbnailMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace zelkora;

namespace {

constexpr int kClips = 20;

QStringList makeClips(const QString& dir)
{
    QDir().mkpath(dir);
    QStringList paths;
    for (int i = 0; i < kClips; ++i)
        paths << QDir(dir).filePath(QStringLiteral("clip%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
    if (QFile::exists(paths.last()))
        return paths;
    std::printf("Making %d clips of 30 s 720p with ffmpeg (once) ...\n", kClips);
    std::fflush(stdout);
    for (int i = 0; i < kClips; ++i) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc2=size=1280x720:rate=%1:duration=30").arg(i % 2 ? 30 : 25),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("sine=frequency=%1:duration=30").arg(300 + 10 * i), QStringLiteral("-c:v"),
                      QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                      QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                      QStringLiteral("aac"), QStringLiteral("-shortest"), paths[i] + QStringLiteral(".part.mp4")});
        ffmpeg.waitForFinished(-1);
        QFile::rename(paths[i] + QStringLiteral(".part.mp4"), paths[i]);
    }
    return paths;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    ProcessSetup::prepare(argv);
    QCoreApplication app(argc, argv);
    CVlcLibrary vlc;
    if (!vlc.load(QStringLiteral("libvlc.so.5"))) {
        std::printf("libvlc is missing (%s)\n", qPrintable(vlc.missingNames()));
        return 1;
    }
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir::temp().filePath(QStringLiteral("zelkora-bench/clips720"));
    const QStringList paths = makeClips(dir);

    ThumbnailMaker::Options options;
    options.size = QSize(80, 45);
    int made = 0;
    auto start = std::chrono::steady_clock::now();
    for (const QString& p : paths)
        made += ThumbnailMaker::make(vlc, p, options).isEmpty() ? 0 : 1;
    const double ours = seconds(start);
    std::printf("thumbnails of %d clips (30 s, 720p, H.264), 80 x 45: %d made, %.3f s per file, %.2f files/s   "
                "target < 0.5 s per file\n",
                kClips, made, ours / kClips, kClips / ours);

    QTemporaryDir out;
    int theirs = 0;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < paths.size(); ++i) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(QStringLiteral("ffmpegthumbnailer"),
                {QStringLiteral("-s"), QStringLiteral("80"), QStringLiteral("-i"), paths[i], QStringLiteral("-o"),
                 out.filePath(QStringLiteral("%1.jpg").arg(i))});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            break;
        ++theirs;
    }
    const double ffmpeg = seconds(start);
    if (theirs == kClips)
        std::printf("ffmpegthumbnailer -s 80 on the same clips:            %.3f s per file, %.2f files/s   "
                    "(ours: %.2fx its rate)\n",
                    ffmpeg / kClips, kClips / ffmpeg, ffmpeg / ours);
    else
        std::printf("ffmpegthumbnailer: not installed or failed (package ffmpegthumbnailer)\n");
    return 0;
}
