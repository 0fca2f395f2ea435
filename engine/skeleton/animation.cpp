/*
 * Maps a track time to the animation's own time and applies the timelines there in order.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Animation::timeAt(float trackTime, bool loop) const {
    if (!loop || _duration <= 0.0f) return std::min(trackTime, _duration);
    float time = std::fmod(trackTime, _duration);
    // With a duration of 2, a track time of 5 gives 1, and 4 gives 2 instead of 0.
    return time == 0.0f && trackTime > 0.0f ? _duration : time;
}

void Animation::apply(Skeleton& skeleton, float trackTime, bool loop, float alpha,
                      bool attachments) const {
    float time = timeAt(trackTime, loop);
    for (const auto& timeline : _timelines) timeline->apply(skeleton, time, alpha, attachments);
}

}  // namespace eng
