#pragma once

#include "BroadcastRecord.h"
#include "Msg.h"

namespace zelkora {

// The sender side of the broadcast, implemented by the main window.
class Broadcaster
{
public:
    virtual ~Broadcaster() = default;
    virtual void broadcast(Msg msg, CListData* entry = nullptr, void* extra = nullptr) = 0;
};

} // namespace zelkora
