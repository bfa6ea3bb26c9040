// The recovery copy of the large catalogue (a), 100,000 rich entries, as the window makes it:
// taken a slice at a time between the window's events, written on a thread of its own. Prints
// the longest time the event loop did not run while the copy was made, beside its target
// (50 ms), and what taking the bytes at once would have held the window up for.
//
// Usage: recovery_bench
#include "LargeCatalogues.h"
#include "app/SettingsStore.h"
#include "model/Broadcaster.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "platform/ProcessSetup.h"
#include "project/RecoveryKeeper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace zelkora;

namespace {

class Silent : public Broadcaster
{
public:
    void broadcast(Msg, CListData*, void*) override {}
};

} // namespace

int main(int argc, char** argv)
{
    ProcessSetup::prepare(argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    CZelkoraDoc doc;
    doc.setDriveSource({});
    for (int i = 0; i < 100'000; ++i)
        doc.adoptEntry(bench::richEntry(i, false));
    doc.setModifiedFlag(true);

    QElapsedTimer whole;
    whole.start();
    const QByteArray bytes = ProjectFile::write(doc);
    const double atOnce = double(whole.nsecsElapsed()) / 1e6;

    Silent broadcaster;
    SettingsStore settings;
    RecoveryKeeper keeper(doc, broadcaster, settings, dir.filePath(QStringLiteral("Wiederherstellung")));
    // The event loop's heartbeat: the longest gap between two turns is what a user would feel.
    QElapsedTimer beat;
    double longest = 0;
    QTimer heart;
    heart.setInterval(1);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        longest = std::max(longest, double(beat.nsecsElapsed()) / 1e6);
        beat.restart();
    });
    QElapsedTimer total;
    total.start();
    beat.start();
    heart.start();
    keeper.startCopy();
    while (keeper.busy())
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    heart.stop();
    const double copyMs = double(total.nsecsElapsed()) / 1e6;
    std::printf("recovery copy of 100,000 entries (%.0f MB): %.0f ms in all\n", double(bytes.size()) / 1e6, copyMs);
    std::printf("longest stop of the event loop meanwhile: %.1f ms (target < 50 ms); taking the bytes at once: %.0f ms\n",
                longest, atOnce);
    std::printf("copy written: %s\n", keeper.store().hasCopy() ? "yes" : "NO");
    keeper.discard();
    return keeper.store().hasCopy() ? 1 : 0;
}
