/*
 * Remembers the announced entry even while the pane is hidden, so a pane shown later can still
 * load the latest one.
 */
#include "FollowedEntry.h"

namespace zelkora {

FollowedEntry::Step FollowedEntry::onBroadcast(Msg msg, const BroadcastRecord& record)
{
    Step step;
    switch (msg) {
    case Msg::ZELKORA_LISTE_TO_DLG:
    case Msg::ZELKORA_RESET_DLG:
        m_entry = msg == Msg::ZELKORA_LISTE_TO_DLG ? record.entry : nullptr;
        // A reset asks for a load too, with entry() then null.
        step.load = m_visible;
        break;
    case Msg::ZELKORA_GET_SET_POSITION:
        if (m_visible)
            step.position = static_cast<PositionRequest*>(record.extra);
        break;
    default:
        break;
    }
    return step;
}

bool FollowedEntry::setVisible(bool visible)
{
    if (visible == m_visible)
        return false;
    m_visible = visible;
    return true;
}

} // namespace zelkora
