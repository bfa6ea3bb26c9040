#pragma once

#include "BroadcastRecord.h"
#include "Msg.h"

namespace zelkora {

class BroadcastReceiver;

// The sender side of the broadcast, implemented by the main window.
class Broadcaster
{
public:
    virtual ~Broadcaster() = default;
    virtual void broadcast(Msg msg, CListData* entry = nullptr, void* extra = nullptr) = 0;
    // Windows that are not panes (the map) take part while they exist, after the panes.
    virtual void addReceiver(BroadcastReceiver*) {}
    virtual void removeReceiver(BroadcastReceiver*) {}
};

} // namespace zelkora
