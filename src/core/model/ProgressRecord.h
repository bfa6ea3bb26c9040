#pragma once

#include <QString>
#include <cstdint>

namespace zelkora {

// What a step-wise job shares with the progress display: the two text lines, the bar and the
// step handler's own position.
struct ProgressRecord
{
    int32_t spare = 0;
    QString actionText;
    QString descriptionText;
    int32_t total = 0;
    int32_t current = 0;
    int64_t cursor = 0;

    // "%d%%" of current * 100 / total; 0 when total is 0.
    int percent() const { return total > 0 ? int(int64_t(current) * 100 / total) : 0; }
};

} // namespace zelkora
