// The desktop program with the large catalogues (a) and (c): from start to painted rows after
// "Suchen", scrolling to the end, sorting every column, and the peak memory, each printed
// beside its target. Runs the real main window on Qt's offscreen platform with settings of its
// own in a temporary folder.
//
// Usage: window_bench [FIXTURE-DIR]   (default: $TMPDIR/zelkora-bench, shared with large_catalogue_bench)
#include "LargeCatalogues.h"
#include "app/SettingsStore.h"
#include "catalog/ListColumns.h"
#include "media/MediaInfoLibrary.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "widgets/JobRunner.h"
#include "platform/ProcessSetup.h"
#include "search/CDlgSuchen.h"
#include "widgets/Prompt.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "window/CatalogTableView.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>
#include <wait.h>

using namespace zelkora;

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Paints the list as the screen would, now.
void paint(CMainFrame& frame)
{
    frame.view()->list()->viewport()->repaint();
    QApplication::processEvents();
    (void)frame.grab();
}

// Every column sorted both ways, each with the paint: the slowest time and its column.
std::pair<double, int> slowestSort(CMainFrame& frame)
{
    std::pair<double, int> slowest{0.0, 0};
    for (int c = 0; c < ListColumns::Count; ++c) {
        for (bool ascending : {true, false}) {
            const auto start = Clock::now();
            frame.view()->sort(c, ascending);
            paint(frame);
            if (since(start) > slowest.first)
                slowest = {since(start), c};
        }
    }
    return slowest;
}

// (c), 1,000,000 small entries, in a child of its own so that the peak is this window's alone:
// the search dialog, the painted rows after "Suchen" beside zkat's opening of the same file,
// the slowest sort, and the peak memory beside the file's size.
void windowWithSmallCatalogue(int argc, char** argv, const QString& dir, double zkatC)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString small = QDir(dir).filePath(QStringLiteral("c-small-1m.zkat"));
    const double fileMb = double(QFileInfo(small).size()) / (1024.0 * 1024.0);
    const auto startC = Clock::now();
    QApplication app(argc, argv);
    MediaInfoLibrary::instance().load();
    SettingsStore settings;
    double toDialogC = 0;
    Prompt::setDialogHandler([&](QDialog& d) {
        toDialogC = since(startC);
        return CDlgSuchen::searchEverything(d);
    });
    CMainFrame big(settings);
    big.resize(1400, 850);
    big.show();
    big.openProject(small);
    paint(big);
    const double shownC = since(startC);
    const auto [slowestC, slowestColumnC] = slowestSort(big);
    std::printf("window with (c), %d rows shown (from the start of the application):\n", big.view()->model()->rowCount());
    std::printf("  to the search dialog:                  %6.2f s   target < 0.5 s\n", toDialogC);
    std::printf("  to painted rows after \"Suchen\":       %6.2f s = %.2fx zkat's opening of the same file (%.2f s)"
                "   target <= 1.3x\n", shownC, shownC / zkatC, zkatC);
    std::printf("  slowest sort (column \"%s\") and paint: %6.3f s   target <= 0.5 s\n",
                qPrintable(ListColumns::title(slowestColumnC)), slowestC);
    std::printf("  peak memory: %.0f MB = %.2fx the file (%.0f MB)   target <= 2x\n", peakMb(), peakMb() / fileMb, fileMb);
    std::fflush(stdout);
    big.jobs().stopAll();
    big.document().setModifiedFlag(false);
}

} // namespace

int main(int argc, char** argv)
{
    ProcessSetup::prepare(argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir::temp().filePath(QStringLiteral("zelkora-bench"));
    // Made in a child, so that the peak memory below is the program's alone.
    if (const pid_t pid = fork(); pid == 0) {
        QCoreApplication app(argc, argv);
        bench::fixture(dir, bench::Fixture::Rich);
        bench::fixture(dir, bench::Fixture::Small);
        _exit(0);
    } else {
        waitpid(pid, nullptr, 0);
    }
    // Opening alone, as zkat opens, each in a fresh child so that no heap of another run counts.
    const auto openAlone = [&](const char* name) {
        int fds[2];
        if (pipe(fds) != 0)
            return -1.0;
        if (const pid_t child = fork(); child == 0) {
            QCoreApplication app(argc, argv);
            CZelkoraDoc doc;
            doc.setDriveSource({});
            const auto t0 = Clock::now();
            ProjectFile::open(doc, QDir(dir).filePath(QString::fromLatin1(name)));
            const double seconds = since(t0);
            (void)!write(fds[1], &seconds, sizeof seconds);
            _exit(0);
        } else {
            double seconds = -1;
            (void)!read(fds[0], &seconds, sizeof seconds);
            waitpid(child, nullptr, 0);
            close(fds[0]);
            close(fds[1]);
            return seconds;
        }
    };
    // The fastest of three: single runs on this shared machine vary by a factor of two.
    const auto fastest = [&](const char* name) { return std::min({openAlone(name), openAlone(name), openAlone(name)}); };
    const double zkatA = fastest("a-rich-100k.zkat");
    const double zkatC = fastest("c-small-1m.zkat");
    if (const pid_t child = fork(); child == 0) {
        windowWithSmallCatalogue(argc, argv, dir, zkatC);
        _exit(0);
    } else {
        waitpid(child, nullptr, 0);
    }
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto start = Clock::now();
    QApplication app(argc, argv);
    const QString path = QDir(dir).filePath(QStringLiteral("a-rich-100k.zkat"));
    const double fileMb = double(QFileInfo(path).size()) / (1024.0 * 1024.0);

    MediaInfoLibrary::instance().load();
    SettingsStore settings;
    CMainFrame frame(settings);
    frame.resize(1400, 850);
    frame.show();
    // The search dialog that opening offers is answered with "Suchen" over every entry; the
    // moment it is asked is the moment the user would see it.
    double toDialog = 0;
    Prompt::setDialogHandler([&](QDialog& d) {
        toDialog = since(start);
        return CDlgSuchen::searchEverything(d);
    });
    frame.openProject(path);
    paint(frame);
    const double shown = since(start);
    const int rows = frame.view()->model()->rowCount();

    auto t = Clock::now();
    QScrollBar* bar = frame.view()->list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    paint(frame);
    const double scrolled = since(t);

    const auto [slowestTime, slowestColumn] = slowestSort(frame);
    std::printf("window with (a), %d rows shown:\n", rows);
    std::printf("  start to the search dialog:            %6.2f s\n", toDialog);
    std::printf("  start to painted rows after \"Suchen\": %6.2f s   target < 2 s\n", shown);
    std::printf("  scrolling to the end and painting:     %6.3f s   target: no visible stall (< 0.1 s)\n", scrolled);
    std::printf("  slowest sort (column \"%s\") and paint: %6.3f s   target: no visible stall\n",
                qPrintable(ListColumns::title(slowestColumn)), slowestTime);
    std::printf("  peak memory: %.0f MB = %.2fx the file (%.0f MB)   target < 2.5x\n", peakMb(), peakMb() / fileMb, fileMb);
    std::printf("  opening alone, as zkat opens:          %6.2f s\n", zkatA);
    frame.document().setModifiedFlag(false);
    frame.jobs().stopAll();

    return 0;
}
