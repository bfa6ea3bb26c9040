// The analysis of new files: the list refresh reading technical properties of 200 generated
// clips with one worker and with one per core, printed beside the target (1.7x the files per
// second of one worker on 2 cores) and beside the mediainfo program given all files at once;
// then camera data and GPS tracks of 100 of them read with ExifTool (one run per worker, the
// whole list on its input) beside one plain exiftool call over the same files with the same
// options (target: at least 0.9x of it).
//
// Usage: analysis_bench [CLIP-DIR]   (default: $TMPDIR/zelkora-bench/clips; kept between runs)
#include "media/ListRefresh.h"
#include "media/MediaAnalysisJob.h"
#include "media/MediaInfoLibrary.h"
#include "jobs/WorkerCount.h"
#include "metadata/ExifTool.h"
#include "metadata/MetadataRun.h"
#include "model/CZelkoraDoc.h"
#include "platform/ProcessSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace zelkora;

namespace {

constexpr int kClips = 200;
constexpr int kDistinct = 20;

// 20 different short clips (sizes, rates, codecs), each copied ten times under its own name.
QStringList makeClips(const QString& dir)
{
    QDir().mkpath(dir);
    QStringList paths;
    for (int i = 0; i < kClips; ++i)
        paths << QDir(dir).filePath(QStringLiteral("clip%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(i % 2 ? "mkv" : "mp4"));
    if (QFile::exists(paths.last()))
        return paths;
    std::printf("Making %d clips with ffmpeg ...\n", kClips);
    for (int d = 0; d < kDistinct; ++d) {
        const QString size = QStringLiteral("%1x%2").arg(320 + 32 * d).arg(240 + 18 * d);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc2=size=%1:rate=%2:duration=3").arg(size).arg(d % 2 ? 30 : 25),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("sine=frequency=%1:duration=3").arg(300 + 10 * d), QStringLiteral("-c:v"),
                      QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                      QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                      QStringLiteral("aac"), QStringLiteral("-shortest"), paths[d]});
        ffmpeg.waitForFinished(-1);
    }
    for (int i = kDistinct; i < kClips; ++i)
        QFile::copy(paths[i % kDistinct], paths[i]);
    return paths;
}

// Files per second of the list refresh over all clips with the given number of workers; the
// best of three runs.
double filesPerSecond(const QStringList& paths, int workers)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        std::vector<CListData*> entries;
        for (const QString& p : paths) {
            entries.push_back(doc.adoptEntry(doc.createFileEntry(p)));
            doc.shownEntries.push_back(entries.back());
        }
        const auto start = std::chrono::steady_clock::now();
        MediaAnalysisJob(doc, entries, ListRefresh::RebuildMediaInfo, workers).runHere();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (doc.shownEntries.back()->mediaInfo->width == 0)
            std::printf("  (warning: no properties read)\n");
        best = std::max(best, paths.size() / s);
    }
    return best;
}

double mediainfoProgramFilesPerSecond(const QStringList& paths)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        const auto start = std::chrono::steady_clock::now();
        p.start(QStringLiteral("mediainfo"), paths);
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
            return 0;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::max(best, paths.size() / s);
    }
    return best;
}

// Files per second of a metadata run over the files (best of three).
double metadataFilesPerSecond(const QString& exiftool, MetadataParser::Mode mode, const QStringList& paths, int jobs)
{
    std::vector<MetadataParser::File> files;
    for (const QString& p : paths)
        files.push_back({p.mid(p.lastIndexOf(QLatin1Char('/')) + 1), p});
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const MetadataRun::Outcome out = MetadataRun::run(exiftool, mode, files, jobs, nullptr);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!out.started || std::count(out.result.read.begin(), out.result.read.end(), true) != qsizetype(files.size()))
            std::printf("  (warning: not every file was read)\n");
        best = std::max(best, files.size() / s);
    }
    return best;
}

// One plain exiftool call with the same options and the files as arguments.
double plainExiftoolFilesPerSecond(const QString& exiftool, MetadataParser::Mode mode, const QStringList& paths)
{
    QStringList args = ExifTool::arguments(mode, ExifTool::newToken());
    const qsizetype list = args.indexOf(QStringLiteral("-@"));
    args.remove(list, 2); // the list goes on the command line instead of standard input
    args += paths;
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        const auto start = std::chrono::steady_clock::now();
        p.start(exiftool, args);
        p.waitForFinished(-1);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::max(best, paths.size() / s);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    ProcessSetup::prepare(argv);
    QCoreApplication app(argc, argv);
    MediaInfoLibrary::ensureUtf8CType();
    if (MediaInfoLibrary::instance().load() < 0 && !MediaInfoLibrary::instance().isAvailable()) {
        std::printf("libmediainfo is missing\n");
        return 1;
    }
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir::temp().filePath(QStringLiteral("zelkora-bench/clips"));
    const QStringList paths = makeClips(dir);
    const int cores = WorkerCount::machine();

    const double one = filesPerSecond(paths, 1);
    const double all = filesPerSecond(paths, cores);
    const double program = mediainfoProgramFilesPerSecond(paths);
    std::printf("analysis of %d clips, 1 worker:   %7.1f files/s\n", kClips, one);
    std::printf("analysis of %d clips, %d workers:  %7.1f files/s  = %.2fx one worker   target >= 1.7x on 2 cores\n",
                kClips, cores, all, all / one);
    if (program > 0)
        std::printf("mediainfo program, all files in one call: %7.1f files/s\n", program);
    else
        std::printf("mediainfo program: not installed (package mediainfo)\n");

    const QString exiftool = ExifTool::programPath(QString());
    if (exiftool.isEmpty()) {
        std::printf("exiftool: not installed (package libimage-exiftool-perl)\n");
        return 0;
    }
    const QStringList hundred = paths.mid(0, 100);
    for (const auto mode : {MetadataParser::CameraData, MetadataParser::GeoData}) {
        const char* name = mode == MetadataParser::CameraData ? "camera data" : "GPS tracks ";
        const double plain = plainExiftoolFilesPerSecond(exiftool, mode, hundred);
        const double single = metadataFilesPerSecond(exiftool, mode, hundred, 1);
        const double parallel = metadataFilesPerSecond(exiftool, mode, hundred, cores);
        std::printf("%s of 100 clips: plain exiftool %6.1f files/s; run with 1 worker %6.1f (%.2fx), with %d "
                    "workers %6.1f (%.2fx)   target >= 0.9x\n",
                    name, plain, single, single / plain, cores, parallel, parallel / plain);
    }
    return 0;
}
