/*
 * Decides at each tick, from the cursor's place and the time, whether the strip has to change, and
 * answers None while it stays as it is.
 */
#include "AutoHide.h"

#include <cstdlib>

namespace zelkora {

AutoHide::Change AutoHide::tick(std::optional<QPoint> cursor, int64_t nowMs)
{
    if (!cursor)
        return None;
    // Distance counts from the last accepted place, so slow drift adds up: x from 0 to 3 is rest,
    // then 6 is a move.
    if (std::abs(cursor->x() - m_last.x()) >= 5 || std::abs(cursor->y() - m_last.y()) >= 5) {
        m_last = *cursor;
        m_lastMove = nowMs;
        if (m_shown)
            return None;
        m_shown = true;
        return Show;
    }
    if (nowMs - m_lastMove <= 1000 || !m_shown)
        return None;
    m_shown = false;
    return Hide;
}

} // namespace zelkora
