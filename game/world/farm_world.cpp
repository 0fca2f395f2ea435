/*
 * Holds the farm's scene nodes by reference count: the setters swap them through retainInto, and
 * the destructor releases them by setting null.
 */
#include "game/world/farm_world.h"

#include "engine/scene/node.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"

namespace {

template <class T>
void retainInto(T*& slot, T* value) {
    // Retained before the release, so that setting the same object again cannot free it.
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace

FarmWorld::~FarmWorld() {
    setMapRoot(nullptr);
    setMap(nullptr);
    setMapLayer(nullptr);
}

void FarmWorld::setMapRoot(eng::Node* root) { retainInto(_mapRoot, root); }
void FarmWorld::setMap(eng::TileMap* map) { retainInto(_map, map); }
void FarmWorld::setMapLayer(eng::TileMapLayer* layer) { retainInto(_mapLayer, layer); }
