#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

// Whether frame time summed up to `time` has arrived at `boundary`. Sums of
// frame dts (1/60 s and the like) fall a rounding step short of round
// durations, which would push an action's end or a timer a whole frame late;
// one part in a million is several rounding steps and still far below a frame.
inline bool frameTimeHasReached(double time, double boundary) {
    return time >= boundary - 1e-6 * std::max(1.0, std::fabs(boundary));
}

}  // namespace eng
