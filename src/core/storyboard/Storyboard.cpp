/*
 * Scales a pixel position to a frame index in 64 bits, clamping points outside the width to the
 * ends.
 */
#include "Storyboard.h"

#include <algorithm>

namespace zelkora {

int Storyboard::indexAt(int x, int width, int count)
{
    if (count <= 0 || width <= 0)
        return -1;
    return std::clamp(int(int64_t(x) * count / width), 0, count - 1);
}

} // namespace zelkora
