#pragma once

#include "BroadcastRecord.h"
#include "Msg.h"

namespace zelkora {

// A pane or view that takes part in the broadcast. Receivers are called synchronously, in a
// fixed order, so that answers can be read back from the record.
class BroadcastReceiver
{
public:
    virtual ~BroadcastReceiver() = default;
    virtual int onBroadcast(Msg msg, BroadcastRecord& record) = 0;
};

} // namespace zelkora
