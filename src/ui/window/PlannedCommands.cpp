/*
 * Registers each command of a small table with an empty handler and puts those with a panel name
 * on the ribbon.
 */
#include "PlannedCommands.h"

#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/RibbonPlaces.h"

namespace zelkora {

void PlannedCommands::add(const CommandArea& area)
{
    struct Planned
    {
        int id;
        const char* icon;
        const char* panel; // empty: only in the application menu
        int rank;
        RibbonPlaces::Kind kind;
    };
    using K = RibbonPlaces::Kind;
    static const Planned planned[] = {
        {cmd::SoftwareUpdate, "system-software-update", "Softwareupdate", 10, K::Large},
        {cmd::VlcSoftware, "download", "Softwareupdate", 20, K::Small},
    };
    for (const Planned& p : planned) {
        area.commands.add(p.id, QString::fromLatin1(p.icon), {});
        // An empty panel string, whose first character is the terminator, leaves the command
        // registered but without a ribbon place.
        if (*p.panel)
            area.places.put(QString::fromUtf8(p.panel), p.rank, p.id, p.kind);
    }
}

} // namespace zelkora
