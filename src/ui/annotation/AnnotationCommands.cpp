#include "AnnotationCommands.h"

#include "CDlgErsetzen.h"
#include "history/ChangeRecorder.h"
#include "CDlgGruppe.h"
#include "annotation/GroupTexts.h"
#include "model/OleDate.h"
#include "model/Broadcaster.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

namespace zelkora {

namespace {

// Many entries changed at once: the list is drawn again once, and a single marked row's texts
// reach the text pane without the pane writing its old texts over them first.
void afterChange(const CommandArea& area, CListData* single)
{
    area.list.entriesChanged();
    if (single) {
        area.broadcaster.broadcast(Msg::ZELKORA_RESET_DLG);
        area.broadcaster.broadcast(Msg::ZELKORA_LISTE_TO_DLG, single);
    }
}

void groupTexts(const CommandArea& area)
{
    // Texts being typed in the text pane belong to the entries first.
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    const std::vector<CListData*> marked = area.list.markedEntries();
    if (marked.empty())
        return;
    CDlgGruppe dlg(marked, area.window);
    if (Prompt::exec(dlg) != QDialog::Accepted)
        return;
    const GroupTexts::Change change = dlg.change();
    // A mistyped date would remove the date of every marked row: only when the user says so.
    const std::optional<QString>& date = change.texts[size_t(GroupTexts::Date)];
    if (date && !date->trimmed().isEmpty() && GroupTexts::parseDate(*date).status != OleDate::Valid
        && Prompt::question(area.window,
                            QStringLiteral("Das Datum „%1“ ist ungültig. Das Datum aller markierten Zeilen wird "
                                           "gelöscht. Fortfahren?")
                                .arg(*date),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    ChangeRecorder record(&area.history, QStringLiteral("Gruppentexte (%n)"), EntryFields::Texts);
    record.before(marked);
    GroupTexts::apply(area.doc, marked, change, dlg.mode());
    record.commit();
    afterChange(area, marked.size() == 1 ? marked.front() : nullptr);
}

void replaceTexts(const CommandArea& area)
{
    area.broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    const std::vector<CListData*> marked = area.list.markedEntries();
    if (marked.empty())
        return;
    CDlgErsetzen dlg(area.doc, marked, &area.history, area.window);
    Prompt::exec(dlg);
    if (dlg.replaced())
        afterChange(area, marked.size() == 1 ? marked.front() : nullptr);
}

} // namespace

void AnnotationCommands::add(const CommandArea& area)
{
    const auto anyMarked = [area] { return area.list.markedCount() > 0; };
    area.commands.add(cmd::Replace, QStringLiteral("edit-find-replace"), [area] { replaceTexts(area); }, anyMarked);
    area.commands.add(cmd::GroupTexts, QStringLiteral("format-list-unordered"), [area] { groupTexts(area); }, anyMarked);
    area.places.put(QStringLiteral("Aktionen"), 20, cmd::Replace, RibbonPlaces::Kind::Large);
    area.places.put(QStringLiteral("Aktionen"), 30, cmd::GroupTexts, RibbonPlaces::Kind::Large);
    area.commands.setReason({cmd::Replace, cmd::GroupTexts}, CommandTable::needsMarkedRows());
}

} // namespace zelkora
