#pragma once

#include "widgets/PaneContext.h"

#include <vector>

namespace zelkora {

// The panes of the main window in creation order: a new pane is one entry here.
class PaneTable
{
public:
    static const std::vector<PaneSpec>& panes();
    // The pane ids in broadcast order.
    static std::vector<int> broadcastOrder();
};

} // namespace zelkora
