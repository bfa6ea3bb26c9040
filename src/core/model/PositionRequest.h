#pragma once

#include <cstdint>

namespace zelkora {

// The payload of ZELKORA_GET_SET_POSITION: a player reports its position (mode 1) or moves to
// it (mode 2). Valid only during the broadcast.
struct PositionRequest
{
    enum Mode : int32_t { Report = 1, Set = 2 };
    int32_t mode = Report;
    int64_t positionMs = -1;
};

} // namespace zelkora
