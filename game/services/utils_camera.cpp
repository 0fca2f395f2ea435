#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/other_world_layer.h"
#include "game/services/utils.h"
#include "game/world/gameplay_layer.h"

namespace {

// The running scene's layer of that name when it is the expected kind.
template <class Layer>
Layer* shownLayer() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName<Layer*>(Layer::kNodeName) : nullptr;
}

// The camera moves take the node's place on its map root; input stays
// frozen while the camera travels.
template <class Layer>
void forceMoveTo(eng::Node* node, const eng::Vec2& offset) {
    Layer* layer = shownLayer<Layer>();
    if (layer && node) layer->forceMoveTo(node->getPosition() + offset, true);
}

template <class Layer>
void focusOn(eng::Node* node, const eng::Vec2& offset) {
    Layer* layer = shownLayer<Layer>();
    if (layer && node) layer->focusOn(node->getPosition() + offset, true);
}

}  // namespace

void Utils::gameplayLayerForceMoveTo(eng::Node* node, const eng::Vec2& offset) {
    forceMoveTo<GameplayLayer>(node, offset);
}

void Utils::gameplayLayerFocusOn(eng::Node* node, const eng::Vec2& offset) {
    focusOn<GameplayLayer>(node, offset);
}

void Utils::otherWorldLayerForceMoveTo(eng::Node* node, const eng::Vec2& offset) {
    forceMoveTo<OtherWorldLayer>(node, offset);
}

void Utils::otherWorldLayerFocusOn(eng::Node* node, const eng::Vec2& offset) {
    focusOn<OtherWorldLayer>(node, offset);
}
