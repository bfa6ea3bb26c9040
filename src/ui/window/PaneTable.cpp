#include "PaneTable.h"

#include "annotation/CTextPane.h"
#include "widgets/CommandIds.h"

#include <algorithm>

namespace zelkora {

const std::vector<PaneSpec>& PaneTable::panes()
{
    // The broadcast reaches "Eigenschaften" (1), the VLC player (2, with its feature), the
    // media player (3), "Text" (4) and the thumbnails (5), then the list.
    static const std::vector<PaneSpec> table{
        {cmd::MediaPlayerPane, QStringLiteral("Medienplayer"), Qt::LeftDockWidgetArea, 0, 3, {}},
        {cmd::VlcPane, QStringLiteral("VLC Player"), Qt::LeftDockWidgetArea, 0, 2, {}, false},
        {cmd::PropertiesPane, QStringLiteral("Eigenschaften"), Qt::LeftDockWidgetArea, cmd::MediaPlayerPane, 1, {}},
        {cmd::TextPane, QStringLiteral("Text"), Qt::TopDockWidgetArea, 0, 4, &CTextPane::create},
        {cmd::ThumbnailPane, QStringLiteral("Miniaturfenster"), Qt::TopDockWidgetArea, 0, 5, {}},
    };
    return table;
}

std::vector<int> PaneTable::broadcastOrder()
{
    std::vector<PaneSpec> byRank = panes();
    std::stable_sort(byRank.begin(), byRank.end(),
                     [](const PaneSpec& a, const PaneSpec& b) { return a.broadcastRank < b.broadcastRank; });
    std::vector<int> order;
    for (const PaneSpec& p : byRank)
        order.push_back(p.id);
    return order;
}

} // namespace zelkora
