/*
 * Steps through the marked rows in both directions, searching by row number on each call, so marks
 * may change in between.
 */
#include "PlaylistCursor.h"

#include <algorithm>
#include <utility>

namespace zelkora {

int PlaylistCursor::take(const std::vector<int>& markedRows)
{
    if (std::exchange(back, false)) {
        const auto at = std::lower_bound(markedRows.begin(), markedRows.end(), taken);
        if (taken < 0 || at == markedRows.begin())
            return -1;
        const auto before = at - 1;
        // With rows 2, 5 and 9 marked and 9 taken last, this returns 5 and sets the cursor to 10.
        cursor = at != markedRows.end() ? *at + 1 : 0;
        taken = *before;
        return *before;
    }
    const int row = cursor > 0 ? int(cursor - 1) : (markedRows.empty() ? -1 : markedRows.front());
    const auto at = std::lower_bound(markedRows.begin(), markedRows.end(), row);
    if (row < 0 || at == markedRows.end()) {
        cursor = 0;
        return -1;
    }
    cursor = at + 1 != markedRows.end() ? *(at + 1) + 1 : 0;
    taken = *at;
    return *at;
}

} // namespace zelkora
