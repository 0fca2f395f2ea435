#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/services/utils.h"
#include "game/world/gameplay_layer.h"

namespace {

// The running scene's camera layer of that name: the player's farm's or a
// visited farm's.
GameplayLayer* shownLayer(const char* name) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName<GameplayLayer*>(name) : nullptr;
}

// The camera moves take the node's place on its map root; input stays
// frozen while the camera travels.
void forceMoveTo(const char* layerName, eng::Node* node, const eng::Vec2& offset) {
    GameplayLayer* layer = shownLayer(layerName);
    if (layer && node) layer->forceMoveTo(node->getPosition() + offset, true);
}

void focusOn(const char* layerName, eng::Node* node, const eng::Vec2& offset) {
    GameplayLayer* layer = shownLayer(layerName);
    if (layer && node) layer->focusOn(node->getPosition() + offset, true);
}

}  // namespace

void Utils::gameplayLayerForceMoveTo(eng::Node* node, const eng::Vec2& offset) {
    forceMoveTo(GameplayLayer::kNodeName, node, offset);
}

void Utils::gameplayLayerFocusOn(eng::Node* node, const eng::Vec2& offset) {
    focusOn(GameplayLayer::kNodeName, node, offset);
}

void Utils::otherWorldLayerForceMoveTo(eng::Node* node, const eng::Vec2& offset) {
    forceMoveTo(GameplayLayer::kVisitedFarmNodeName, node, offset);
}

void Utils::otherWorldLayerFocusOn(eng::Node* node, const eng::Vec2& offset) {
    focusOn(GameplayLayer::kVisitedFarmNodeName, node, offset);
}
