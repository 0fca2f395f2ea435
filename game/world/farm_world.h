#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref_vector.h"
#include "game/data/player/world_object_data.h"
#include "game/world/game_object.h"
#include "game/world/map_manager.h"

namespace eng {
class Node;
class TileMap;
class TileMapLayer;
}  // namespace eng

// One farm: the map it stands on, its objects, and the world records and
// cleared obstacles it is built from. The player's own farm and a visited
// one are both of this kind and are built by the same function
// (WorldObjectManager's world building), which differs only where the
// owner says: only the player's farm has a grid whose tiles its objects
// hold, a truck, and objects that take touches.
class FarmWorld {
public:
    enum Owner { PLAYER, VISITED };
    using Records = std::vector<std::unique_ptr<WorldObjectData>>;

    explicit FarmWorld(Owner owner) : _owner(owner) {}
    ~FarmWorld();
    FarmWorld(const FarmWorld&) = delete;
    FarmWorld& operator=(const FarmWorld&) = delete;

    Owner owner() const { return _owner; }
    bool ownedByPlayer() const { return _owner == PLAYER; }

    // The node that holds the farm's objects, its tile map and that map's
    // ground layer; each retained, null before the farm is built.
    eng::Node* mapRoot() const { return _mapRoot; }
    void setMapRoot(eng::Node* root);
    eng::TileMap* map() const { return _map; }
    void setMap(eng::TileMap* map);
    eng::TileMapLayer* mapLayer() const { return _mapLayer; }
    void setMapLayer(eng::TileMapLayer* layer);

    // The records as the server link delivers them: their one owner. The
    // records are declared before the objects, which keep plain pointers to
    // them, so that they outlive the objects.
    Records records;
    // The records world building makes for the fixed buildings, remade at
    // every build.
    Records fixedRecords;
    // Node names of the map obstacles already cleared.
    std::vector<std::string> destructions;
    // The tiles the objects hold; only the player's farm fills it, a
    // visited one has no cells.
    std::unique_ptr<MapManager> grid = std::make_unique<MapManager>();
    // Every live object of the farm.
    eng::RefVector<GameObject*> objects;

private:
    Owner _owner;
    eng::Node* _mapRoot = nullptr;
    eng::TileMap* _map = nullptr;
    eng::TileMapLayer* _mapLayer = nullptr;
};
