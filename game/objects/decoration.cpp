// A decoration's life: its picture, its record from the shop, the store or
// the world, its touches, turns and long-press menu, and going back into
// the store.
#include "game/objects/decoration.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/net/server_action_manager.h"
#include "game/objects/actions/placing_actions.h"
#include "game/objects/farm_menus.h"
#include "game/services/ui_action.h"

// Decorations of every kind take up a single tile.
Decoration::Decoration(const DecorationKindInfo& kind)
    : TileObject(kind.modelId, eng::Size(1, 1), _decorationClassName), _kind(kind) {}

bool Decoration::init() {
    if (!TileObject::init()) return false;
    setCanPause(true);
    setContentSize(_kind.contentSize);
    createSkinNode();
    setToLeftRight(0);
    setIsMovable(true);
    setIsFlipable(true);
    return true;
}

void Decoration::createSkinNode() {
    eng::Sprite* skin = eng::Sprite::createWithSpriteFrameName(_kind.picture);
    if (!skin) {
        // A missing picture is only logged; init still succeeds and the decoration exists without
        // a skin.
        eng::log("Decoration %s has no picture %s", _kind.modelId, _kind.picture);
        return;
    }
    skin->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    skin->setPosition(eng::Vec2(getContentSize().width * 0.5f, _kind.skinY));
    skin->setScale(_kind.skinScale);
    addChild(skin, 0, kSkinName);
}

Decoration::~Decoration() { closeSubMenu(); }

DecorationLongPressMenu* Decoration::getSubMenu() { return _subMenu.get(); }
// The menu type is known here only by name, so FarmMenus supplies the engine node that
// AttachedNode has to retain.
void Decoration::setSubMenu(DecorationLongPressMenu* menu) {
    _subMenu.reset(menu, FarmMenus::get().nodeOf(menu));
}

void Decoration::closeSubMenu() {
    // node() gives null when the menu has already left its parent, so a menu closed elsewhere is
    // not removed twice. The reference is dropped only after the removal.
    if (eng::Node* menu = _subMenu.node()) menu->removeFromParentAndCleanup(true);
    _subMenu.clear();
}

void Decoration::onExit() {
    // The menu is a child of the scene, not of the decoration, so it would stay on screen if it
    // were not closed here.
    closeSubMenu();
    TileObject::onExit();
}

void Decoration::update(float dt) {
    TileObject::update(dt);
    updateLastFrameGameObjectState();
}

void Decoration::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    TileObject::onTouchEnded(touch, event);
    if (getIsMovable() && _record) {
        // Keeps the record on the tile the object stands on after the touch; the fraction of the
        // coordinates is dropped.
        _record->x = static_cast<int32_t>(getMapTileCoord().x);
        _record->y = static_cast<int32_t>(getMapTileCoord().y);
    }
}

void Decoration::createNewDecortaionInfo() {
    TileObject::createNewInstance();
    eng::trace("createNewDecortaionInfo %s", _record->world_object_id.c_str());
}

void Decoration::createNewInstance() {
    createNewDecortaionInfo();
    // Only a newly made decoration is announced as constructed; one restored from a record or from
    // the store does not pass through here.
    if (!_debug) ServerActionManager::getInstance()->insertConstructAction(_record, 0);
}

void Decoration::createNewInstanceByDataClass(WorldObjectData* record) {
    TileObject::createNewInstanceByDataClass(record);
    // Reads back what setDataRotated stored: 1 is mirrored, any other value is not.
    if (_record && getIsFlipable()) flipX(_record->rotated == 1);
}

void Decoration::createNewInstanceFromStore(DecorationData* record) {
    if (!record) return;
    // Putting it back counted it out; placing it counts it again.
    createNewInstanceByDataClass(record);
    if (!_record) return;
    // The record takes the tile of the drop, whatever coordinates it carried while in the store,
    // and the move action below sends the same values.
    _record->x = static_cast<int32_t>(getMapTileCoord().x);
    _record->y = static_cast<int32_t>(getMapTileCoord().y);
    eng::trace("creatre from store %s", _record->world_object_id.c_str());
    // The name has to be the record's id, because onDestory sends getName() as the object's id.
    setName(_record->world_object_id);
    if (!_debug) {
        ServerActionManager::getInstance()->insertMoveAction(
            _record->world_id, _record->world_object_id, _record->x, _record->y);
    }
}

void Decoration::setDataRotated() { player_actions::turnObject(_record, getIsFlipped()); }

void Decoration::callLongPressMenu() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || !getParent()) return;
    // The menu sits one footprint above the decoration: with a tile height of 96 and a grid one
    // tile high, it is 96 units above its position.
    const eng::Vec2 place = getParent()->convertToWorldSpace(
        getPosition() + eng::Vec2(0.0f, _tileSize.height * getGridSize().height));
    // One menu name is shared across the scene, so at most one such menu is opened at a time.
    if (scene->getChildByName(kLongPressMenuName)) {
        // Only its own menu follows it; another object's stays where it is.
        if (eng::Node* menu = _subMenu.node()) menu->setPosition(place);
        return;
    }
    UIAction::closeShopMenu();
    FarmMenus& menus = FarmMenus::get();
    DecorationLongPressMenu* menu = menus.createDecorationMenu(this);
    eng::Node* node = menus.nodeOf(menu);
    if (!node) return;
    // Until addChild below gives the node a parent, getSubMenu() or closeSubMenu() would treat the
    // menu as gone and forget it, so neither may be called in between.
    setSubMenu(menu);
    node->setPosition(place);
    scene->addChild(node, _onClickMenuZOrder, kLongPressMenuName);
}

// Puts the decoration back into the store: the icon flies from where it stood, then its touches
// and its tiles are given up. The position is read first, while the node still has its parent.
void Decoration::onDestory() {
    const eng::Vec2 at =
        getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    UIAction::getDecoration(getWorldObjectModelID(), 1.0f, 0.0f, at);
    if (!_debug) {
        // Tile (0, 0) is sent for a decoration that goes into the store; placing it again sends
        // the real tile through createNewInstanceFromStore.
        ServerActionManager::getInstance()->insertMoveAction(_worldID, getName(), 0, 0);
    }
    removeTouchEvent();
    onDestoryAndCleanupGrid();
}
