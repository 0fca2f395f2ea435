/*
 * Keeps a linearly searched list of pointer and touch pairs, holding one reference per touch from
 * begin() until end() or destruction. Ids are worked out from the list itself, so erasing an entry
 * is what frees its id.
 */
#include "engine/events/touch_tracker.h"

#include <algorithm>

#include "engine/events/touch.h"

namespace eng {

TouchTracker::~TouchTracker() {
    for (auto& entry : _down) entry.second->release();
}

Touch* TouchTracker::begin(int pointer, const Vec2& location) {
    if (find(pointer)) return nullptr;
    Touch* touch = Touch::create(lowestFreeId(), location);
    // create() hands back an autoreleased touch; this reference keeps it alive while the finger is
    // down.
    touch->retain();
    _down.emplace_back(pointer, touch);
    return touch;
}

Touch* TouchTracker::find(int pointer) const {
    for (const auto& entry : _down) {
        if (entry.first == pointer) return entry.second;
    }
    return nullptr;
}

void TouchTracker::end(int pointer) {
    auto it = std::find_if(_down.begin(), _down.end(),
                           [pointer](const auto& entry) { return entry.first == pointer; });
    if (it == _down.end()) return;
    Touch* touch = it->second;
    // Erased before the release, which may destroy the touch, so the list does not hold a dead
    // pointer.
    _down.erase(it);
    touch->release();
}

int TouchTracker::lowestFreeId() const {
    // With ids 0 and 2 held, 0 is taken and 1 is returned. The loop ends because n touches cannot
    // fill all of 0 to n.
    for (int id = 0;; ++id) {
        bool taken = std::any_of(_down.begin(), _down.end(),
                                 [id](const auto& entry) { return entry.second->getID() == id; });
        if (!taken) return id;
    }
}

}  // namespace eng
