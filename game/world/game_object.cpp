/*
 * Gives a world object its place on the map, its touch handling, its footprint on the tile grid
 * and the hiding of its skin off screen. Adding it to a map stores the layer and tile first, since
 * the drawn position and the depth box are derived from them. Footprint calls walk the tiles from
 * an anchor using the current grid size, so a flip changes which tiles they reach. Leaving the
 * scene drops the listener, the children and the entry in the world's object list, while freeing
 * the tiles is left to onDestoryAndCleanupGrid.
 */
#include "game/world/game_object.h"

#include "engine/core/log.h"
#include "engine/core/rect.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/data/static/game_globals.h"
#include "game/services/utils.h"
#include "game/world/footprint.h"
#include "game/world/map_manager.h"
#include "game/world/screen_view.h"
#include "game/world/virtual_3d_bounding.h"
#include "game/world/world_object_manager.h"

namespace {

StaggeredMap* worldGrid() {
    return WorldObjectManager::getInstance()->getWorldMapManager()->getStaggeredMap();
}

// Tile coordinates and grid size are floats and are cut to whole numbers here.
template <class Visit>
void forEachFootprintTileOf(const GameObject* object, const eng::Vec2& tile, Visit&& visit) {
    forEachFootprintTile(static_cast<int>(tile.x), static_cast<int>(tile.y),
                         static_cast<int>(object->getGridSize().width),
                         static_cast<int>(object->getGridSize().height), visit);
}

// Looked up each frame: made once.
const std::string& skinName() {
    static const std::string name = "Skin";
    return name;
}

// Share of the visible width and height added on each side before a skin
// counts as off screen.
constexpr float kCullMargin = 0.05f;

}  // namespace

GameObject::~GameObject() {
    if (_touchListener) _touchListener->release();
}

bool GameObject::init() {
    if (!eng::Node::init()) return false;
    _longPressTimer = 0.0f;
    setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    // Creates the listener without registering it; registerTouchListener connects it to the
    // dispatcher.
    setTouchListener(eng::EventListenerTouchOneByOne::create());
    setLocalZOrder(1);
    // Off the screen its skin is hidden: with no mark showing either, the
    // map's visit then passes the object by.
    setDrawsOnlyThroughChildren(true);
    scheduleUpdate();
    return true;
}

void GameObject::setTouchListener(eng::EventListenerTouchOneByOne* listener) {
    // Retain comes before release, so passing the current listener again does not destroy it.
    if (listener) listener->retain();
    if (_touchListener) _touchListener->release();
    _touchListener = listener;
}

void GameObject::registerTouchListener() {
    if (!_touchListener) return;
    _touchListener->setSwallowTouches(_isSwallowTouches);
    // The handlers capture this, so the listener must not fire once the object is gone.
    _touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) {
        return onTouchBegan(t, e);
    };
    _touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) {
        onTouchCancelled(t, e);
    };
    // The owner takes the listener with it when it is destroyed.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        _touchListener, WorldObjectManager::getInstance()->getTouchPriority(this), this);
}

void GameObject::removeTouchEvent() {
    if (!_touchListener) return;
    _touchListener->setEnabled(false);
    // The listener itself: it may be registered without this node as owner,
    // and other listeners on the node are not ours to drop.
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
}

void GameObject::onExit() {
    // Has to run before the listener is set to null below, because it returns early without one
    // and the dispatcher would keep its registration.
    removeTouchEvent();
    _map = nullptr;
    _mapLayer = nullptr;
    setTouchListener(nullptr);
    _bounding.reset();
    if (eng::Node* skin = getChildByName("Skin")) skin->cleanup();
    cleanup();
    removeAllChildren();
    // The parent still holds the object while it leaves, so dropping the
    // list's reference cannot free it here.
    WorldObjectManager* world = WorldObjectManager::getInstance();
    (_isBelongToPlayer ? world->getWorldObjectList() : world->getOtherWorldObjectList())
        .eraseObject(this);
    eng::Node::onExit();
}

void GameObject::setVirtual3DBounding(std::unique_ptr<Virtual3DBounding> bounding) {
    // Replacing the box, even with null, counts as a change, so that DepthOrder does not skip its
    // next sort.
    _bounding = std::move(bounding);
    Virtual3DBounding::noteChange();
}

void GameObject::updateGameObjectState(GameObjectState s) {
    _lastState = _curState;
    _curState = s;
}

void GameObject::updatePositionOnMap() {
    // Without a layer there is nothing to convert the tile with, so the position stays as it is.
    if (!_mapLayer) return;
    setPosition(Utils::convertToMapDrawingPosition(_mapLayer, _mapTileCoord));
    // The depth box follows the drawn position; otherwise the sort would go by the old place.
    if (_bounding) _bounding->setPro2D(getPositionX(), getPositionY());
}

// With occupy false the object stands on the map without holding tiles and is marked as being
// bought.
void GameObject::addToMap(eng::TileMap* map, eng::TileMapLayer* layer, const eng::Vec2& tile,
                          bool occupy) {
    _map = map;
    _mapLayer = layer;
    _mapTileCoord = tile;
    updatePositionOnMap();
    if (occupy) setGridIsBlocked(tile, true);
    setIsBuying(!occupy);
    setIsBelongToPlayer(true);
}

void GameObject::addToOtherWorldMap(eng::TileMap* map, eng::TileMapLayer* layer,
                                    const eng::Vec2& tile, bool noTouch) {
    _map = map;
    _mapLayer = layer;
    _mapTileCoord = tile;
    updatePositionOnMap();
    setIsBelongToPlayer(false);
    if (noTouch) {
        removeTouchEvent();
    } else {
        // Registered at init as the player's, behind the visit's touch
        // filter, and a visited farm is never sorted to set it again.
        WorldObjectManager::getInstance()->updateTouchPriority(this);
    }
}

void GameObject::update(float dt) {
    eng::Node::update(dt);
    if (_isMovable && _isLongPressed) onMovingAction();
    if (_isLongPressed) callLongPressMenu();

    // The lookup by name is repeated when the children's stamp differs from the one saved at the
    // last lookup, so the saved pointer is not used after the children changed.
    if (_culledSkinStamp != getChildrenStamp()) {
        _culledSkin = getChildByName(skinName());
        _culledSkinStamp = getChildrenStamp();
    }
    cullSkin(*this, _culledSkin, _canPause);
}

// Does nothing without a skin or while the owner has no parent. With canPause false the skin is
// hidden off screen but keeps running.
void GameObject::cullSkin(const eng::Node& owner, eng::Node* skin, bool canPause) {
    if (!skin || !owner.getParent()) return;
    // For a visible width of 1000, the margin adds 50 on the left and on the right.
    const bool onScreen = ScreenView::shows(owner, kCullMargin);
    skin->setVisible(onScreen);
    // Pausing and resuming reach the scheduler and the action manager: only
    // on a change.
    if (onScreen) {
        if (skin->isPaused()) skin->resume();
    } else if (canPause && !skin->isPaused()) {
        skin->pause();
    }
}

void GameObject::flipX(bool flag) {
    // Repeating the current state must stop here, as the anchor and grid size below are swapped
    // relative to it.
    if (!_isFlipable || flag == _isFlipped) return;
    eng::Node* skin = getChildByName("Skin");
    if (!skin) return;
    if (auto* sprite = dynamic_cast<eng::Sprite*>(skin)) {
        sprite->setFlippedX(flag);
    } else if (auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(skin)) {
        skeleton->getSkeleton()->setFlipX(flag);
    }
    const eng::Vec2& anchor = skin->getAnchorPoint();
    // Mirrors the anchor with the picture, so that the skin stays over the same point: 0.3 becomes
    // 0.7.
    skin->setAnchorPoint(eng::Vec2(1.0f - anchor.x, anchor.y));
    // A 2 x 3 footprint becomes 3 x 2, and flipping back restores it. Tiles already held on the
    // grid are not touched here, so releasing them after a flip walks the new shape.
    if (_gridSize.width != _gridSize.height)
        _gridSize = eng::Size(_gridSize.height, _gridSize.width);
    _isFlipped = flag;
}

void GameObject::flipXAction(bool flag) {
    flipX(flag);
    if (checkGridIsUsed(_mapTileCoord) && getGridIsUsedBy(_mapTileCoord) != this) flipX(!flag);
    setDataRotated();
}

// ---- footprint ----

void GameObject::setGridIsBlocked(const eng::Vec2& tile, bool occupy) {
    StaggeredMap* grid = worldGrid();
    // Tiles off the map have no cell and are skipped. Releasing clears a cell without checking who
    // holds it, so pass the tile the object really occupies.
    forEachFootprintTileOf(this, tile, [&](int x, int y) {
        StaggeredCell* cell = grid->getCell(x, y);
        if (!cell) return;
        if (occupy) {
            cell->setGameObject(this, getCanMoveOver());
        } else {
            cell->setGameObject(nullptr, false);
        }
    });
}

bool GameObject::checkGridIsUsed(const eng::Vec2& tile) const {
    StaggeredMap* grid = worldGrid();
    // A grid without cells reports nothing as used; without this check, the missing cells below
    // would make every tile count as used.
    if (grid->getWidth() == 0) return false;
    bool used = false;
    forEachFootprintTileOf(this, tile, [&](int x, int y) {
        const StaggeredCell* cell = grid->getCell(x, y);
        // One blocked or missing tile is enough. Tiles this object blocks itself count too, which
        // is why flipXAction also asks who holds the anchor.
        if (!cell || cell->getIsBlocked()) used = true;
    });
    return used;
}

// The whole footprint is tested, but the answer is the holder of the anchor tile. It can therefore
// be null although another tile of the footprint is blocked.
GameObject* GameObject::getGridIsUsedBy(const eng::Vec2& tile) const {
    if (!checkGridIsUsed(tile)) return nullptr;
    const StaggeredCell* anchor =
        worldGrid()->getCell(static_cast<int>(tile.x), static_cast<int>(tile.y));
    return anchor ? anchor->getGameObject() : nullptr;
}

void GameObject::onDestoryAndCleanupGrid() {
    setIsDestory(true);
    // Objects on a visited farm hold no tiles. The player's are freed before the removal, which
    // may destroy this object.
    if (getIsBelongToPlayer()) {
        eng::trace("Release grid %f / %f", _mapTileCoord.x, _mapTileCoord.y);
        setGridIsBlocked(_mapTileCoord, false);
    }
    removeFromParentAndCleanup(true);
}
