/*
 * Offers the two metadata commands and runs them over the marked rows. Both lead to one function
 * that differs by mode: it collects the marked entries, lets a MetadataJob work under a modal
 * progress display and records the change for undo. Problems the job has gathered are shown after
 * the run, then the dialogs and the list are told to refresh.
 */
#include "MetadataCommands.h"

#include "app/SettingsStore.h"
#include "jobs/WorkerCount.h"
#include "metadata/ExifTool.h"
#include "metadata/MetadataJob.h"
#include "history/ChangeRecorder.h"
#include "model/Broadcaster.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/JobRunner.h"

namespace zelkora {

namespace {

void readMetadata(const CommandArea& area, MetadataParser::Mode mode)
{
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    const std::vector<CListData*> marked = area.list.markedEntries();
    // Stays null for no or several marked entries; it goes out with the closing broadcast.
    CListData* single = marked.size() == 1 ? marked.front() : nullptr;
    const QString exiftool = ExifTool::programPath(area.settings);
    if (exiftool.isEmpty()) {
        Prompt::warn(area.window, ExifTool::missingText());
        return;
    }

    // On a worker; ExifTool is ended at once when the user cancels, and nothing is stored then.
    auto job = std::make_shared<MetadataJob>(exiftool, mode, area.doc, marked,
                                             WorkerCount::configured(area.settings));
    // The mode picks both the undo text and the fields that are recorded.
    ChangeRecorder record(&area.history,
                          mode == MetadataParser::GeoData ? QStringLiteral("Geodaten (%n)") : QStringLiteral("Kameradaten (%n)"),
                          mode == MetadataParser::GeoData ? EntryFields::GeoData : EntryFields::CameraData, &area.doc);
    // Must come before the job runs, since the recorder needs the old state to compare with at
    // commit().
    record.before(marked);
    // Without files no progress window opens, but problems found while the job was built are still
    // shown below.
    if (job->fileCount() > 0)
        area.jobs.runModal(job, QStringLiteral("Soll das Bilden der Metadaten abgebrochen werden ?"));
    record.commit();
    const QString problems = job->problems();
    if (!problems.isEmpty())
        Prompt::warn(area.window, problems);
    area.broadcaster.broadcast(Msg::ZELKORA_LISTE_TO_DLG, single);
    area.list.entriesChanged();
}

} // namespace

void MetadataCommands::add(const CommandArea& area)
{
    // The area is captured by value because these lambdas run long after add() has returned.
    const auto anyMarked = [area] { return area.list.markedCount() > 0; };
    area.commands.add(cmd::CameraData, QStringLiteral("camera-photo"),
                      [area] { readMetadata(area, MetadataParser::CameraData); }, anyMarked);
    area.commands.add(cmd::GeoData, QStringLiteral("mark-location"),
                      [area] { readMetadata(area, MetadataParser::GeoData); }, anyMarked);
    area.places.put(QStringLiteral("Kameradaten"), 10, cmd::CameraData, RibbonPlaces::Kind::Large);
    area.places.put(QStringLiteral("Geodaten"), 10, cmd::GeoData, RibbonPlaces::Kind::Large);
    area.commands.setReason({cmd::CameraData, cmd::GeoData}, CommandTable::needsMarkedRows());
}

} // namespace zelkora
