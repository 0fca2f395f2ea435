/*
 * Decides on each update whether the depth sort has to run, and reports whether the drawing order
 * may have moved. The state saved by one update is what isAsSettled compares the list with in the
 * next.
 */
#include "game/world/depth_order.h"

#include <algorithm>

#include "game/world/game_object.h"
#include "game/world/virtual_3d_bounding.h"

namespace {

// The local z the sort gives the object at index i of n: n + 1 down to 2.
int sortedZ(size_t i, size_t n) { return static_cast<int>(n - i) + 1; }

}  // namespace

bool DepthOrder::isAsSettled(const eng::RefVector<GameObject*>& list) const {
    if (!_settled || _boxChanges != Virtual3DBounding::getChangeCount()) return false;
    const auto& objects = list.raw();
    if (objects.size() != _sorted.size()) return false;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i] != _sorted[i] || objects[i]->getLocalZOrder() != sortedZ(i, objects.size()))
            return false;
    }
    return true;
}

bool DepthOrder::update(eng::RefVector<GameObject*>& list) {
    if (isAsSettled(list)) return false;
    const auto& objects = list.raw();
    const size_t n = objects.size();
    _boxChanges = Virtual3DBounding::getChangeCount();
    _sorted.assign(objects.begin(), objects.end());
    _zBefore.clear();
    // Saved before the sort, which writes new local z-orders into the objects.
    for (const GameObject* object : objects) _zBefore.push_back(object->getLocalZOrder());
    Virtual3DBounding::sortByBounding(list);
    // Compares the sorted list with the copy taken before the sort, so it is settled when nothing
    // moved.
    _settled = std::equal(objects.begin(), objects.end(), _sorted.begin(), _sorted.end());
    bool changed = !_settled || n != _count;
    // For three objects the expected values are 4, 3 and 2.
    for (size_t i = 0; i < n && !changed; ++i) changed = _zBefore[i] != sortedZ(i, n);
    if (!_settled) _sorted.assign(objects.begin(), objects.end());
    _count = n;
    return changed;
}
