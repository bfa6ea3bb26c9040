/*
 * Runs three long tasks on the catalogue and registers their commands. Each follows the same path:
 * gather entries from the document, run a job through runModal(), show the result in a dialog, and
 * act on it only after the user accepts; a false from runModal() or a dismissed dialog returns
 * before that. relocate() changes entries under one undo step, rescan() hands new paths to
 * AddFilesCommands, and findDuplicates() marks rows.
 */
#include "RelocateCommands.h"

#include "AddFilesCommands.h"
#include "widgets/CatalogList.h"
#include "DuplicatesDialog.h"
#include "NewFilesDialog.h"
#include "RelocateDialog.h"
#include "SearchFoldersDialog.h"
#include "duplicates/ContentCheck.h"
#include "duplicates/DuplicateSearch.h"
#include "history/ChangeRecorder.h"
#include "media/MediaPrefetch.h"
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

void RelocateCommands::relocate(const CommandArea& area)
{
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    // The marked rows, or every row shown when none is marked.
    std::vector<CListData*> rows = area.list.markedEntries();
    if (rows.empty())
        rows = area.doc.shownEntries;
    std::vector<RelocationFinder::Missing> missing = RelocationFinder::missingOf(rows);
    if (missing.empty()) {
        Prompt::inform(area.window, QMessageBox::Information,
                       QStringLiteral("Alle Dateien dieser Zeilen sind an ihrem Platz; es fehlt keine."));
        return;
    }
    SearchFoldersDialog where(RelocationFinder::defaultFolders(area.doc, missing), int(missing.size()), area.window);
    if (Prompt::exec(where) != QDialog::Accepted || where.folders().isEmpty())
        return;
    // missing is moved into the job here; its size and the default folders had to be taken before,
    // and it must not be used afterwards. The job is shared, so its proposals can still be read
    // when runModal() has returned.
    auto job = std::make_shared<RelocateJob>(std::move(missing), where.folders(), area.list.fileTypes(),
                                             MediaPrefetch::configuredWorkers(area.settings));
    if (!area.jobs.runModal(job, QString()))
        return;
    RelocateDialog result(job->proposals(), area.window);
    if (Prompt::exec(result) != QDialog::Accepted)
        return;
    const std::vector<RelocationFinder::Proposal> chosen = result.proposals();
    // The recorder needs the entries themselves, and only the ticked ones, while apply() gets the
    // whole list of proposals.
    std::vector<CListData*> moving;
    for (const auto& p : chosen) {
        if (p.ticked)
            moving.push_back(p.missing.entry);
    }
    // One step: "Rückgängig" puts every entry back where it was.
    ChangeRecorder record(&area.history, QStringLiteral("Verschobene Dateien (%n)"), EntryFields::Location);
    // before() must see the old locations and commit() the new ones, so apply() stands between
    // them; in another order the undo step would hold no difference.
    record.before(moving);
    RelocationFinder::apply(area.doc, chosen);
    record.commit();
    area.entriesChanged();
    area.broadcaster.broadcast(Msg::ZELKORA_LISTE_CHANGE);
}

// Finds videos that lie in the catalogue's folders without an entry. The folders come from the
// document, so an empty catalogue gives nothing to scan and is answered at once.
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
    AddFilesCommands::addAsDropped(area, found.tickedPaths());
}

// Works on allEntries rather than the rows shown, so copies hidden by a search are found too.
// Those cannot be marked, and markEntries() returns their number for the message at the end.
void RelocateCommands::findDuplicates(const CommandArea& area)
{
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    std::vector<CListData*> entries;
    // The document keeps owning the entries; the raw pointers are valid only while none of them is
    // removed.
    for (auto& e : area.doc.allEntries)
        entries.push_back(e.get());
    auto search = std::make_shared<DuplicateSearch>(DuplicateFinder::membersOf(area.doc, entries));
    if (!area.jobs.runModal(search, QString()))
        return;
    std::vector<DuplicateFinder::Group> groups = search->groups();
    if (groups.empty()) {
        Prompt::inform(area.window, QMessageBox::Information,
                       QStringLiteral("Es gibt keine doppelten Videos (gleiche Größe und Spieldauer, oder gleiche "
                                      "Spieldauer und gleiches Seitenverhältnis)."));
        return;
    }
    // Lets the dialog start the content check. The groups parameter hides the outer vector, which
    // has already been moved into the dialog. *groups is replaced only after a completed run;
    // after an unfinished one the function returns false without assigning it.
    DuplicatesDialog dialog(std::move(groups), [&area](std::vector<DuplicateFinder::Group>* groups) {
        auto check = std::make_shared<ContentCheck>(*groups, MediaPrefetch::configuredWorkers(area.settings));
        if (!area.jobs.runModal(check, QString()))
            return false;
        *groups = check->groups();
        return true;
    }, area.window);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    // Every copy but the kept one of each ticked group, marked in the list.
    const int hidden = area.list.markEntries(DuplicateFinder::allButKept(dialog.tickedGroups()));
    area.focusList();
    area.broadcaster.broadcast(Msg::ZELKORA_LISTE_CHANGE);
    if (hidden > 0)
        Prompt::inform(area.window, QMessageBox::Information,
                       QStringLiteral("%1 in der Liste nicht zu sehen (die Suche zeigt sie nicht) und blieben "
                                      "unmarkiert.")
                           .arg(hidden == 1 ? QStringLiteral("1 Kopie ist") : QStringLiteral("%1 Kopien sind").arg(hidden)));
}

void RelocateCommands::add(const CommandArea& area)
{
    CommandTable& c = area.commands;
    // This test and the handlers keep a reference to area, so the CommandArea itself must live as
    // long as the commands. They are greyed while a job runs, so that no second one is started
    // from here, and while the catalogue is empty.
    const auto idle = [&area] { return !area.jobs.isBusy() && !area.doc.allEntries.empty(); };
    c.addWithText(cmd::RelocateFiles, QStringLiteral("Verschobene Dateien suchen"), QStringLiteral("edit-find-replace"),
                  [&area] { relocate(area); }, idle);
    c.setToolTip(cmd::RelocateFiles, QStringLiteral("Fehlende Dateien der markierten Zeilen (oder aller Zeilen) in "
                                                    "anderen Ordnern suchen und die Einträge umstellen."));
    c.addWithText(cmd::RescanFolders, QStringLiteral("Neue Dateien suchen"), QStringLiteral("folder-sync"),
                  [&area] { rescan(area); }, idle);
    c.setToolTip(cmd::RescanFolders, QStringLiteral("Videos in den Ordnern des Katalogs finden, die noch in keinem "
                                                    "Eintrag stehen."));
    const QString reason = QStringLiteral("Der Katalog ist leer, oder es läuft noch eine Arbeit.");
    c.setReason(cmd::RelocateFiles, reason);
    c.setReason(cmd::RescanFolders, reason);
    area.places.put(QStringLiteral("Liste"), 20, cmd::RelocateFiles, RibbonPlaces::Kind::Small);
    area.places.put(QStringLiteral("Liste"), 30, cmd::RescanFolders, RibbonPlaces::Kind::Small);
    c.addWithText(cmd::FindDuplicates, QStringLiteral("Doppelte Videos suchen"), QStringLiteral("edit-copy"),
                  [&area] { findDuplicates(area); }, idle);
    c.setToolTip(cmd::FindDuplicates, QStringLiteral("Dasselbe Video mehrfach im Katalog finden, auch auf Platten, die "
                                                     "nicht verbunden sind."));
    c.setReason(cmd::FindDuplicates, reason);
    area.places.put(QStringLiteral("Liste"), 40, cmd::FindDuplicates, RibbonPlaces::Kind::Small);
}

} // namespace zelkora
