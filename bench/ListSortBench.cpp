// Sorting the catalogue list by one column, as a header click does. Target on a 2-core
// machine: under 150 ms for 100,000 rows by file name, folder, date and frame rate.
#include "BenchMain.h"
#include "EntryFixtures.h"
#include "model/CZelkoraDoc.h"
#include "catalog/ListColumns.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <random>

using namespace zelkora;

namespace {

CZelkoraDoc& catalogue()
{
    static CZelkoraDoc* doc = [] {
        auto* d = new CZelkoraDoc;
        d->setDriveSource({});
        std::mt19937 random(42);
        for (int i = 0; i < 100000; ++i) {
            auto e = test::fullEntry(i % 7);
            const int n = int(random() % 1000000);
            e->fileName = QStringLiteral("Clip %1 Ärger.mp4").arg(n);
            e->directory = QStringLiteral("/media/anna/Filme/Ordner %1/").arg(random() % 2000);
            e->date.value = 40000.0 + double(random() % 5000) + (random() % 86400) / 86400.0;
            e->mediaInfo->frameRate = double(random() % 6000) / 100.0;
            d->shownEntries.push_back(d->adoptEntry(std::move(e)));
        }
        return d;
    }();
    return *doc;
}

void SortColumn(benchmark::State& state)
{
    CZelkoraDoc& doc = catalogue();
    const int column = int(state.range(0));
    bool ascending = true;
    for (auto _ : state) {
        // Alternate the direction so every run really reorders the rows.
        ListColumns::sort(doc.shownEntries, column, ascending);
        ascending = !ascending;
    }
    state.SetLabel(ListColumns::title(column).toStdString());
}

} // namespace

BENCHMARK(SortColumn)
    ->Arg(ListColumns::FileName)
    ->Arg(ListColumns::Directory)
    ->Arg(ListColumns::Date)
    ->Arg(ListColumns::FrameRate)
    ->Unit(benchmark::kMillisecond);

ZELKORA_BENCHMARK_MAIN()
