/*
 * Puts the storyboard and contact sheet commands into the command table and the ribbon, and runs
 * the jobs behind them. Both jobs work on the marked list rows and are handed the one shared
 * StoryboardCache: the storyboard run is modeless and announces each stored storyboard by a
 * broadcast, while the contact sheets run modally and end in a message with the result. A receiver
 * created along with the commands takes the storyboards of removed entries out of the same cache.
 * Jobs and removal name the catalogue by the owner derived from the document's path, so they have
 * to agree on it.
 */
#include "StoryboardCommands.h"

#include "app/SettingsStore.h"
#include "jobs/JobThread.h"
#include "jobs/WorkerCount.h"
#include "model/BroadcastReceiver.h"
#include "model/BroadcastRecord.h"
#include "model/Broadcaster.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "model/GermanNumbers.h"
#include "storyboard/ContactSheetJob.h"
#include "storyboard/StoryboardCache.h"
#include "storyboard/StoryboardJob.h"
#include "storyboard/StoryboardSettings.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobDialog.h"
#include "widgets/JobRunner.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QObject>

namespace zelkora {

namespace {

const QString kIni = QString::fromLatin1(SettingsStore::kIni);
const QString kPanel = QStringLiteral("Miniaturfenster");

// Asked for anew at each use, so the owner follows the path the document has at that moment. The
// thumbnail pane derives its owner the same way; a different derivation here would make the two
// miss each other's storyboards.
QString ownerOf(const CZelkoraDoc& doc) { return StoryboardCache::ownerOf(doc.pathName()); }

// Entries removed from the list give up their storyboards for this catalogue. It lives as long
// as the window and goes with its children, after the window's own parts: it never leaves the
// broadcast itself, which is gone by then.
class RemovalReceiver : public QObject, public BroadcastReceiver
{
public:
    // The window becomes the QObject parent and so owns the receiver. The area is kept by
    // reference and has to live at least as long.
    RemovalReceiver(const CommandArea& area) : QObject(area.window), m_area(area)
    {
        m_area.broadcaster.addReceiver(this);
    }

    int onBroadcast(Msg msg, BroadcastRecord& record) override
    {
        // For this message extra is read as a pointer to a vector of entries. The sender must use
        // exactly that type, since the cast cannot check it, and the entries must still exist
        // because keyOf() reads them.
        if (msg != Msg::ZELKORA_ENTRIES_REMOVED || !record.extra)
            return 0;
        StoryboardCache& cache = StoryboardCommands::cache(&m_area.settings);
        const QString owner = ownerOf(m_area.doc);
        for (CListData* e : *static_cast<const std::vector<CListData*>*>(record.extra))
            cache.remove(StoryboardCache::keyOf(*e), owner);
        return 0;
    }

private:
    const CommandArea& m_area;
};

// Asks for a folder, runs the contact sheet job to its end and reports what was written and what
// was missed. Nothing marked or no folder chosen ends it without a message.
void saveSheets(const CommandArea& area)
{
    const std::vector<CListData*> marked = area.list.markedEntries();
    if (marked.empty())
        return;
    const QString folder = Prompt::folderName(area.window, QStringLiteral("Übersichtsbilder speichern in"),
                                              area.settings.readString(kIni, QStringLiteral("UebersichtsbildOrdner"),
                                                                       QDir::homePath()));
    if (folder.isEmpty())
        return;
    // Remembered before the run, so the next prompt starts in this folder even if the job is
    // cancelled. The home directory is the start while nothing has been stored.
    area.settings.writeString(kIni, QStringLiteral("UebersichtsbildOrdner"), folder);
    ContactSheetJob::Options options;
    options.frames = StoryboardSettings::frames(area.settings);
    // The look's font and colours.
    const QPalette palette = QApplication::palette();
    options.look.background = palette.color(QPalette::Base);
    options.look.text = palette.color(QPalette::Text);
    options.look.quiet = palette.color(QPalette::PlaceholderText);
    options.look.font = QApplication::font();
    // Held by a shared pointer because the job is still needed after the run: its lists of written
    // and missed files make up the message below.
    auto job = std::make_shared<ContactSheetJob>(StoryboardCommands::cache(&area.settings), marked, ownerOf(area.doc),
                                                 folder, options, WorkerCount::configured(area.settings));
    // The result is false for a cancelled run. The sheets written up to then still count, so the
    // message can give a number and "Abgebrochen." together.
    const bool done = area.jobs.runModal(job, QString());
    const int written = int(job->written().size());
    QString text = QStringLiteral("%1 gespeichert in\n%2")
                       .arg(GermanNumbers::counted(written, "Übersichtsbild", "Übersichtsbilder"),
                            QDir::toNativeSeparators(folder));
    if (!done)
        text += QStringLiteral("\n\nAbgebrochen.");
    if (!job->missed().isEmpty())
        text += QStringLiteral("\n\nOhne Übersichtsbild (keine Bildfolge gespeichert und die Datei nicht erreichbar "
                               "oder ohne Bild): %1")
                    .arg(job->missed().size());
    // Missed files alone decide on the warning icon: a cancelled run that missed nothing is still
    // reported as information.
    Prompt::inform(area.window, job->missed().isEmpty() ? QMessageBox::Information : QMessageBox::Warning, text);
}

} // namespace

// The first call builds the cache and takes the limit from the settings given then; on later calls
// the argument is not looked at. Callers share the returned object and must not keep a copy of
// their own.
StoryboardCache& StoryboardCommands::cache(const SettingsStore* settings)
{
    // One for the program: what it sets aside for undo is deleted when the program ends.
    static StoryboardCache shared(StoryboardCache::defaultFolder(), settings ? StoryboardSettings::cacheLimit(*settings)
                                                                             : StoryboardSettings::cacheLimit(SettingsStore()));
    return shared;
}

// Sets up a run over the given entries and hands it to the job runner together with its progress
// dialog. The options are read from the settings once here, so changing them during the run does
// not affect it.
void StoryboardCommands::make(const CommandArea& area, const std::vector<CListData*>& entries, bool again)
{
    if (entries.empty())
        return;
    StoryboardJob::Options options;
    options.size = StoryboardSettings::frameSize(area.settings);
    options.frames = StoryboardSettings::frames(area.settings);
    options.again = again;
    auto job = std::make_shared<StoryboardJob>(cache(&area.settings), entries, ownerOf(area.doc), options,
                                               WorkerCount::configured(area.settings));
    // The callback holds the broadcaster itself, not the area, and the broadcaster must outlive
    // the run. The message carries the entry, which lets the thumbnail pane forget just that strip
    // and read it again at its next paint.
    Broadcaster& broadcaster = area.broadcaster;
    job->onStored = [&broadcaster](CListData* entry, const Storyboard&) {
        broadcaster.broadcast(Msg::ZELKORA_STORYBOARD_CREATED, entry);
    };
    // Modeless, as the thumbnails: the window stays usable while the frames are made.
    auto* dlg = new JobDialog(QStringLiteral("Soll das Bilden der Bildfolgen abgebrochen werden ?\n"), area.window);
    dlg->setWindowTitle(QStringLiteral("Fortschrittsanzeige - Bildfolgen bilden"));
    area.jobs.runModeless(job, dlg);
}

// The command lambdas hold the area by reference, so it has to stay alive as long as the command
// table can call them.
void StoryboardCommands::add(const CommandArea& area)
{
    CommandTable& c = area.commands;
    const auto marked = [&area] { return area.list.markedCount() > 0; };
    c.addWithText(cmd::MakeStoryboards, QStringLiteral("Bildfolgen bilden"), QStringLiteral("view-media-playlist"),
                  [&area] { make(area, area.list.markedEntries(), false); }, marked);
    c.setToolTip(cmd::MakeStoryboards, QStringLiteral("Mehrere Bilder je Video bilden: über ein Miniaturbild fahren "
                                                      "zeigt sie, auch wenn die Platte nicht verbunden ist."));
    c.setReason(cmd::MakeStoryboards, CommandTable::needsMarkedRows());
    c.addWithText(
        cmd::StoryboardWithThumbnails, QStringLiteral("Auch Bildfolge bilden"), QString(),
        [&area] {
            // Flips the stored choice: 1 becomes 0 and 0 becomes 1. The check state below reads
            // the same setting, so there is no second copy to keep in step.
            area.settings.writeInt(kIni, QString::fromLatin1(SettingsStore::kBildfolgeMitMiniaturbild),
                                   StoryboardSettings::withThumbnails(area.settings) ? 0 : 1);
        },
        [] { return true; }, [&area] { return StoryboardSettings::withThumbnails(area.settings); });
    c.addWithText(cmd::SaveContactSheets, QStringLiteral("Übersichtsbild speichern …"), QStringLiteral("image-x-generic"),
                  [&area] { saveSheets(area); }, marked);
    c.setToolTip(cmd::SaveContactSheets, QStringLiteral("Je markiertem Video ein Bild mit Dateiname, Größe, Spieldauer, "
                                                        "Auflösung, Codecs und Datum über den Bildern der Bildfolge."));
    c.setReason(cmd::SaveContactSheets, CommandTable::needsMarkedRows());
    area.places.put(kPanel, 40, cmd::MakeStoryboards, RibbonPlaces::Kind::Small);
    area.places.put(kPanel, 50, cmd::StoryboardWithThumbnails, RibbonPlaces::Kind::CheckBox);
    // Beside the other files written per video (the Miniaturfenster panel is full at 1024 px).
    area.places.put(QStringLiteral("Begleitdateien"), 40, cmd::SaveContactSheets, RibbonPlaces::Kind::Small);
    // The pointer is not kept here, because the constructor hands the object to the window. A
    // second call of add() for the same area would register a second receiver.
    new RemovalReceiver(area);
}

} // namespace zelkora
