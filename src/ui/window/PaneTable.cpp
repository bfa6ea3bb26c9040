/*
 * Holds the fixed table of panes and derives the broadcast order from it. PaneDocks::create()
 * walks the table from top to bottom and looks up splitBelow and tabbedWith among the docks
 * already made, so the media player has to stand before the two panes that refer to it.
 */
#include "PaneTable.h"

#include "annotation/CPropertiesPane.h"
#include "annotation/CTextPane.h"
#include "playback/CPlayerPane.h"
#include "playback/CVlcPlayerPane.h"
#include "thumbnails/CThumbnailPane.h"
#include "widgets/CommandIds.h"

#include <algorithm>

namespace zelkora {

// Built on the first call and shared from then on; fields an entry leaves out keep PaneSpec's
// defaults.
const std::vector<PaneSpec>& PaneTable::panes()
{
    // The broadcast reaches "Eigenschaften" (1), the VLC player (2), the
    // media player (3), "Text" (4) and the thumbnails (5), then the list.
    static const std::vector<PaneSpec> table{
        {.id = cmd::MediaPlayerPane, .title = QStringLiteral("Medienplayer"), .area = Qt::LeftDockWidgetArea,
         .broadcastRank = 3, .switchRank = 10, .factory = &CPlayerPane::create},
        {.id = cmd::PropertiesPane, .title = QStringLiteral("Eigenschaften"), .area = Qt::LeftDockWidgetArea,
         .splitBelow = cmd::MediaPlayerPane, .broadcastRank = 1, .switchRank = 30, .factory = &CPropertiesPane::create},
        {.id = cmd::VlcPane, .title = QStringLiteral("VLC Player"), .area = Qt::LeftDockWidgetArea,
         .tabbedWith = cmd::MediaPlayerPane, .broadcastRank = 2, .switchRank = 20, .factory = &CVlcPlayerPane::create},
        {.id = cmd::TextPane, .title = QStringLiteral("Text"), .area = Qt::TopDockWidgetArea, .broadcastRank = 4,
         .switchRank = 40, .factory = &CTextPane::create},
        {.id = cmd::ThumbnailPane, .title = QStringLiteral("Miniaturfenster"), .area = Qt::TopDockWidgetArea,
         .broadcastRank = 5, .switchRank = 50, .factory = &CThumbnailPane::create},
    };
    return table;
}

std::vector<int> PaneTable::broadcastOrder()
{
    // A copy is sorted, since the table's own order is the creation order. Ranks 3, 1, 2, 4, 5
    // give properties, VLC, media player, text, thumbnails; equal ranks would keep the table's
    // order.
    std::vector<PaneSpec> byRank = panes();
    std::stable_sort(byRank.begin(), byRank.end(),
                     [](const PaneSpec& a, const PaneSpec& b) { return a.broadcastRank < b.broadcastRank; });
    std::vector<int> order;
    for (const PaneSpec& p : byRank)
        order.push_back(p.id);
    return order;
}

} // namespace zelkora
