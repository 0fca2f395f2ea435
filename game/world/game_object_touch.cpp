// The touch life cycle of a farm object: touch, long press, drag, and the
// moving mode in which it is carried and dropped.
#include <utility>

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/data/seams/seam.h"
#include "game/data/static/game_globals.h"
#include "game/net/server_action_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/world/game_object.h"
#include "game/world/virtual_3d_bounding.h"
#include "game/world/world_object_manager.h"

namespace {

const char kLongPressKey[] = "onTouchLongPressed";
const char kLongPressMenuName[] = "LongPressMenu";

// A function-local static is built on first use, so the factory can be set at start-up whatever
// order the source files' globals are built in. It returns a reference: setLongPressMenuFactory
// assigns through it and callLongPressMenu calls through it.
SeamCall<eng::Node*(GameObject* owner)>& longPressMenuFactory() {
    static SeamCall<eng::Node*(GameObject * owner)> factory{"GameObject::LongPressMenuFactory"};
    return factory;
}

// The tile under the finger, with the pick-up offset kept.
eng::Vec2 tileUnderFinger(eng::TileMapLayer* layer, const eng::Vec2& pointOnLayer,
                          const eng::Vec2& fingerOffset) {
    return Utils::convertToTileCoord(layer, pointOnLayer - fingerOffset);
}

}  // namespace

eng::Node* GameObject::getTouchFeedbackNode() const {
    if (eng::Node* skin = getChildByName("Skin")) return skin;
    return getChildByName("CBSkin");
}

void GameObject::tintSkin(uint8_t r, uint8_t g, uint8_t b) const {
    if (eng::Node* skin = getTouchFeedbackNode()) skin->setColor(eng::Color3B(r, g, b));
}

// Converted afresh from the stored world point on each call, so the result stays right when the
// layer has scrolled or zoomed under a resting finger. Without a map layer it is the zero vector.
eng::Vec2 GameObject::touchPointOnLayer() const {
    return getMapLayer() ? getMapLayer()->convertToNodeSpace(getCurTouchPoint()) : eng::Vec2();
}

void GameObject::showOverTile(const eng::Vec2& tile) {
    setPosition(Utils::convertToMapDrawingPosition(getMapLayer(), tile) +
                eng::Vec2(0.0f, _longPressedPickUpOffset));
}

void GameObject::removeMoveHint() {
    if (getParent()) getParent()->removeChildByName(kMoveHintName);
}

void GameObject::stopLongPressTimer() {
    _longPressTimer = 0.0f;
    unschedule(kLongPressKey);
}

bool GameObject::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Runs before any of the tests below, so even a touch this object goes on to refuse has made
    // the call.
    Utils::quitCurMovingObject(getName());
    // Only the first finger: a second one must not disturb the first's drag.
    if (touch->getID() != 0) return false;
    setCurTouchPoint(touch->getLocation());
    if (!getMapLayer() || getIsDestory() || !Utils::nodeContainsPoint(this, touch->getLocation()))
        return false;

    // State 4 is the moving mode set by onTouchLongPressed. It outlasts a touch when
    // quitMovingMode finds the object moved, so a new touch either picks the object up again or,
    // if it was not moved, ends the mode.
    if (_gameState == 4) {
        if (getIsMoved()) {
            // The player grabs the carried object again.
            setIsLongPressed(true);
            enterMovingAction();
        } else {
            // This touch is still claimed, but no timer is armed, so holding on does not start
            // another long press.
            _gameState = 3;
            setIsLongPressed(false);
            updateGameObjectState(IDLE);
        }
    } else if (getCurGameObjectState() != TOUCHED) {
        updateGameObjectState(TOUCHED);
        _longPressTimer = 0.0f;
        // Interval 0 ticks every frame; the key is what stopLongPressTimer later uses to cancel
        // it.
        schedule([this](float dt) { onTouchLongPressed(dt); }, 0.0f, kLongPressKey);
        tintSkin(128, 128, 128);
    }
    _isGameObjectTouched = true;
    return true;
}

void GameObject::onTouchLongPressed(float dt) {
    _longPressTimer += dt;
    // The hint shows from the first tick, before the press counts as long. Looking it up by name
    // on the parent keeps it to one, and state 4 stops it from coming back once enterMovingAction
    // has removed it.
    if (_gameState != 4 && getIsMovable() && getParent() &&
        !getParent()->getChildByName(kMoveHintName)) {
        if (eng::Node* hint = UIAction::createObjectOnMoveAnimation()) {
            hint->setPosition(getPosition() + eng::Vec2(0.0f, _objectOnMoveAnimationOffset));
            getParent()->addChild(hint, _onClickMenuZOrder, kMoveHintName);
        }
    }
    if (_longPressTimer > _longPressTimeCounter) {
        updateGameObjectState(LONG_PRESSED);
        setIsLongPressed(true);
        if (getIsMovable() && _gameState != 4) {
            enterMovingAction();
            _gameState = 4;
        }
        // The timer stays armed until the touch ends or is dragged off. Being pinned one second
        // past the limit, it cannot grow during a long hold, yet each later tick still passes the
        // test above and sets LONG_PRESSED again; state 4 keeps the pick-up from repeating.
        _longPressTimer = _longPressTimeCounter + 1.0f;
    }
}

void GameObject::onTouchMoved(eng::Touch* touch, eng::Event*) {
    // Measured from where the touch started, not from the previous event, so a slow drag adds up
    // too.
    if (_gameState != 4 &&
        touch->getLocation().distance(touch->getStartLocation()) > _longPressedOnMovedOffset) {
        tintSkin(255, 255, 255);
        removeMoveHint();
        updateGameObjectState(MOVED);
        // A drag before the long press is due cancels it.
        if (!getIsLongPressed()) stopLongPressTimer();
    }
    // Stored in every case: onMovingAction and exitMovingAction work out the tile from this point,
    // not from the touch.
    setCurTouchPoint(touch->getLocation());
}

void GameObject::onTouchEnded(eng::Touch*, eng::Event*) { quitMovingMode(); }

// A cancelled touch drops the object just as a lifted finger does.
void GameObject::onTouchCancelled(eng::Touch*, eng::Event*) { quitMovingMode(); }

void GameObject::onSelectAction() {
    // A second bounce would take a half-grown scale as its resting size: started at 1.03 on the
    // way from 1.0 to 1.05, it would leave the object at 1.03.
    if (getNumberOfRunningActionsByTag(kSelectActionTag) > 0) return;
    const float scale = getScale();
    auto* bounce =
        eng::Sequence::create(eng::EaseBackInOut::create(eng::ScaleTo::create(0.5f, scale + 0.05f)),
                              eng::EaseBackInOut::create(eng::ScaleTo::create(0.5f, scale)));
    bounce->setTag(kSelectActionTag);
    runAction(bounce);
}

void GameObject::enterMovingAction() {
    if (getIsBuying()) {
        setDistanceBtwCurTohAndBasPot(eng::Vec2());
        tintSkin(125, 250, 250);
    } else {
        eng::Vec2 offset = touchPointOnLayer() - getPosition();
        // Moves the looked-up point one tile height above the object's position. With the object
        // at (100, 200), the finger at (110, 230) and tiles 64 high, the offset is (10, -34), and
        // tileUnderFinger looks at (100, 264).
        offset.y -= getMapLayer() ? getMapLayer()->getMapTileSize().height : 0.0f;
        setDistanceBtwCurTohAndBasPot(offset);
        // Frees its own cells first, or checkGridIsUsed would find the object in its own way on
        // overlapping tiles.
        setGridIsBlocked(getMapTileCoord(), false);
        WorldObjectManager::getInstance()->setCurMovingObj(getName());
        setIsMoved(false);
        if (eng::Node* skin = getTouchFeedbackNode()) UIAction::gameObjectHighlightAnimation(skin);
    }
    // Must follow the offset calculation, which needs the position from before this move.
    showOverTile(getMapTileCoord());
    removeMoveHint();
    if (getVirtual3DBounding()) getVirtual3DBounding()->set3DHeight(1.0f);
}

void GameObject::onMovingAction() {
    const eng::Vec2 tile =
        tileUnderFinger(getMapLayer(), touchPointOnLayer(), getDistanceBtwCurTohAndBasPot());
    showOverTile(tile);
    if (checkGridIsUsed(tile)) {
        tintSkin(255, 0, 0);
    } else if (getIsBuying()) {
        tintSkin(125, 250, 250);
    }
    if (getIsBuying()) return;
    if (tile != getLastMapTileCoord()) setIsMoved(true);
    setLastMapTileCoord(tile);
}

void GameObject::exitMovingAction() {
    if (getNumberOfRunningActionsByTag(kDropActionTag) > 0) return;
    const eng::Vec2 tile =
        tileUnderFinger(getMapLayer(), touchPointOnLayer(), getDistanceBtwCurTohAndBasPot());
    // The stored tile is left alone, and clearing the moved flag lets quitMovingMode leave the
    // moving mode.
    if (checkGridIsUsed(tile)) {
        // Back to the old tile.
        setIsMoved(false);
    } else {
        const eng::Vec2 oldTile = getMapTileCoord();
        if (!getIsBuying()) setGridIsBlocked(oldTile, false);
        setMapTileCoord(tile);
        // Only a real change of tile is a move the server needs to hear of.
        if (!getIsBuying() && !_debug && tile != oldTile) {
            eng::trace("move object %s", getName().c_str());
            ServerActionManager::getInstance()->insertMoveAction(
                _worldID, getName(), static_cast<int>(tile.x), static_cast<int>(tile.y));
        }
        setIsReady(true);
    }
    // Uses the stored tile, not the finger: a refused drop jumps back, an accepted one snaps to
    // its new tile.
    updatePositionOnMap();
    setPositionY(getPositionY() + _longPressedPickUpOffset);
    // A placed object takes cells again even after a refused drop, since picking it up freed them.
    // A bought one that has found no valid place yet takes none.
    if (!getIsBuying() || getIsReady()) setGridIsBlocked(getMapTileCoord(), true);
    tintSkin(255, 255, 255);
    if (getIsBuying()) {
        if (eng::Node* skin = getTouchFeedbackNode()) skin->stopAllActions();
    }
    if (getVirtual3DBounding()) getVirtual3DBounding()->set3DHeight(0.0f);
    setDistanceBtwCurTohAndBasPot(eng::Vec2());
}

void GameObject::quitMovingMode() {
    // Comes first because a refused drop clears the moved flag tested below.
    if (getIsMovable() && getIsLongPressed()) exitMovingAction();
    setIsLongPressed(false);
    stopLongPressTimer();
    if (!getIsMoved()) {
        eng::trace("true end");
        updateGameObjectState(IDLE);
        _gameState = 3;
        setLastMapTileCoord(eng::Vec2());
        tintSkin(255, 255, 255);
        if (eng::Node* skin = getTouchFeedbackNode()) skin->stopAllActions();
        removeMoveHint();
        WorldObjectManager::getInstance()->setCurMovingObj(WorldObjectManager::kNoMovingObject);
    }
    // A moved object stays in moving mode until it is touched again or
    // another object takes over.
    _isGameObjectTouched = false;
}

void GameObject::setLongPressMenuFactory(LongPressMenuFactory factory) {
    longPressMenuFactory() = std::move(factory);
}

void GameObject::callLongPressMenu() {
    if (!getIsFlipable() || !getChildByName("Skin") || !getParent()) return;
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The footprint's height in tiles sets the rise: 2 tiles of height 64 put the menu 128 above
    // the object, in the parent's units before conversion to world space.
    const eng::Vec2 place = getParent()->convertToWorldSpace(
        getPosition() + eng::Vec2(0.0f, _tileSize.height * getGridSize().height));
    if (eng::Node* open = scene->getChildByName(kLongPressMenuName)) {
        open->setPosition(place);
        return;
    }
    UIAction::closeShopMenu();
    if (eng::Node* menu = longPressMenuFactory()(this)) {
        menu->setPosition(place);
        // Hung on the scene, not the map, so the camera's zoom does not scale it.
        scene->addChild(menu, _onClickMenuZOrder, kLongPressMenuName);
    }
}
