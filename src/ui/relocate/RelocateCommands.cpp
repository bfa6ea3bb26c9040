/*
 * Runs the two searches that bring the catalogue back in line with the disk: one finds new places
 * for missing files, the other finds files not yet listed. Both follow the same pattern of a modal
 * background job, a dialog to choose from its results, and only then a change to the catalogue.
 * Cancelling a dialog or the job returns before anything found is applied.
 */
#include "RelocateCommands.h"

#include "media/RefreshCommands.h"
#include "widgets/CatalogList.h"
#include "NewFilesDialog.h"
#include "RelocateDialog.h"
#include "SearchFoldersDialog.h"
#include "history/ChangeRecorder.h"
#include "jobs/WorkerCount.h"
#include "model/Broadcaster.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "relocate/NewFileScan.h"
#include "relocate/RelocateJob.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

namespace zelkora {

// The missing files and the proposals carry pointers to their list entries, so those entries must
// stay alive through the dialogs and the job until the new locations are applied.
void RelocateCommands::relocate(const CommandArea& area)
{
    // Pending pane edits are handed over first, so the search works on current entries and a later
    // refresh does not meet unsaved input.
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    // The marked rows, or every row shown when none is marked.
    std::vector<CListData*> rows = area.list.markedEntries();
    if (rows.empty())
        rows = area.doc.shownEntries;
    // From here on only the entries with a missing file matter; if there are none, the user is
    // told and no folder is asked for.
    std::vector<RelocationFinder::Missing> missing = RelocationFinder::missingOf(rows);
    if (missing.empty()) {
        Prompt::inform(area.window, QMessageBox::Information,
                       QStringLiteral("Alle Dateien dieser Zeilen sind an ihrem Platz; es fehlt keine."));
        return;
    }
    SearchFoldersDialog where(RelocationFinder::defaultFolders(area.doc, missing), int(missing.size()), area.window);
    // Accepting with an empty folder list counts as cancelling, since there would be nowhere to
    // search.
    if (Prompt::exec(where) != QDialog::Accepted || where.folders().isEmpty())
        return;
    // The missing list is moved into the job and must not be used afterwards; the folder dialog
    // above has already taken its count.
    auto job = std::make_shared<RelocateJob>(std::move(missing), where.folders(), area.list.fileTypes(),
                                             WorkerCount::configured(area.settings));
    if (!area.jobs.runModal(job, QString()))
        return;
    RelocateDialog result(job->proposals(), area.window);
    if (Prompt::exec(result) != QDialog::Accepted)
        return;
    // The dialog returns every proposal, ticked or not, so the entries that will move are picked
    // out for the recorder. Of 10 proposals with 3 ticked, 3 entries are recorded.
    const std::vector<RelocationFinder::Proposal> chosen = result.proposals();
    std::vector<CListData*> moving;
    for (const auto& p : chosen) {
        if (p.ticked)
            moving.push_back(p.missing.entry);
    }
    // One step: "Rückgängig" puts every entry back where it was.
    ChangeRecorder record(&area.history, QStringLiteral("Verschobene Dateien (%n)"), EntryFields::Location);
    // The order matters: the recorder must see the old locations before they are overwritten, and
    // commits once the new ones are in place.
    record.before(moving);
    RelocationFinder::apply(area.doc, chosen);
    record.commit();
    // The list is told first, then the other listeners, so both show the new paths.
    area.list.entriesChanged();
    area.broadcaster.broadcast(Msg::ZELKORA_LISTE_CHANGE);
}

// Looks for new files based on the catalogue's own entries, which is why an empty catalogue ends
// here with a hint. The check is repeated although the command is disabled then, because this
// method can also be called directly.
void RelocateCommands::rescan(const CommandArea& area)
{
    if (area.doc.allEntries.empty()) {
        Prompt::inform(area.window, QMessageBox::Information,
                       QStringLiteral("Der Katalog kennt noch keinen Ordner: bitte erst Videos hinzufügen."));
        return;
    }
    auto scan = std::make_shared<NewFileScan>(area.doc, area.list.fileTypes());
    if (!area.jobs.runModal(scan, QString()))
        return;
    NewFilesDialog found(scan->folders(), area.window);
    if (Prompt::exec(found) != QDialog::Accepted)
        return;
    // Works from the inside out: the ticked paths are added to the list, and the result of adding
    // goes to the shared follow-up for new entries.
    RefreshCommands::afterAdding(area, area.list.addPaths(found.tickedPaths()));
}

void RelocateCommands::add(const CommandArea& area)
{
    CommandTable& c = area.commands;
    // One condition serves both commands, matching the single reason text below. It tests all
    // entries, not the shown ones, so a filter that hides every row does not disable them.
    const auto idle = [&area] { return !area.jobs.isBusy() && !area.doc.allEntries.empty(); };
    c.addWithText(cmd::RelocateFiles, QStringLiteral("Verschobene Dateien suchen"), QStringLiteral("edit-find-replace"),
                  [&area] { relocate(area); }, idle);
    c.setToolTip(cmd::RelocateFiles, QStringLiteral("Fehlende Dateien der markierten Zeilen (oder aller Zeilen) in "
                                                    "anderen Ordnern suchen und die Einträge umstellen."));
    c.addWithText(cmd::RescanFolders, QStringLiteral("Neue Dateien suchen"), QStringLiteral("folder-sync"),
                  [&area] { rescan(area); }, idle);
    c.setToolTip(cmd::RescanFolders, QStringLiteral("Videos in den Ordnern des Katalogs finden, die noch in keinem "
                                                    "Eintrag stehen."));
    c.setReason({cmd::RelocateFiles, cmd::RescanFolders},
                QStringLiteral("Der Katalog ist leer, oder es läuft noch eine Arbeit."));
    area.places.put(QStringLiteral("Liste"), 40, cmd::RelocateFiles, RibbonPlaces::Kind::Small);
    area.places.put(QStringLiteral("Liste"), 50, cmd::RescanFolders, RibbonPlaces::Kind::Small);
}

} // namespace zelkora
