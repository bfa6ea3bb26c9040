#pragma once

namespace zelkora {

class CListData;

// What a broadcast carries: the entry it is about (or none) and a message-specific record.
struct BroadcastRecord
{
    CListData* entry = nullptr;
    void* extra = nullptr;
};

} // namespace zelkora
