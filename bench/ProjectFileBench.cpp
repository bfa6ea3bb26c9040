// Project load and save speed. Targets on a 2-core machine: at least 300,000 entries/s both
// ways for text-and-media catalogues; thumbnail-heavy projects within 3x of reading the same
// bytes from the page cache (compare LoadThumbnails with ReadBytesBaseline). Saving ends with
// the file's fsync, so its wall time also depends on the disk; its CPU time is the program's.
#include "BenchMain.h"
#include "EntryFixtures.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zelkora;

namespace {

QTemporaryDir& benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

// withThumbnails: 8 KB thumbnail per entry.
QString projectFile(int entries, bool withThumbnails)
{
    const QString path = benchDir().filePath(
        QStringLiteral("bench-%1-%2.zkat").arg(entries).arg(withThumbnails ? "jpg" : "txt"));
    if (QFileInfo::exists(path))
        return path;
    CZelkoraDoc doc;
    doc.setDriveSource({});
    const QByteArray thumbnail(8192, '\x5A');
    // Like a real catalogue: unique names, descriptions and scenes; folders shared by a
    // hundred files; formats, codecs and tag names repeated everywhere.
    for (int i = 0; i < entries; ++i) {
        auto e = test::fullEntry(i % 7);
        e->fileName = QStringLiteral("Clip %1.mp4").arg(i, 6, 10, QLatin1Char('0'));
        e->directory = QStringLiteral("/media/anna/Filme/Ordner %1/").arg(i / 100);
        e->description = QStringLiteral("Aufnahme %1 vom Ausflug an die Küste, mit Fähre").arg(i);
        e->persons = QStringLiteral("Anna\r\nOtto %1").arg(i % 10);
        e->scenes[0].description = QStringLiteral("Szene %1").arg(i);
        e->mediaInfo->fileSize = 1'000'000 + i;
        e->mediaInfo->duration = 60'000 + i;
        e->cameraData.values.resize(1);
        e->geoData.values.resize(2);
        e->geoData.values[1].tagValues[4] = QStringLiteral("18:%1").arg(i % 60);
        if (withThumbnails)
            e->thumbnailData = thumbnail;
        else
            e->thumbnailData.clear();
        doc.adoptEntry(std::move(e));
    }
    ProjectFile::save(doc, path);
    return path;
}

void setRates(benchmark::State& state, int entries, const QString& path)
{
    state.counters["entries/s"] =
        benchmark::Counter(double(entries), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
}

void Load(benchmark::State& state, bool withThumbnails)
{
    const int entries = int(state.range(0));
    const QString path = projectFile(entries, withThumbnails);
    CZelkoraDoc doc;
    doc.setDriveSource({});
    for (auto _ : state) {
        // Freeing the previous catalogue is not part of reading this one.
        state.PauseTiming();
        doc.newDocument();
        state.ResumeTiming();
        if (!ProjectFile::open(doc, path))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(doc.allEntries.data());
    }
    setRates(state, entries, path);
}

void Save(benchmark::State& state, bool withThumbnails)
{
    const int entries = int(state.range(0));
    const QString source = projectFile(entries, withThumbnails);
    CZelkoraDoc doc;
    doc.setDriveSource({});
    ProjectFile::open(doc, source);
    const QString target = source + QStringLiteral(".out");
    for (auto _ : state) {
        if (!ProjectFile::save(doc, target))
            state.SkipWithError("save failed");
    }
    setRates(state, entries, target);
}

void LoadTexts(benchmark::State& s) { Load(s, false); }
void SaveTexts(benchmark::State& s) { Save(s, false); }
void LoadThumbnails(benchmark::State& s) { Load(s, true); }
void SaveThumbnails(benchmark::State& s) { Save(s, true); }

// Reading the thumbnail project's bytes alone: the floor that LoadThumbnails is held against.
void ReadBytesBaseline(benchmark::State& state)
{
    const QString path = projectFile(int(state.range(0)), true);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        qint64 total = 0;
        for (qint64 got; (got = f.read(chunk.data(), chunk.size())) > 0;)
            total += got;
        benchmark::DoNotOptimize(total);
    }
    setRates(state, int(state.range(0)), path);
}

} // namespace

BENCHMARK(LoadTexts)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveTexts)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadThumbnails)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveThumbnails)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBytesBaseline)->Arg(10000)->Unit(benchmark::kMillisecond);

ZELKORA_BENCHMARK_MAIN()
