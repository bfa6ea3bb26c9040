#pragma once

#include "widgets/CatalogList.h"

#include <vector>

namespace zelkora {

class CListData;
struct CommandArea;

// The list refresh: "Dateieigenschaften aktualisieren", what happens after files were added
// (dates always, technical properties when "Dateieigenschaften bilden" is on), and how many files
// are read at once ("Gleichzeitig lesen", setting "AnalyseJobs", 0 meaning every core).
class RefreshCommands
{
public:
    static void add(const CommandArea& area);
    // The refresh of these entries with its progress window (mode bits of ListRefresh); one undo
    // step for the run.
    static void refresh(const CommandArea& area, const std::vector<CListData*>& entries, int mode);
    // After files were added: exactly the added entries are refreshed (whatever the user marked
    // meanwhile), then whatever was skipped or cannot be read is shown in one box.
    static void afterAdding(const CommandArea& area, const CatalogList::Added& added);
};

} // namespace zelkora
