#pragma once

#include <utility>
#include <vector>

#include "engine/core/vec2.h"

namespace eng {

class Touch;

// The fingers that are down, keyed by the platform's pointer key. A finger
// that goes down gets the lowest id no other finger holds, so a lone finger is
// always 0 whatever key the platform gave it.
class TouchTracker {
public:
    TouchTracker() = default;
    ~TouchTracker();
    TouchTracker(const TouchTracker&) = delete;
    TouchTracker& operator=(const TouchTracker&) = delete;

    // A new touch for a pointer that is not down; null when it already is.
    Touch* begin(int pointer, const Vec2& location);
    // Null when the pointer is not down.
    Touch* find(int pointer) const;
    // Frees the pointer and its id. The touch is released: a caller that still
    // needs it holds its own reference.
    void end(int pointer);

private:
    int lowestFreeId() const;

    std::vector<std::pair<int, Touch*>> _down;  // pointer key, retained touch
};

}  // namespace eng
