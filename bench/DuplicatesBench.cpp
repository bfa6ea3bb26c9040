// Duplicates in a catalogue of 100,000 generated entries (each with a thumbnail drawn like a
// video frame and stored as thumbnails are; 5 % copies of
// another file, 5 % re-encoded copies): the grouping from the catalogue beside the time to open
// the same project (target: under 0.3 s); and the content check of 100 pairs of 3 MiB files
// beside `cat` of the same bytes (target: at disk speed).
//
// Usage: duplicates_bench   (the project and files go to $TMPDIR/zelkora-bench; kept between runs)
#include "duplicates/ContentCheck.h"
#include "duplicates/DuplicateFinder.h"
#include "duplicates/PictureHashCache.h"
#include "jobs/WorkerCount.h"
#include "model/CListData.h"
#include "model/CMediaInfoData.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "platform/ProcessSetup.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>

#include <chrono>
#include <cstdio>
#include <unistd.h>

using namespace zelkora;

namespace {

// Writes a generated project once, then times four things in turn: opening it and grouping its
// entries, grouping with a file of cached picture hashes, grouping entries that share one play
// time, and checking pairs of real files. Figures measured over several rounds keep the smallest
// time, which filters out other load on the machine. The sections share the folder below the
// temporary directory, and the cached one prints the uncached time found by the first, so it has
// to come after it. Results are only printed beside their targets.
constexpr int kEntries = 100000;
constexpr int kPairs = 100;
// 3 MiB is 3,145,728 bytes. Keep it a multiple of 4, because the files are filled in 32-bit words.
constexpr qint64 kFileSize = 3 << 20;

// Uses the steady clock, so a change of the system time during a run cannot distort a figure.
double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A picture like a frame of a video: a sky of one colour running into another, and a few
// shapes; stored as the thumbnails are (80 x 45, quality 99).
QByteArray frameJpeg(QRandomGenerator& random)
{
    QImage picture(80, 45, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, 45);
    sky.setColorAt(0, QColor::fromRgb(random.generate() | 0xff000000u));
    sky.setColorAt(1, QColor::fromRgb(random.generate() | 0xff000000u));
    p.fillRect(picture.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor::fromRgb(random.generate() | 0xff000000u));
        p.setPen(Qt::NoPen);
        // Corners run from -10 to 69 across and -10 to 34 down, with sizes of 10 to 39 by 10 to
        // 29, so shapes may be cut off by the edge as in a real frame.
        p.drawEllipse(QRect(int(random.bounded(80u)) - 10, int(random.bounded(45u)) - 10, 10 + int(random.bounded(30u)),
                            10 + int(random.bounded(20u))));
    }
    // Painting has to end before the picture is encoded, and before the image goes out of scope.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 99);
    return bytes;
}

// Only the existence of the file is checked. After a change to the generator or to kEntries, the
// old project has to be deleted by hand, or the runs keep measuring the old catalogue.
void makeProject(const QString& path)
{
    if (QFile::exists(path))
        return;
    std::printf("Making the catalogue (once) ...\n");
    // The fixed seed gives the same sequence of numbers on every run, which keeps catalogues made
    // at different times comparable.
    QRandomGenerator random(42);
    std::vector<QByteArray> pictures;
    // Drawing and encoding 100,000 pictures would be slow, so the 90,000 originals pick from 256,
    // about 350 entries to each picture. Many unrelated entries therefore have identical
    // thumbnails, and size or play time has to tell them apart.
    for (int i = 0; i < 256; ++i)
        pictures.push_back(frameJpeg(random));
    const QStringList aspects{QStringLiteral("16:9"), QStringLiteral("4:3"), QStringLiteral("1:1"), QStringLiteral("21:9")};
    CZelkoraDoc doc;
    doc.setDriveSource({});
    // 90,000 originals come first. The remaining 10,000 entries read their values back from these,
    // so the originals must already be in the document.
    const int originals = kEntries * 90 / 100;
    for (int i = 0; i < kEntries; ++i) {
        auto e = std::make_unique<CListData>();
        e->mediaInfo = std::make_unique<CMediaInfoData>();
        CMediaInfoData& m = *e->mediaInfo;
        if (i < originals) {
            e->directory = QStringLiteral("/media/platte%1/Filme/%2/").arg(i % 7).arg(i / 1000);
            e->fileName = QStringLiteral("film-%1.mp4").arg(i);
            // Sizes run from 10 MB to about 4 GB and play times from 10 seconds to about two
            // hours, in milliseconds.
            m.fileSize = 10'000'000 + qint64(random.bounded(4'000'000'000u));
            m.duration = 10'000 + qint64(random.bounded(7'200'000u));
            m.displayAspectRatio = aspects[int(random.bounded(4u))];
            e->volumeSerial = 100 + uint32_t(i % 7);
            e->thumbnailData = pictures[random.bounded(256u)];
        } else {
            // A copy of an original (the first 5,000) or the same recording encoded again.
            const int k = (i - originals) % 5000;
            const bool copy = i - originals < 5000;
            // The step of 17 spreads the sources over the originals, and the offset of 8 keeps the
            // two kinds on different ones. Entry 90,001 has k = 1 and copies original 17; entry
            // 95,001 also has k = 1 but re-encodes original 25. The highest index is 4999 * 17 + 8
            // = 84,991, so the remainder changes nothing at the present counts.
            const CListData& source = *doc.allEntries[size_t((k * 17 + (copy ? 0 : 8)) % originals)];
            e->directory = QStringLiteral("/media/kopien/%1/").arg(k / 100);
            e->fileName = source.fileName;
            // A re-encoded entry has a third of the size and runs 200 ms longer, so neither value
            // equals that of its source; picture and aspect ratio stay the same.
            m.fileSize = copy ? source.mediaInfo->fileSize : source.mediaInfo->fileSize / 3;
            m.duration = copy ? source.mediaInfo->duration : source.mediaInfo->duration + 200;
            m.displayAspectRatio = source.mediaInfo->displayAspectRatio;
            // The originals use serials 100 to 106, so every copy lies on a volume other than its
            // source's.
            e->volumeSerial = 200;
            e->thumbnailData = source.thumbnailData;
        }
        doc.adoptEntry(std::move(e));
    }
    QDir().mkpath(QFileInfo(path).path());
    ProjectFile::save(doc, path);
}

} // namespace

int main(int argc, char** argv)
{
    ProcessSetup::prepare(argv);
    QCoreApplication app(argc, argv);
    const QString dir = QDir::temp().filePath(QStringLiteral("zelkora-bench"));
    const QString project = dir + QStringLiteral("/duplicates.zkat");
    makeProject(project);

    // The huge start values make the first round win each minimum.
    double open = 1e9, grouping = 1e9, gathering = 1e9, withoutPictures = 1e9;
    size_t groups = 0, sameFile = 0;
    for (int round = 0; round < 3; ++round) {
        // A new document in each round makes every opening do the full work.
        CZelkoraDoc doc;
        doc.setDriveSource({});
        auto start = std::chrono::steady_clock::now();
        ProjectFile::open(doc, project);
        open = std::min(open, seconds(start));
        // Plain pointers into the document, which owns the entries; they are valid only while doc
        // lives. Collecting them is not timed.
        std::vector<CListData*> entries;
        for (auto& e : doc.allEntries)
            entries.push_back(e.get());
        start = std::chrono::steady_clock::now();
        auto members = DuplicateFinder::membersOf(doc, entries);
        gathering = std::min(gathering, seconds(start));
        {
            // The copy is made before the clock starts, because the search is given the vector to
            // consume. Clearing the thumbnails leaves a search without pictures, which shows what
            // comparing them costs.
            auto bare = members;
            for (auto& m : bare)
                m.thumbnail.clear();
            const auto plain = std::chrono::steady_clock::now();
            DuplicateFinder::find(std::move(bare));
            withoutPictures = std::min(withoutPictures, seconds(plain));
        }
        // The clock restarts and the members are gathered again, so this figure covers gathering
        // and search together, as a user would wait for them.
        start = std::chrono::steady_clock::now();
        members = DuplicateFinder::membersOf(doc, entries);
        const auto found = DuplicateFinder::find(std::move(members));
        grouping = std::min(grouping, seconds(start));
        groups = found.size();
        // Reset in each round, or the count would add up over all three.
        sameFile = 0;
        for (const auto& g : found)
            sameFile += g.kind == DuplicateFinder::Kind::SameFile ? 1 : 0;
    }
    std::printf("grouping %d entries with thumbnails: %.3f s (of it %.3f s gathering the entries; %zu groups, %zu of "
                "them the same file); opening the project: %.3f s   target < 0.3 s\n",
                kEntries, grouping, gathering, groups, sameFile, open);
    std::printf("the same without comparing thumbnails: %.3f s (plus gathering)\n", withoutPictures);

    // With the cache of picture hashes (read before and written after each search, as the
    // search job does): the first search fills it, later ones decode nothing. A million
    // entries: the catalogue ten times over at other play times, the same thumbnails.
    {
        const QString cachePath = dir + QStringLiteral("/bildhashes.bin");
        CZelkoraDoc doc;
        doc.setDriveSource({});
        ProjectFile::open(doc, project);
        std::vector<CListData*> entries;
        for (auto& e : doc.allEntries)
            entries.push_back(e.get());
        // Gathered once and outside the clock, so the times with the cache leave gathering out,
        // while the figure they are printed beside includes it.
        const auto members = DuplicateFinder::membersOf(doc, entries);
        // The members arrive by value, so they are copied before the clock starts. Loading and
        // saving the cache are both timed. Each call builds a new cache object, so hashes pass
        // from one search to the next only through the file.
        const auto withCache = [&](std::vector<DuplicateFinder::Member> copy) {
            const auto start = std::chrono::steady_clock::now();
            PictureHashCache cache(cachePath);
            cache.load();
            const size_t found = DuplicateFinder::find(std::move(copy), {}, 0, &cache).size();
            cache.save();
            return std::pair(seconds(start), found);
        };
        // The best of some rounds, and the groups found.
        const auto best = [&](const std::vector<DuplicateFinder::Member>& all, int rounds) {
            std::pair<double, size_t> result{1e9, 0};
            for (int round = 0; round < rounds; ++round) {
                const auto [time, found] = withCache(all);
                result = {std::min(result.first, time), found};
            }
            return result;
        };
        // A file left by an interrupted run would turn the first search into a cached one.
        QFile::remove(cachePath);
        // This call has to come before the repeated ones, since it writes the file they read.
        const auto [first, firstGroups] = withCache(members);
        const auto [cached, cachedGroups] = best(members, 3);
        std::vector<DuplicateFinder::Member> million;
        million.reserve(members.size() * 10);
        for (int64_t k = 0; k < 10; ++k) {
            for (DuplicateFinder::Member m : members) {
                // Generated play times stay below 7.3 million ms, so steps of 100 million keep the
                // ten catalogues apart. A play time of 60,000 becomes 100,060,000 in the second
                // and 900,060,000 in the tenth.
                m.duration += k * 100'000'000;
                million.push_back(std::move(m));
            }
        }
        const auto [cachedMillion, millionGroups] = best(million, 2);
        std::printf("with the picture-hash cache, %d entries: first search %.3f s (%zu groups; without the cache %.3f s "
                    "above), cached %.3f s (%zu groups)   target <= 0.3 s\n",
                    kEntries, first, firstGroups, grouping, cached, cachedGroups);
        std::printf("with the picture-hash cache, %zu entries: %.3f s (%zu groups)   target <= 1.5 s\n", million.size(),
                    cachedMillion, millionGroups);
        // The temporary folder is kept between runs, but this file must not be.
        QFile::remove(cachePath);
    }

    // One-minute files of a dashcam: every entry of the same play time at its own size, each
    // with a picture of its own (or none). Grouping must grow with the number of entries, not
    // with its square: 2.5 times the entries may take about 2.5 times as long, not 6.25 times.
    {
        QRandomGenerator random(11);
        std::vector<QByteArray> pictures;
        // One picture for each entry of the largest run; a higher count passed to dashcam would
        // read past the end.
        for (int i = 0; i < 100000; ++i)
            pictures.push_back(frameJpeg(random));
        // Shared by all the dashcam calls and grown only when a larger count needs it. Members
        // point to the objects, whose addresses stay the same when the vector grows.
        std::vector<std::unique_ptr<CListData>> owned;
        const auto dashcam = [&](int count, bool withPictures) {
            std::vector<DuplicateFinder::Member> members;
            for (int i = 0; i < count; ++i) {
                if (owned.size() <= size_t(i))
                    owned.push_back(std::make_unique<CListData>());
                DuplicateFinder::Member m;
                m.entry = owned[size_t(i)].get();
                m.path = QStringLiteral("/media/dashcam/%1.mp4").arg(i);
                // No two sizes are equal, while play time and aspect ratio are the same for all,
                // so those two cannot narrow down the candidates.
                m.size = 100'000'000 + i;
                m.duration = 60'000;
                m.aspect = QStringLiteral("16:9");
                if (withPictures)
                    m.thumbnail = pictures[size_t(i)];
                members.push_back(std::move(m));
            }
            double best = 1e9;
            for (int round = 0; round < 2; ++round) {
                // Each round needs its own copy, because the search consumes it; copying is kept
                // out of the time.
                auto copy = members;
                const auto start = std::chrono::steady_clock::now();
                DuplicateFinder::find(std::move(copy));
                best = std::min(best, seconds(start));
            }
            return best;
        };
        for (const bool withPictures : {false, true}) {
            const double small = dashcam(40000, withPictures), large = dashcam(100000, withPictures);
            std::printf("equal play times, %s: 40,000 entries %.3f s, 100,000 entries %.3f s; ratio %.2f   "
                        "target: near 2.5 (linear), far below 6.25 (quadratic)\n",
                        withPictures ? "a picture each" : "without pictures", small, large, large / small);
        }
    }

    // The content check: 100 pairs of real files.
    const QString files = dir + QStringLiteral("/duplicate-files");
    QDir().mkpath(files);
    QRandomGenerator random(7);
    std::vector<DuplicateFinder::Group> pairs;
    QStringList paths;
    for (int i = 0; i < kPairs; ++i) {
        DuplicateFinder::Group g;
        for (int copy = 0; copy < 2; ++copy) {
            const QString path = files + QStringLiteral("/%1-%2.mp4").arg(i).arg(copy);
            if (!QFile::exists(path)) {
                QByteArray bytes(kFileSize, Qt::Uninitialized);
                // The seed depends on the pair alone, so 3-0.mp4 and 3-1.mp4 hold the same bytes
                // and other pairs hold different ones. Comparing a pair finds no early difference
                // to stop at.
                QRandomGenerator seeded{quint32(i)};
                // Fills 786,432 words of 4 bytes, the whole buffer, which is why it could be left
                // uninitialised.
                seeded.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                f.write(bytes);
            }
            DuplicateFinder::Member m;
            m.path = path;
            m.size = kFileSize;
            m.duration = 1000;
            m.reachable = true;
            g.members.push_back(m);
            paths << path;
        }
        pairs.push_back(g);
    }
    double cat = 1e9, ours = 1e9;
    int64_t bytes = 0;
    for (int round = 0; round < 3; ++round) {
        // cat goes first and so brings the files into the page cache for the check that follows.
        // Its time includes starting the process.
        auto start = std::chrono::steady_clock::now();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("cat"), paths);
        p.waitForFinished(-1);
        cat = std::min(cat, seconds(start));
        // A new check for each round, built before the clock restarts, so only the run itself is
        // timed.
        ContentCheck check(pairs, WorkerCount::machine());
        start = std::chrono::steady_clock::now();
        check.runHere();
        ours = std::min(ours, seconds(start));
        bytes = check.bytesRead();
    }
    // 200 files of 3 MiB come to 600 if each is read once in full. The same amount is used for
    // both rates.
    const double mb = double(bytes) / (1 << 20);
    // From the disk itself where the page cache can be emptied (as root).
    const auto dropCaches = [] {
        ::sync();
        // Caches can be dropped only for pages already written to disk, hence the sync before.
        // Opening this file fails without root, and the result then tells the caller to skip the
        // cold figures.
        QFile drop(QStringLiteral("/proc/sys/vm/drop_caches"));
        return drop.open(QIODevice::WriteOnly) && drop.write("3\n") == 2;
    };
    // Negative means not measured; the output below tests for it.
    double coldCat = -1, coldOurs = -1;
    if (dropCaches()) {
        auto start = std::chrono::steady_clock::now();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("cat"), paths);
        p.waitForFinished(-1);
        coldCat = seconds(start);
        // cat has just filled the page cache again, so without a second emptying the check would
        // read from memory. Each cold figure is a single run.
        dropCaches();
        ContentCheck check(pairs, WorkerCount::machine());
        start = std::chrono::steady_clock::now();
        check.runHere();
        coldOurs = seconds(start);
    }
    // The last ratio compares speeds, so the times are divided the other way round: 0.30 s for cat
    // and 0.20 s for the check give 1.50, and above 1 the check is faster.
    std::printf("content check of %d files (%.0f MiB read, warm cache): %.3f s, %.0f MiB/s; cat of the same bytes: "
                "%.3f s, %.0f MiB/s   ours/cat %.2f   target: at disk speed\n",
                kPairs * 2, mb, ours, mb / ours, cat, mb / cat, cat / ours);
    if (coldCat > 0)
        std::printf("the same from the disk (page cache emptied): %.3f s, %.0f MiB/s; cat: %.3f s, %.0f MiB/s   "
                    "ours/cat %.2f\n",
                    coldOurs, mb / coldOurs, coldCat, mb / coldCat, coldCat / coldOurs);
    else
        std::printf("the same from the disk: not measured (emptying the page cache needs root)\n");
    // A missed target does not change the exit code; the figures have to be read.
    return 0;
}
