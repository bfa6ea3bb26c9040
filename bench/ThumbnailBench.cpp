// Thumbnails and storyboards of 30 generated clips (20 of 30 s at 1280 x 720 in H.264, every
// fourth of them black for its first three seconds; 5 of 30 s at 1920 x 1080 in HEVC; 5 of 30 s
// in VP9 WebM) made as the window and `zkat thumbnails` make them, printed as seconds per file
// beside `ffmpegthumbnailer -s 80` run once per file on the same clips one after another; the
// same once more for the clips encoded with a key frame every 2 s. Targets: a thumbnail at most
// 0.3 of ffmpegthumbnailer's time, a storyboard of 8 frames at most its time for one thumbnail.
// Also: whether the black-start clips gave pictures that are not black, how long files without
// a picture take, and the memory a picture of an 8000 x 8000 video costs.
//
// Usage: thumbnail_bench [CLIP-DIR]   (default: $TMPDIR/zelkora-bench/thumbs; kept between runs)
#include "jobs/WorkerCount.h"
#include "model/CZelkoraDoc.h"
#include "platform/ProcessSetup.h"
#include "playback/CVlcLibrary.h"
#include "storyboard/StoryboardCache.h"
#include "storyboard/StoryboardJob.h"
#include "thumbnails/ThumbnailJob.h"
#include "thumbnails/ThumbnailMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

using namespace zelkora;

namespace {

// One clip to generate: makeClips fills these in and passes them to ffmpeg. The name also decides
// whether the clip is made at all, since a file of that name already in the folder is kept; after
// a change to encode or source, the old file has to be deleted or the name changed.
struct Clip
{
    QString name;
    QStringList encode; // ffmpeg arguments after the input
    QString source;     // lavfi source
};

// Wall time from the steady clock, which a change of the system time does not disturb.
double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs ffmpeg to its end and tells whether it succeeded. With -nostdin it cannot stop to ask a
// question, and -y lets it overwrite a partial file left by an interrupted run.
bool ffmpeg(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"),
                                                  QStringLiteral("error"), QStringLiteral("-y")}
                                          + args);
    // The wait has no time limit and returns false if ffmpeg could not be started. The exit status
    // is tested before the code, because the code means nothing after a crash.
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// keyEvery: seconds between key frames (0: each encoder's own default, 10 s for these clips).
QStringList makeClips(const QString& dir, QStringList* blackStart, int keyEvery)
{
    QDir().mkpath(dir);
    std::vector<Clip> clips;
    const QStringList h264{QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                           QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
    // The encoders' -g option counts frames, so the seconds are multiplied by the clip's rate: 2 s
    // at 25 frames/s gives 50, at 30 gives 60. For 0 the option is left out.
    const auto keys = [keyEvery](int rate) {
        return keyEvery > 0 ? QStringList{QStringLiteral("-g"), QString::number(keyEvery * rate)} : QStringList();
    };
    for (int i = 0; i < 20; ++i) {
        QString source = QStringLiteral("testsrc2=size=1280x720:rate=%1:duration=30").arg(i % 2 ? 30 : 25);
        // True for i = 3, 7, 11, 15 and 19, so five of the twenty clips start black; these are odd
        // numbers and therefore all run at 30 frames/s.
        const bool black = i % 4 == 3;
        if (black)
            source += QStringLiteral(",fade=t=in:st=3:d=1");
        const QString name = QStringLiteral("h264-%1%2.mp4").arg(i, 2, 10, QLatin1Char('0')).arg(black ? "-schwarz" : "");
        clips.push_back({name, h264 + keys(i % 2 ? 30 : 25), source});
        // Noted here and not when the file is made, so that the list is also complete when the
        // clips are kept from an earlier run.
        if (black)
            *blackStart << QDir(dir).filePath(name);
    }
    for (int i = 0; i < 5; ++i)
        clips.push_back({QStringLiteral("hevc-%1.mp4").arg(i),
                         QStringList{QStringLiteral("-c:v"), QStringLiteral("libx265"), QStringLiteral("-preset"),
                          QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                          QStringLiteral("-tag:v"), QStringLiteral("hvc1")} + keys(25),
                         QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=30")});
    for (int i = 0; i < 5; ++i)
        clips.push_back({QStringLiteral("vp9-%1.webm").arg(i),
                         QStringList{QStringLiteral("-c:v"), QStringLiteral("libvpx-vp9"), QStringLiteral("-deadline"),
                          QStringLiteral("realtime"), QStringLiteral("-cpu-used"), QStringLiteral("8"),
                          QStringLiteral("-b:v"), QStringLiteral("2M")} + keys(25),
                         QStringLiteral("testsrc2=size=1280x720:rate=25:duration=30")});
    QStringList paths;
    bool told = false;
    for (const Clip& c : clips) {
        const QString path = QDir(dir).filePath(c.name);
        paths << path;
        if (QFile::exists(path))
            continue;
        if (!told) {
            std::printf("Making the clips with ffmpeg (once, some minutes) ...\n");
            std::fflush(stdout);
            told = true;
        }
        // The ending is repeated after ".part" because ffmpeg picks the container by it:
        // h264-00.mp4 is written as h264-00.mp4.part.mp4. The rename follows on success, so an
        // interrupted encoding does not pass for a finished clip in the next run.
        const QString part = path + QStringLiteral(".part") + path.mid(path.lastIndexOf(QLatin1Char('.')));
        if (ffmpeg(QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), c.source} + c.encode
                   + QStringList{part}))
            QFile::rename(part, path);
    }
    // In the order of the clips above: 20 H.264, 5 HEVC, 5 VP9. main relies on it when it takes
    // the first path as an MP4 to cut.
    return paths;
}

// The highest resident memory of this process so far, in KB on Linux. The value does not fall when
// memory is freed, and child processes such as ffmpeg are not in it.
long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Makes the thumbnails of all paths in a new document, so nothing carries over from an earlier
// run. The result is the wall time divided by the number of files: 30 files in 3 s give 0.1 s per
// file, however many workers shared them. pictures may be null; otherwise it gets one item per
// path in the same order, empty where no thumbnail was made.
double runOurs(const QStringList& paths, int workers, CVlcLibrary* vlc, std::vector<QByteArray>* pictures)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    std::vector<CListData*> entries;
    for (const QString& p : paths)
        entries.push_back(doc.adoptEntry(doc.createFileEntry(p)));
    ThumbnailJob job(vlc, doc, entries, ThumbnailMaker::Options{QSize(80, 45), true}, workers);
    // The clock starts once the entries and the job are set up, so their cost is not counted.
    const auto start = std::chrono::steady_clock::now();
    job.runHere();
    const double took = seconds(start);
    if (pictures) {
        pictures->clear();
        for (CListData* e : entries)
            pictures->push_back(e->thumbnailData);
    }
    return took / double(paths.size());
}

// A storyboard of 8 frames per file, as `zkat storyboard` makes them, into a cache of its own.
double runStoryboards(const QStringList& paths, int workers, int* made)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    std::vector<CListData*> entries;
    for (const QString& p : paths)
        entries.push_back(doc.adoptEntry(doc.createFileEntry(p)));
    // A new folder for each call, so that no storyboard of an earlier run can be found in the
    // cache. It is declared before the cache and the job and so outlives both.
    QTemporaryDir folder;
    StoryboardCache cache(folder.path());
    StoryboardJob::Options options;
    options.frames = 8;
    StoryboardJob job(cache, entries, QString(), options, workers);
    const auto start = std::chrono::steady_clock::now();
    job.runHere();
    const double took = seconds(start);
    *made = job.made();
    // Divided by all paths, also those for which no storyboard was made; made tells the caller how
    // many there were.
    return took / double(paths.size());
}

// ffmpegthumbnailer once per file, one after another; the faster of two rounds.
double runTheirs(const QStringList& paths)
{
    QTemporaryDir out;
    // Stays -1 if neither round gets through all files; callers test for > 0 before they print or
    // divide by it.
    double theirs = -1;
    for (int round = 0; round < 2; ++round) {
        const auto start = std::chrono::steady_clock::now();
        bool ok = true;
        // The first failure ends the round, and its time is then dropped, since it would cover
        // fewer files than it is divided by.
        for (int i = 0; i < paths.size() && ok; ++i) {
            QProcess p;
            p.setStandardOutputFile(QProcess::nullDevice());
            p.setStandardErrorFile(QProcess::nullDevice());
            p.start(QStringLiteral("ffmpegthumbnailer"), {QStringLiteral("-s"), QStringLiteral("80"), QStringLiteral("-i"),
                                                          paths[i], QStringLiteral("-o"),
                                                          out.filePath(QStringLiteral("%1.jpg").arg(i))});
            // One process after another, so the time per file includes starting the program.
            ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        }
        const double perFile = seconds(start) / double(paths.size());
        if (ok)
            theirs = theirs < 0 ? perFile : std::min(theirs, perFile);
    }
    return theirs;
}

// Thumbnails and storyboards of one set of clips beside ffmpegthumbnailer's thumbnails.
void compare(const char* what, const QStringList& paths, int cores, CVlcLibrary* vlc)
{
    runOurs(paths, cores, vlc, nullptr); // the first run also reads the files from disk
    const double ours = runOurs(paths, cores, vlc, nullptr);
    int boards = 0;
    const double storyboard = runStoryboards(paths, cores, &boards);
    const double theirs = runTheirs(paths);
    std::printf("%s\n", what);
    std::printf("  one thumbnail, ours (%d workers):  %.3f s per file", cores, ours);
    if (theirs > 0)
        std::printf("   ffmpegthumbnailer -s 80: %.3f s   ours/theirs %.2f   target <= 0.30", theirs, ours / theirs);
    std::printf("\n  storyboard of 8 frames, ours:      %.3f s per file (%d of %lld made)", storyboard, boards,
                static_cast<long long>(paths.size()));
    if (theirs > 0)
        std::printf("   ours/theirs' one thumbnail %.2f   target <= 1.00", storyboard / theirs);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    ProcessSetup::prepare(argv);
    QCoreApplication app(argc, argv);
    CVlcLibrary vlc;
    vlc.load(QStringLiteral("libvlc.so.5")); // only DVD folders and unknown formats need it
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir::temp().filePath(QStringLiteral("zelkora-bench/thumbs"));
    QStringList blackStart, blackStart2;
    const QStringList paths = makeClips(dir, &blackStart, 0);
    // A folder of its own, because these clips have the same names as the first set and would
    // otherwise be taken as already made.
    const QStringList paths2 = makeClips(QDir(dir).filePath(QStringLiteral("key2s")), &blackStart2, 2);
    const int files = int(paths.size());
    const int cores = WorkerCount::machine();

    // Each is run twice and the faster kept: the first run also reads the files from disk.
    std::vector<QByteArray> pictures;
    runOurs(paths, cores, &vlc, nullptr);
    const double ours = runOurs(paths, cores, &vlc, &pictures);
    // One run is enough here, as the two before it have already read the files.
    const double oneWorker = runOurs(paths, 1, &vlc, nullptr);
    int made = 0;
    for (const QByteArray& p : pictures)
        made += p.isEmpty() ? 0 : 1;

    // Kept for two comparisons: with the thumbnails just below and with the storyboards of the
    // same clips further down.
    const double theirs = runTheirs(paths);
    std::printf("thumbnails of %d clips (20 H.264 720p, 5 HEVC 1080p, 5 VP9 720p; 30 s each), 80 x 45, %d made\n",
                files, made);
    std::printf("  ours, %d workers (one per core):  %.3f s per file\n", cores, ours);
    std::printf("  ours, 1 worker:                  %.3f s per file\n", oneWorker);
    if (theirs > 0)
        std::printf("  ffmpegthumbnailer -s 80:          %.3f s per file   ours/theirs %.2f   target <= 0.30\n", theirs,
                    ours / theirs);
    else
        std::printf("  ffmpegthumbnailer: not installed or failed (package ffmpegthumbnailer)\n");
    compare("the same clips with a key frame every 2 s:", paths2, cores, &vlc);
    int boards = 0;
    const double storyboard = runStoryboards(paths, cores, &boards);
    std::printf("storyboards of 8 frames of the first clips (a key frame every 10 s): %.3f s per file (%d made)",
                storyboard, boards);
    if (theirs > 0)
        std::printf("   ours/theirs' one thumbnail %.2f   target <= 1.00", storyboard / theirs);
    std::printf("\n");

    int notBlack = 0;
    for (int i = 0; i < files; ++i) {
        // pictures[i] belongs to paths[i]. The lookup by path works because makeClips builds the
        // strings of both lists in the same way.
        if (blackStart.contains(paths[i])
            && ThumbnailMaker::brightnessSpread(QImage::fromData(pictures[size_t(i)], "JPEG"))
                   >= ThumbnailMaker::kUniformSpread)
            ++notBlack;
    }
    std::printf("  clips black for their first 3 s:  %d of %lld pictures not black   target: all\n", notBlack,
                static_cast<long long>(blackStart.size()));

    // Files without a picture.
    QTemporaryDir bad;
    const QString random = bad.filePath(QStringLiteral("kaputt.mp4"));
    const QString cut = bad.filePath(QStringLiteral("abgeschnitten.mp4"));
    const QString empty = bad.filePath(QStringLiteral("leer.mp4"));
    const QString sound = bad.filePath(QStringLiteral("ton.m4a"));
    {
        // The block closes the files at its end, which writes out what QFile still buffers before
        // the maker reads them.
        QFile f(random);
        f.open(QIODevice::WriteOnly);
        QByteArray bytes(200000, '\0');
        // The same bytes in each run: 0, 239, 222 and so on. The second term shifts the sequence
        // every 128 bytes, as the first alone would repeat after 256. The largest sum, about 1.75
        // billion at i = 199,999, still fits an int.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + (i >> 7) * 104729) & 0xff);
        f.write(bytes);
        QFile source(paths[0]);
        source.open(QIODevice::ReadOnly);
        QFile c(cut);
        c.open(QIODevice::WriteOnly);
        // ffmpeg writes an MP4's index at the end unless told otherwise, so the first half has
        // picture data but no index to find it by.
        c.write(source.read(source.size() / 2));
        // Opening for writing creates the file with no bytes in it, and the temporary closes it at
        // once.
        QFile(empty).open(QIODevice::WriteOnly);
    }
    ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=duration=30"), QStringLiteral("-c:a"), QStringLiteral("aac"), sound});
    ThumbnailMaker maker(&vlc, {});
    double slowest = 0;
    for (const QString& p : {random, cut, empty, sound}) {
        const auto start = std::chrono::steady_clock::now();
        // An empty result is the expected one here; a picture is printed in capitals to stand out.
        const bool nothing = maker.make(p).isEmpty();
        const double took = seconds(start);
        slowest = std::max(slowest, took);
        std::printf("  %-20s %s in %.3f s\n", qPrintable(QFileInfo(p).fileName()), nothing ? "no picture" : "A PICTURE",
                    took);
    }
    std::printf("  files without a picture: slowest %.3f s   target < 1 s each\n", slowest);

    // One frame of 8000 x 8000 (a decoded frame holds 96 MB in 4:2:0).
    const QString huge = QDir(dir).filePath(QStringLiteral("8000x8000.mkv"));
    if (!QFile::exists(huge))
        ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc2=size=8000x8000:rate=1:duration=3"), QStringLiteral("-c:v"),
                QStringLiteral("mjpeg"), QStringLiteral("-q:v"), QStringLiteral("5"), huge});
    // Taken right before the picture is made. As the peak does not fall, the difference shows what
    // this video needs beyond the most that the earlier runs had used.
    const long before = peakKb();
    const auto start = std::chrono::steady_clock::now();
    const QSize size = QImage::fromData(maker.make(huge), "JPEG").size();
    std::printf("  8000 x 8000 video: %dx%d picture in %.2f s, peak memory grew by %ld MB   one decoded frame: 96 MB\n",
                size.width(), size.height(), seconds(start), (peakKb() - before) / 1024);
    // Missed targets do not change the exit code; they show in the printed figures.
    return 0;
}
