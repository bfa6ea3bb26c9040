// What the undo step of a replacement over the large catalogue (a), 100,000 rich entries,
// costs: the program's memory before and after one "Ersetzen" that changes every description,
// printed beside its target (the step must not double the memory), and the time of taking the
// step back and doing it again.
//
// Usage: undo_bench
#include "LargeCatalogues.h"
#include "annotation/Replacement.h"
#include "history/ChangeRecorder.h"
#include "history/UndoHistory.h"
#include "model/CZelkoraDoc.h"
#include "platform/ProcessSetup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

using namespace zelkora;

namespace {

// The resident memory of this process now, in MB.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    ProcessSetup::prepare(argv);
    QCoreApplication app(argc, argv);
    CZelkoraDoc doc;
    doc.setDriveSource({});
    std::vector<CListData*> entries;
    for (int i = 0; i < 100'000; ++i)
        entries.push_back(doc.adoptEntry(bench::richEntry(i, false)));
    const double before = residentMb();

    UndoHistory history(doc);
    QElapsedTimer clock;
    clock.start();
    ChangeRecorder record(&history, QStringLiteral("Ersetzen in Beschreibung (%n)"), EntryFields::Description);
    record.before(entries);
    const int changed = Replacement::replace(doc, entries, Replacement::Description, QStringLiteral("Küste"),
                                             QStringLiteral("Steilküste"));
    record.commit();
    const double replaceMs = double(clock.nsecsElapsed()) / 1e6;
    const double after = residentMb();
    clock.restart();
    history.undo();
    const double undoMs = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    history.redo();
    const double redoMs = double(clock.nsecsElapsed()) / 1e6;

    std::printf("replacement over 100,000 entries (%d changed), with its step: %.0f ms\n", changed, replaceMs);
    std::printf("memory before %.0f MB, after %.0f MB: the step adds %.0f MB = %.0f %% of the catalogue "
                "(target: far below doubling, < 100 %%); the history counts %.0f MB\n",
                before, after, after - before, 100.0 * (after - before) / before, double(history.bytes()) / 1e6);
    std::printf("undo %.0f ms, redo %.0f ms\n", undoMs, redoMs);
    return after < 2 * before ? 0 : 1;
}
