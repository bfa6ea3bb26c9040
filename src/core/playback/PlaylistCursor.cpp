#include "PlaylistCursor.h"

#include <algorithm>

namespace zelkora {

int PlaylistCursor::take(const std::vector<int>& markedRows)
{
    const int row = cursor > 0 ? int(cursor - 1) : (markedRows.empty() ? -1 : markedRows.front());
    const auto at = std::lower_bound(markedRows.begin(), markedRows.end(), row);
    if (row < 0 || at == markedRows.end()) {
        cursor = 0;
        return -1;
    }
    cursor = at + 1 != markedRows.end() ? *(at + 1) + 1 : 0;
    return *at;
}

} // namespace zelkora
