#include "Storyboard.h"

#include <algorithm>

namespace zelkora {

int Storyboard::frameAt(int x, int width) const
{
    if (frames.empty() || width <= 0)
        return -1;
    const int n = int(frames.size());
    return std::clamp(int(int64_t(x) * n / width), 0, n - 1);
}

} // namespace zelkora
