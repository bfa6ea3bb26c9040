/*
 * Puts the thumbnail controls on the ribbon and starts the run that makes pictures for the marked
 * rows. The slider's step lives only in the settings: the slider writes it, and the thumbnail
 * pane's size as well as each new run read it back from there. A run goes from the VLC check
 * through the progress window, the job and the undo record to the job thread. When the thread
 * finishes, the undo step is closed first and the storyboards may follow.
 */
#include "ThumbnailCommands.h"

#include "history/ChangeRecorder.h"
#include "history/UndoHistory.h"
#include "jobs/JobThread.h"

#include "app/SettingsStore.h"
#include "app/StringTable.h"
#include "jobs/WorkerCount.h"
#include "model/Broadcaster.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "playback/VlcRuntime.h"
#include "storyboard/StoryboardCommands.h"
#include "storyboard/StoryboardSettings.h"
#include "thumbnails/ThumbnailJob.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobDialog.h"
#include "widgets/JobRunner.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

namespace zelkora {

namespace {

const QString kIni = QString::fromLatin1(SettingsStore::kIni);
const QString kSizeKey = QStringLiteral("Slider_ThumbnailSize");

// Falls back to step 2 and keeps the result within the slider's range: a stored 9 counts as 4, a
// stored -3 as 0.
int sizeStep(const SettingsStore& settings) { return std::clamp(settings.readInt(kIni, kSizeKey, 2), 0, 4); }

void makeThumbnails(const CommandArea& area, VlcRuntime& vlc)
{
    if (!vlc.isLoaded()) {
        Prompt::warn(area.window, VlcRuntime::missingText());
        return;
    }
    ThumbnailMaker::Options options;
    options.size = ThumbnailCommands::size(area);
    options.noSound = true;
    // Modeless: the main window stays usable while the pictures are made. The progress window
    // shows the picture made last.
    auto* dlg = new JobDialog(QStringLiteral("Soll das Bilden der Miniaturbilder (Thumbnails) abgebrochen werden ?\n"),
                              area.window);
    dlg->setWindowTitle(QStringLiteral("Fortschrittsanzeige - Miniaturbilder bilden"));
    auto* picture = new QLabel(dlg);
    picture->setObjectName(QStringLiteral("lastThumbnail"));
    // The label keeps one size for the whole run, so the window does not jump from picture to
    // picture. It is never smaller than 80 x 45 in either direction.
    picture->setFixedSize(options.size.expandedTo(QSize(80, 45)));
    picture->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint the black Window colour set below, which shows
    // wherever a picture leaves the label uncovered.
    picture->setAutoFillBackground(true);
    QPalette black = picture->palette();
    black.setColor(QPalette::Window, Qt::black);
    picture->setPalette(black);
    dlg->setTopWidget(picture);
    const std::vector<CListData*> marked = area.list.markedEntries();
    auto job = std::make_shared<ThumbnailJob>(&vlc.library(), area.doc, marked, options,
                                              WorkerCount::configured(area.settings));
    Broadcaster& broadcaster = area.broadcaster;
    // The label belongs to the dialog and dies with it, while the job can still hold this
    // callback. The QPointer turns null then, and the pictures are only announced, no longer
    // shown.
    QPointer<QLabel> shown(picture);
    job->onStored = [&broadcaster, shown](CListData*, const QByteArray& jpeg) {
        if (shown)
            shown->setPixmap(QPixmap::fromImage(QImage::fromData(jpeg, "JPEG")));
        broadcaster.broadcast(Msg::ZELKORA_THUMBNAIL_CREATED);
    };
    // One step for the run, holding the pictures it replaced; made when the run ends.
    auto record = std::make_shared<ChangeRecorder>(&area.history, QStringLiteral("Miniaturbilder (%n)"),
                                                   EntryFields::Thumbnail, &area.doc);
    // Has to come before the job starts, because the record needs the pictures as they were before
    // the run replaces them.
    record->before(marked);
    // With "Auch Bildfolge bilden" the storyboards follow, of the rows still there.
    std::vector<std::pair<CListData*, QString>> storyboards;
    if (StoryboardSettings::withThumbnails(area.settings)) {
        // The path is noted now, next to the pointer, because the main window stays usable and
        // rows can be removed before the run ends.
        for (CListData* e : marked)
            storyboards.emplace_back(e, e->fullPath());
    }
    JobThread* thread = area.jobs.runModeless(job, dlg);
    if (thread) {
        // The history is the context object, so the connection ends with it. The lambda shares
        // ownership of the record and keeps it alive until the run is over. Copying area copies
        // its references only, so the parts behind them must outlive the run.
        QObject::connect(thread, &JobThread::finished, &area.history, [record, area, storyboards](bool cancelled) {
            // Committed for a cancelled run too, so the pictures made up to then can be taken
            // back. It comes before the storyboards start, which keeps their changes out of this
            // step.
            record->commit();
            std::vector<CListData*> still;
            for (const auto& [entry, path] : storyboards) {
                // The entry is handed on only if the document still holds it under the path noted
                // at the start. With the storyboard setting off the list stays empty.
                if (area.doc.holds(entry, path))
                    still.push_back(entry);
            }
            if (!cancelled)
                StoryboardCommands::make(area, still, true);
        });
    } else {
        // No thread means no finished signal, so the record is closed here.
        record->commit();
    }
}

} // namespace

QSize ThumbnailCommands::size(const CommandArea& area) { return ThumbnailMaker::sizeForStep(sizeStep(area.settings)); }

void ThumbnailCommands::add(const CommandArea& area, VlcRuntime& vlc, std::function<void(QSize)> applySize)
{
    area.commands.add(cmd::MakeThumbnails, QStringLiteral("view-preview"), [area, &vlc] { makeThumbnails(area, vlc); },
                      [area] { return area.list.markedCount() > 0; });
    area.commands.setReason(cmd::MakeThumbnails, CommandTable::needsMarkedRows());
    const QString panel = QStringLiteral("Miniaturfenster");
    area.places.putWidget(panel, 10, [](QWidget* parent) {
        return new QLabel(QStringLiteral("Größe der Miniaturbilder"), parent);
    });
    area.places.putWidget(panel, 20, [area, applySize](QWidget* parent) {
        auto* row = new QWidget(parent);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* smaller = new QToolButton(row);
        smaller->setText(QStringLiteral("−"));
        smaller->setAutoRaise(true);
        auto* slider = new QSlider(Qt::Horizontal, row);
        slider->setObjectName(QStringLiteral("slider821"));
        slider->setRange(0, 4);
        slider->setFixedWidth(100);
        slider->setPageStep(1);
        // Set before valueChanged is connected, so that building the row neither writes the
        // setting nor calls applySize.
        slider->setValue(sizeStep(area.settings));
        slider->setToolTip(StringTable::description(cmd::ThumbnailSize));
        auto* larger = new QToolButton(row);
        larger->setText(QStringLiteral("+"));
        larger->setAutoRaise(true);
        layout->addWidget(smaller);
        layout->addWidget(slider);
        layout->addWidget(larger);
        // Both buttons go through the slider, which holds the value within 0 to 4. At an end the
        // value does not change, so no signal follows and nothing is written.
        QObject::connect(smaller, &QToolButton::clicked, slider, [slider] { slider->setValue(slider->value() - 1); });
        QObject::connect(larger, &QToolButton::clicked, slider, [slider] { slider->setValue(slider->value() + 1); });
        QObject::connect(slider, &QSlider::valueChanged, slider, [area, applySize](int step) {
            // Written first, because size() below reads the step back from the settings.
            area.settings.writeInt(kIni, kSizeKey, std::clamp(step, 0, 4));
            // An empty function would throw when called, so the pane's callback may be left out.
            if (applySize)
                applySize(ThumbnailCommands::size(area));
        });
        return row;
    });
    area.places.put(panel, 30, cmd::MakeThumbnails, RibbonPlaces::Kind::Large);
}

} // namespace zelkora
