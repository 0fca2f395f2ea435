#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/layer.h"

namespace eng {
class Scene;
class TileMap;
class TileMapLayer;
}  // namespace eng

// An editing aid for the farm map: shows the map and, when it enters the
// stage, logs the obstacles drawn as sprites under the map's "cut_tree",
// "stone", "pond" and "bg_tree" nodes as tile-map property lines, ready to
// paste into the map's properties (the first three) or the properties of
// "Tile Layer 2" ("bg_tree").
class ReadMapInfoScene : public eng::Layer {
public:
    static constexpr const char kMapFile[] = "mapInfo/big_map/big_map.csb";

    // A scene holding a new ReadMapInfoScene.
    static eng::Scene* createScene();
    static ReadMapInfoScene* create();

    bool init() override;
    void onEnter() override;

    eng::Node* getMapRoot() const { return _mapRoot; }
    eng::TileMap* getMap() const { return _map; }
    eng::TileMapLayer* getMapLayer() const { return _mapLayer; }

protected:
    ReadMapInfoScene() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // One line per child of the map root's child group whose name contains
    // word, with the tile under the child and the obstacle kind.
    void printKind(const std::string& group, const std::string& word, int kind) const;

    eng::Vec2 _visibleOrigin;
    eng::Size _winSize;
    eng::Size _visibleSize;
    eng::Node* _mapRoot = nullptr;           // a child of this layer's tree
    eng::TileMap* _map = nullptr;            // inside _mapRoot
    eng::TileMapLayer* _mapLayer = nullptr;  // "Tile Layer 1" of _map
};
