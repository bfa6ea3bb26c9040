/*
 * Gathers the entries of the whole catalogue, has a modal job group the likely copies, and lets
 * the user choose in a dialog which copy of each group to keep. The others end up marked in the
 * list; nothing is deleted here. add() registers the command and find() runs the steps in order,
 * ending early when the job returns false, no group is found or the dialog is not accepted.
 */
#include "DuplicateCommands.h"

#include "DuplicatesDialog.h"
#include "duplicates/ContentCheck.h"
#include "duplicates/DuplicateSearch.h"
#include "duplicates/PictureHashCache.h"
#include "jobs/WorkerCount.h"
#include "model/Broadcaster.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

namespace zelkora {

void DuplicateCommands::find(const CommandArea& area)
{
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    std::vector<CListData*> entries;
    // Takes all entries, not only the shown ones, so a copy can turn up that the list has no row
    // to mark for.
    for (auto& e : area.doc.allEntries)
        entries.push_back(e.get());
    // Shared ownership, because the runner is handed the job as well and the groups are read from
    // it here after the run.
    auto search = std::make_shared<DuplicateSearch>(DuplicateFinder::membersOf(area.doc, entries),
                                                   PictureHashCache::defaultPath(), WorkerCount::configured(area.settings));
    if (!area.jobs.runModal(search, QString()))
        return;
    std::vector<DuplicateFinder::Group> groups = search->groups();
    if (groups.empty()) {
        Prompt::inform(area.window, QMessageBox::Information,
                       QStringLiteral("Es gibt keine doppelten Videos (gleiche Größe und Spieldauer, oder gleiche "
                                      "Spieldauer und gleiches Seitenverhältnis)."));
        return;
    }
    // The check works on a copy of the groups and writes back only when its job returns true, so a
    // false result leaves them as they were. Holding area by reference is enough, since the dialog
    // lives no longer than this call.
    DuplicatesDialog dialog(std::move(groups), [&area](std::vector<DuplicateFinder::Group>* groups) {
        auto check = std::make_shared<ContentCheck>(*groups, WorkerCount::configured(area.settings));
        if (!area.jobs.runModal(check, QString()))
            return false;
        *groups = check->groups();
        return true;
    }, area.window);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    // Every copy but the kept one of each ticked group, marked in the list.
    const int hidden = area.list.markEntries(DuplicateFinder::allButKept(dialog.tickedGroups()));
    area.list.focusList();
    area.broadcaster.broadcast(Msg::ZELKORA_LISTE_CHANGE);
    if (hidden > 0)
        Prompt::inform(area.window, QMessageBox::Information,
                       QStringLiteral("%1 in der Liste nicht zu sehen (die Suche zeigt sie nicht) und blieben "
                                      "unmarkiert.")
                           .arg(hidden == 1 ? QStringLiteral("1 Kopie ist") : QStringLiteral("%1 Kopien sind").arg(hidden)));
}

// The lambdas given to the table hold area by reference, so it must outlive every later use of the
// command.
void DuplicateCommands::add(const CommandArea& area)
{
    CommandTable& c = area.commands;
    const auto idle = [&area] { return !area.jobs.isBusy() && !area.doc.allEntries.empty(); };
    c.addWithText(cmd::FindDuplicates, QStringLiteral("Doppelte Videos suchen"), QStringLiteral("edit-copy"),
                  [&area] { find(area); }, idle);
    c.setToolTip(cmd::FindDuplicates, QStringLiteral("Dasselbe Video mehrfach im Katalog finden, auch auf Platten, die "
                                                     "nicht verbunden sind."));
    c.setReason(cmd::FindDuplicates, QStringLiteral("Der Katalog ist leer, oder es läuft noch eine Arbeit."));
    area.places.put(QStringLiteral("Liste"), 60, cmd::FindDuplicates, RibbonPlaces::Kind::Small);
}

} // namespace zelkora
