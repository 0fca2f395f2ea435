/*
 * Moves a walking object by its velocity and handles carrying it: it follows the finger, and on
 * release it settles on a tile and plays a short bounce.
 */
#include "game/world/free_run_object.h"

#include "engine/actions/actions.h"
#include "game/data/static/game_globals.h"
#include "game/services/utils.h"

bool FreeRunObject::init() {
    if (!GameObject::init()) return false;
    setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    setGridSize(eng::Size(1, 1));
    _spd = 20.0f;
    _velocity = eng::Vec2();
    _boundingSphereRadius = 60.0f;
    return true;
}

void FreeRunObject::update(float dt) { setPosition(getPosition() + _velocity * dt); }

void FreeRunObject::move(const eng::Vec2& direction) {
    if (direction.lengthSquared() == 0.0f) return;
    eng::Vec2 heading = direction;
    heading.normalize();
    // A direction of (3, 4) at speed 20 gives a velocity of (12, 16).
    _velocity = heading * _spd;
}

void FreeRunObject::enterMovingAction() {
    setPosition(touchPointOnLayer());
    tintSkin(125, 250, 250);
}

void FreeRunObject::onMovingAction() { setPosition(touchPointOnLayer()); }

void FreeRunObject::exitMovingAction() {
    // A drop still playing ends the call here, or a second one would add its moves to the first.
    if (getNumberOfRunningActionsByTag(kDropActionTag) > 0) return;
    const eng::Vec2 tile = Utils::convertToTileCoord(getMapLayer(), touchPointOnLayer());
    if (!checkGridIsUsed(tile)) {
        setMapTileCoord(tile);
        setIsReady(true);
    }
    // When the tile was taken, the map tile is still the earlier one, so this puts the object back
    // there.
    updatePositionOnMap();
    runDropAnimation();
}

void FreeRunObject::runDropAnimation() {
    setPositionY(getPositionY() + _longPressedPickUpOffset);
    // The two moves add up to -20 from the raised height.
    auto* drop = eng::Sequence::create(
        eng::EaseBackInOut::create(eng::MoveBy::create(0.5f, eng::Vec2(0.0f, -25.0f))),
        eng::EaseBackInOut::create(eng::MoveBy::create(0.5f, eng::Vec2(0.0f, 5.0f))));
    drop->setTag(kDropActionTag);
    runAction(drop);
}
