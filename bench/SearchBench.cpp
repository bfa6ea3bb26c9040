// A search with all seven text criteria over 100,000 entries. Target on a 2-core machine:
// under 100 ms.
#include "BenchMain.h"
#include "EntryFixtures.h"
#include "model/CZelkoraDoc.h"
#include "search/SearchMatcher.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace zelkora;

namespace {

void SearchAllTextCriteria(benchmark::State& state)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    for (int i = 0; i < 100000; ++i) {
        auto e = test::fullEntry(i % 7);
        e->fileName = QStringLiteral("Clip %1.mp4").arg(i);
        e->description = QStringLiteral("Aufnahme %1 vom Ausflug an die Küste, mit Fähre").arg(i);
        e->persons = QStringLiteral("Anna\r\nOtto %1").arg(i % 10);
        doc.adoptEntry(std::move(e));
    }
    SearchCriteria c;
    // Terms that most entries contain, so every criterion is really tested.
    c.description = QStringLiteral("küste;see");
    c.sceneDescription = QStringLiteral("abfahrt");
    c.persons = QStringLiteral("anna+otto");
    c.places = QStringLiteral("calais");
    c.fileName = QStringLiteral("clip");
    c.folder = QStringLiteral("filme");
    c.type = QStringLiteral("mp4");
    size_t found = 0;
    for (auto _ : state) {
        const SearchMatcher matcher(c);
        found = matcher.run(doc, SearchMatcher::Scope::AllEntries).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

} // namespace

BENCHMARK(SearchAllTextCriteria)->Unit(benchmark::kMillisecond);

ZELKORA_BENCHMARK_MAIN()
