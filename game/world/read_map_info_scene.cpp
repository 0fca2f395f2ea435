/*
 * Loads the map file into a scaled holder node and, when the layer enters the stage, logs one
 * property line for each sprite that matches an obstacle word. init finds the map root, the map
 * and the tile layer, and onEnter walks the word tables through printKind, which turns sprite
 * positions into tiles. The layer pointer links the two steps: it stays null when loading stops
 * early, and then nothing is printed.
 */
#include "game/world/read_map_info_scene.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "engine/ui/layout_loader.h"
#include "game/services/utils.h"

namespace {

// The obstacle kinds by the word their sprites' names contain, in the order
// the lists are printed.
struct KindWord {
    const char* word;
    int kind;
};
// Words are matched as substrings, so none may contain another, or one sprite would be logged
// under two kinds. Kinds 1 to 7 come from these two tables; 8, the pond, is passed directly in
// onEnter.
constexpr KindWord kTrees[] = {
    {"tree_a_small", 1}, {"tree_a_big", 2}, {"tree_b_small", 3}, {"tree_b_big", 4}};
constexpr KindWord kStones[] = {{"stone_a", 5}, {"stone_b", 6}, {"stone_c", 7}};

// The reading point lies this far above a sprite's position.
const eng::Vec2 kTileProbe(0, 92);

}  // namespace

eng::Scene* ReadMapInfoScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    ReadMapInfoScene* layer = create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

ReadMapInfoScene* ReadMapInfoScene::create() { return eng::createAutoreleased<ReadMapInfoScene>(); }

bool ReadMapInfoScene::init() {
    if (!Layer::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();

    eng::Node* holder = eng::Node::create();
    holder->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    holder->setScale(0.6f);
    holder->setPosition(eng::Vec2(_winSize.width / 2, _winSize.height / 2));
    addChild(holder);

    // A missing or broken map leaves an empty scene: this is a tool, and the
    // log already says why.
    _mapRoot = eng::ui::LayoutLoader::createNode(kMapFile);
    if (_mapRoot == nullptr) {
        eng::log("ReadMapInfoScene: no map %s", kMapFile);
        return true;
    }
    eng::log("RootNode %f / %f", _mapRoot->getContentSize().width,
             _mapRoot->getContentSize().height);
    _map = _mapRoot->getChildByName<eng::TileMap*>("big_map");
    if (_map == nullptr) {
        eng::log("map is null");
        return true;
    }
    eng::log("map is found %f / %f", _map->getContentSize().width, _map->getContentSize().height);

    // The root, the map and then the holder all get this one size, so the holder's centre anchor
    // refers to the map as drawn.
    const eng::Size drawn(Utils::getIsometricStaggeredMapWidth(_map),
                          Utils::getIsometricStaggeredMapHeight(_map));
    _mapRoot->setAnchorPoint(eng::Vec2(0, 0));
    _mapRoot->setContentSize(drawn);
    if (eng::Node* bounding = _mapRoot->getChildByName("Bounding")) bounding->removeFromParent();
    _map->setContentSize(drawn);
    _mapLayer = _map->getLayer("Tile Layer 1");

    holder->setContentSize(_map->getContentSize());
    holder->addChild(_mapRoot, 0, "MapObject");
    // Replaces the window-centre position set above, which stands only when init returns early.
    holder->setPosition(eng::Vec2(1300, 100));
    return true;
}

void ReadMapInfoScene::onEnter() {
    Layer::onEnter();
    // init succeeds even without a map, and printKind uses the root and the layer unchecked, so
    // this test must come first.
    if (_mapLayer == nullptr) return;
    eng::log("<cut_tree>");
    for (const KindWord& k : kTrees) printKind("cut_tree", k.word, k.kind);
    for (const KindWord& k : kStones) printKind("stone", k.word, k.kind);
    printKind("pond", "pond", 8);
    eng::log("</cut_tree>");
    eng::log("<bg_tree>");
    for (const KindWord& k : kTrees) printKind("bg_tree", k.word, k.kind);
    for (const KindWord& k : kStones) printKind("bg_tree", k.word, k.kind);
    eng::log("</bg_tree>");
}

void ReadMapInfoScene::printKind(const std::string& group, const std::string& word,
                                 int kind) const {
    eng::Node* parent = _mapRoot->getChildByName(group);
    if (parent == nullptr) return;
    for (eng::Node* child : parent->getChildren()) {
        if (child->getName().find(word) == std::string::npos) continue;
        // A sprite at (500, 300) is read at (500, 392).
        const eng::Vec2 tile =
            Utils::convertToTileCoord(_mapLayer, child->getPosition() + kTileProbe);
        // The casts drop any fraction. Tile 12, 34 with kind 5 gives the name "12, 34" and the
        // value "5"; parseObstacleProperty accepts the blank after the comma.
        eng::log("<property name=\"%d, %d\" value=\"%d\"/>", static_cast<int>(tile.x),
                 static_cast<int>(tile.y), kind);
    }
}
