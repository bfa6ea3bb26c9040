#pragma once

#include "model/BroadcastRecord.h"
#include "model/Msg.h"

namespace zelkora {

class CListData;
struct PositionRequest;

// How a player pane follows the list: the entry the list announced last (none after a reset),
// loaded at once while the pane is visible and on becoming visible; the scene editor's position
// requests are answered only while it is visible.
class FollowedEntry
{
public:
    struct Step
    {
        bool load = false;                  // play the current entry now
        PositionRequest* position = nullptr; // answer this request now
    };
    Step onBroadcast(Msg msg, const BroadcastRecord& record);
    // False when nothing changed; a pane that became visible loads the current entry.
    bool setVisible(bool visible);

    CListData* entry() const { return m_entry; }
    void setEntry(CListData* entry) { m_entry = entry; }
    bool isVisible() const { return m_visible; }

private:
    CListData* m_entry = nullptr;
    bool m_visible = false;
};

} // namespace zelkora
