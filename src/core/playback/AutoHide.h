#pragma once

#include <QPoint>
#include <cstdint>
#include <optional>

namespace zelkora {

// When the full-screen player's control strip hides itself (with the mouse cursor): the mouse
// rests over the video for more than a second; it comes back when the mouse moves by 5 pixels
// or more. Asked every 500 ms with the cursor's place and the time, so it needs no clock of its
// own and tests give it any times they like.
class AutoHide
{
public:
    enum Change { None, Show, Hide };

    // cursor: in the video area's coordinates, or none when the cursor is outside it.
    Change tick(std::optional<QPoint> cursor, int64_t nowMs);
    bool barShown() const { return m_shown; }

private:
    QPoint m_last{0, 0};
    int64_t m_lastMove = 0;
    bool m_shown = true;
};

} // namespace zelkora
