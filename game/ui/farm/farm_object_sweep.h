#pragma once

#include <unordered_set>

#include "engine/core/vec2.h"

namespace eng {
class TileMapLayer;
}  // namespace eng

class GameObject;

// The farm objects an item icon passes over while the player drags it
// across the map (a seed over fields, the sickle, a product onto a
// machine, a tool onto an obstacle): each object is handed out once per
// drag, however many frames the finger stays on it.
//
//   FarmObjectSweep sweep(owner->getMapLayer());
//   began:  sweep.begin();
//   moved:  if (auto* field = dynamic_cast<FarmSlot*>(sweep.reach(finger))) ...
//
// Objects are found through the map's cells, by the tile under the finger;
// a point off the map or on a free cell finds nothing.
class FarmObjectSweep {
public:
    // The layer of the map the objects stand on; null finds nothing.
    explicit FarmObjectSweep(eng::TileMapLayer* layer) : _layer(layer) {}

    // A new drag: every object may be reached again.
    void begin() { _reached.clear(); }

    // The object under the finger (world space) when this drag has not
    // reached it before; null otherwise.
    GameObject* reach(const eng::Vec2& finger);

    // The object on the map cell under the finger, reached or not; null off
    // the map, on a free cell or without a layer.
    GameObject* objectUnder(const eng::Vec2& finger) const;

private:
    eng::TileMapLayer* _layer;
    // Compared only, never followed: an object the drag removed (a cleared
    // obstacle) stays in the set harmlessly.
    std::unordered_set<const GameObject*> _reached;
};
