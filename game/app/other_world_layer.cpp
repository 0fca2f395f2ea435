/*
 * Sets the inherited camera up over the other world's map, then refreshes the screen boundary each
 * frame without running the base class's update, and names the visited map's root as the one
 * shown.
 */
#include "game/app/other_world_layer.h"

#include "engine/core/log.h"
#include "game/world/world_object_manager.h"

bool OtherWorldLayer::init() {
    if (!eng::Layer::init()) return false;
    setUpCamera(WorldObjectManager::getInstance()->getOtherWorldMap(), kMapZOrder);
    return true;
}

void OtherWorldLayer::update(float) { updateScreenBoundary(); }

void OtherWorldLayer::onExit() {
    eng::log("onExit");
    eng::Layer::onExit();
}

void OtherWorldLayer::forceMoveTo(const eng::Vec2& point, bool freeze) {
    eng::log("forceMovement called");
    GameplayLayer::forceMoveTo(point, freeze);
}

eng::Node* OtherWorldLayer::shownMapRoot() const {
    return worldObjectManager()->getOtherWorldMapRoot();
}
