/*
 * Registers two commands that work on the marked list entries and places their buttons on the
 * ribbon: one shows a single entry in a reusable map window, the other runs an export dialog over
 * every marked entry. The handlers capture the area by value, so they don't need the caller's
 * object after add() returns.
 */
#include "GeodataCommands.h"

#include "CDlgGeodatenAusgabe.h"
#include "CDlgShowGeodaten.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

#include <memory>

namespace zelkora {

void GeodataCommands::add(const CommandArea& area)
{
    // The map window lives from its first use until the user closes it.
    auto map = std::make_shared<QPointer<CDlgShowGeodaten>>();
    area.commands.add(
        cmd::ShowGeoData, QStringLiteral("applications-internet"),
        [area, map] {
            const std::vector<CListData*> marked = area.list.markedEntries();
            // Checked again here because front() below needs an entry, whatever state the button
            // was in.
            if (marked.size() != 1)
                return;
            // The QPointer turns null once the window is destroyed, so the next call builds a
            // fresh one instead of using a dead pointer.
            if (!*map)
                *map = new CDlgShowGeodaten(area.broadcaster, area.settings, area.window);
            (*map)->show();
            (*map)->raise();
            (*map)->showEntry(marked.front());
        },
        [area] { return area.list.markedCount() == 1; });
    area.commands.add(
        cmd::GpxExport, QStringLiteral("document-export"),
        [area] {
            CDlgGeodatenAusgabe dlg(area.settings, area.list.markedEntries(), area.window);
            Prompt::exec(dlg);
        },
        [area] { return area.list.markedCount() > 0; });
    area.places.put(QStringLiteral("Geodaten"), 20, cmd::ShowGeoData, RibbonPlaces::Kind::Large);
    area.places.putSeparator(QStringLiteral("Geodaten"), 30);
    area.places.put(QStringLiteral("Geodaten"), 40, cmd::GpxExport, RibbonPlaces::Kind::Large);
    area.commands.setReason(cmd::GpxExport, CommandTable::needsMarkedRows());
    area.commands.setReason(cmd::ShowGeoData, CommandTable::needsOneRow());
}

} // namespace zelkora
