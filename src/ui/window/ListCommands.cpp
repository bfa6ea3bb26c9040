/*
 * Registers the list's own commands with their handlers and enabling conditions, then places them
 * on the ribbon by panel name and rank. add() takes the command table, places, document and
 * broadcaster out of the area, so the handlers refer to those objects and to the view directly,
 * and these must outlive the commands. The reasons set at the end also cover ids that are not
 * added here.
 */
#include "ListCommands.h"

#include "CZelkoraView.h"
#include "CatalogListModel.h"
#include "CatalogTableView.h"
#include "widgets/CommandArea.h"
#include "model/Broadcaster.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace zelkora {

namespace {

void showListMenu(CZelkoraView& view, QWidget* window)
{
    view.updateFileActions();
    QMenu menu(window);
    // A null entry in contextMenuActions() stands for a separator; it has to be tested before the
    // pointer is handed to addAction().
    for (QAction* a : view.contextMenuActions()) {
        if (!a)
            menu.addSeparator();
        else if (a != view.action(cmd::CopyCell))
            menu.addAction(a);
    }
    menu.exec(QCursor::pos());
}

} // namespace

void ListCommands::add(const CommandArea& area, CZelkoraView& view)
{
    CommandTable& c = area.commands;
    CZelkoraDoc& doc = area.doc;
    QWidget* window = area.window;
    Broadcaster& broadcaster = area.broadcaster;
    const auto anyRow = [&view] { return view.model()->rowCount() > 0; };

    // The enabling test looks at allEntries, not at the rows shown, so Search stays usable while
    // the list shows no row.
    c.add(cmd::Search, QStringLiteral("edit-find"), [&view, &broadcaster] {
        broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
        if (view.searchDialog()) {
            view.sort(0, true);
            view.autoSizeColumns();
        }
        // Outside the if, so the list gets the focus after a cancelled dialog too.
        view.list()->setFocus();
    }, [&doc] { return !doc.allEntries.empty(); });
    c.add(cmd::ListMenu, QStringLiteral("application-menu"), [&view, window] { showListMenu(view, window); }, anyRow);
    c.add(cmd::ExistenceTest, QStringLiteral("dialog-ok-apply"), [&view] { view.existenceTest(); }, anyRow);

    RibbonPlaces& p = area.places;
    using K = RibbonPlaces::Kind;
    p.put(QStringLiteral("Aktionen"), 10, cmd::Search, K::Large);
    p.put(QStringLiteral("Aktionen"), 90, cmd::ListMenu, K::Large);
    p.put(QStringLiteral("Liste"), 20, cmd::ExistenceTest, K::Large);
    // What a greyed command waits for, said in its tooltip.
    c.setReason({cmd::RemoveMarked, cmd::ShowOnlyMarked, cmd::UnmarkAll}, CommandTable::needsMarkedRows());
    c.setReason(cmd::ShowInFileManager, CommandTable::needsOneRow());
    c.setReason({cmd::InvertMarks, cmd::ListMenu, cmd::ExistenceTest, cmd::CopyCell},
                CommandTable::needsRows());
    c.setReason(cmd::MarkAll, QStringLiteral("Alle Zeilen sind schon markiert (oder die Liste ist leer)."));
    c.setReason(cmd::ShowAll, QStringLiteral("Es werden schon alle Einträge angezeigt."));
}

} // namespace zelkora
