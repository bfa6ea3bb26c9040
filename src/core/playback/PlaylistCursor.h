#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace zelkora {

class CListData;

// The payload of ZELKORA_GET_SELECTED_ITEM: the player asks the list for the next marked row
// of "play all". cursor is the row number + 1 of the next marked row (0: begin, or none left);
// the list answers with that row's entry and path and moves the cursor on.
struct PlaylistCursor
{
    int64_t cursor = 0;
    QString path;
    CListData* entry = nullptr;

    // The marked row at the cursor (the first one at 0), moving the cursor to the next marked
    // row + 1 (0 when none follows); -1 when no marked row is left. markedRows ascending.
    // The row taken last (-1: none yet).
    int64_t taken = -1;
    // Set by the player to ask for the marked row before the one taken last instead (the
    // desktop's "previous"); cleared by take(). Then the cursor stands after that row, and
    // nothing changes (-1) when there is none before it.
    bool back = false;
    int take(const std::vector<int>& markedRows);
};

} // namespace zelkora
