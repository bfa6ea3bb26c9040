// Scrubbing across the thumbnail pane: the time from a pointer move over a cell to the new frame
// drawn (the move handled and the pane repainted at once), over 1,000 moves across the cells of
// a pane of 60 entries with storyboards of 8 frames at 160 x 90, printed beside one screen
// refresh at 60 Hz (16.7 ms), the target. Also how long the strips of the visible cells take to
// be read and decoded on the worker after the pane first shows them (off the GUI thread).
//
// Usage: scrub_bench   (offscreen; the storyboards go into a cache folder of its own)
#include "model/CZelkoraDoc.h"
#include "platform/ProcessSetup.h"
#include "storyboard/StoryboardCache.h"
#include "storyboard/StoryboardCommands.h"
#include "storyboard/StoryboardStrips.h"
#include "thumbnails/CThumbnailPane.h"
#include "thumbnails/ThumbnailMaker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace zelkora;

namespace {

double ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// A frame as a video frame looks: a gradient with a number in it, so that JPEG has work.
QByteArray frameJpeg(int entry, int frame, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv((entry * 37 + frame * 45) % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv((entry * 37 + frame * 45 + 120) % 360, 200, 90));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(frame));
    painter.end();
    return ThumbnailMaker::jpeg(picture);
}

} // namespace

int main(int argc, char** argv)
{
    ProcessSetup::prepare(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true); // the user's cache stays untouched
    QApplication app(argc, argv);
    const QSize cell(160, 90);
    CZelkoraDoc doc;
    doc.setDriveSource({});
    QTemporaryDir dir;
    StoryboardCache& cache = StoryboardCommands::cache(nullptr);
    for (int i = 0; i < 60; ++i) {
        auto e = std::make_unique<CListData>();
        e->directory = dir.path() + QLatin1Char('/');
        e->fileName = QStringLiteral("video%1.mp4").arg(i);
        e->volumeSerial = 0x5eed;
        e->setThumbnail(frameJpeg(i, 99, cell));
        Storyboard board;
        for (int f = 0; f < 8; ++f)
            board.frames.push_back({double(f), frameJpeg(i, f, cell)});
        if (!cache.store(StoryboardCache::keyOf(*e), board, 8, QString(), e->fullPath())) {
            std::printf("the storyboard cache cannot be written: %s\n", qPrintable(StoryboardCache::defaultFolder()));
            return 1;
        }
        doc.shownEntries.push_back(doc.adoptEntry(std::move(e)));
    }
    PaneContext context;
    context.doc = &doc;
    CThumbnailPane pane(context);
    pane.applySize(cell);
    pane.resize(5 + 6 * (cell.width() + 5) + pane.grid().scrollBar + 5, 5 + 4 * (cell.height() + 5));
    pane.setPaneVisible(true);
    pane.show();
    QApplication::processEvents();
    if (!pane.isVisible() || pane.grid().columns() <= 0) {
        std::printf("the pane could not be shown\n");
        return 1;
    }

    auto start = std::chrono::steady_clock::now();
    pane.repaint(); // asks for the strips of the visible cells
    pane.strips().waitForLoads();
    const double loading = ms(start);

    std::vector<double> times;
    int scrubbed = 0;
    const int cols = pane.grid().columns();
    for (int move = 0; move < 1000; ++move) {
        const int index = (move / 40) % (cols * 3);
        const QRect rect = pane.grid().cellRect(index % cols, index / cols);
        const QPoint at(rect.left() + (move % 40) * rect.width() / 40, rect.center().y());
        start = std::chrono::steady_clock::now();
        QMouseEvent event(QEvent::MouseMove, at, pane.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&pane, &event);
        pane.repaint();
        times.push_back(ms(start));
        scrubbed += pane.scrubFrame() >= 0 ? 1 : 0;
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("scrubbing across %d visible cells of 160 x 90 (storyboards of 8 frames), 1000 pointer moves\n",
                cols * 4);
    std::printf("  %d of 1000 moves showed a storyboard frame\n", scrubbed);
    std::printf("  move to frame drawn: mean %.2f ms, median %.2f ms, slowest %.2f ms   one refresh at 60 Hz: 16.7 ms\n",
                sum / double(times.size()), times[times.size() / 2], times.back());
    std::printf("  strips of the visible cells read and decoded on the worker: %.1f ms after the first paint\n",
                loading);
    return 0;
}
