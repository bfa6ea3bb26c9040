/*
 * Adds two drive commands and their ribbon buttons: one renews the document's drive list, the
 * other opens the drive table as a dialog.
 */
#include "DriveCommands.h"

#include "CDlgLaufwerke.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"

namespace zelkora {

void DriveCommands::add(const CommandArea& area)
{
    CommandTable& c = area.commands;
    c.add(cmd::RefreshDrives, QStringLiteral("drive-harddisk"), [&area] {
        // The document goes first, so that whatever the list does on being notified already works
        // with the renewed drives.
        area.doc.refreshDriveList();
        area.list.entriesChanged();
    });
    c.add(cmd::Drives, QStringLiteral("drive-multidisk"), [&area] {
        CDlgLaufwerke dlg(area.window);
        Prompt::exec(dlg);
    });
    using K = RibbonPlaces::Kind;
    area.places.put(QStringLiteral("Liste"), 30, cmd::RefreshDrives, K::Large);
    area.places.put(QStringLiteral("Informationen"), 10, cmd::Drives, K::Large);
}

} // namespace zelkora
