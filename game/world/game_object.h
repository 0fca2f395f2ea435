#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"
#include "game/world/virtual_3d_bounding.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class TileMap;
class TileMapLayer;
class Touch;
}  // namespace eng

class DecorationData;
class HelpRequestData;
class WorldObjectData;

enum GameObjectState { IDLE = 0, TOUCHED = 1, LONG_PRESSED = 2, MOVED = 3 };

// The base of everything that stands on a farm map: its place on the tile
// grid and footprint, the touch life cycle (touch, long press, drag) with its
// feedback, the moving mode in which a placed object is carried to another
// tile (or a bought one placed for the first time), mirroring, the long-press
// menu and the culling of its skin off screen.
//
// Visual children by name: "Skin", or "CBSkin" while under construction;
// touch feedback goes to "Skin" when there is one, else to "CBSkin".
class GameObject : public eng::Node {
public:
    ~GameObject() override;

    bool init() override;
    void onExit() override;
    void update(float dt) override;

    virtual bool getIsDestory() const { return _isDestory; }
    virtual void setIsDestory(bool destroyed) { _isDestory = destroyed; }
    // The object has a valid place (set when a drop succeeds).
    virtual bool getIsReady() const { return _isReady; }
    virtual void setIsReady(bool ready) { _isReady = ready; }
    virtual GameObjectState getLastFrameGameObjectState() const { return _lastFrameState; }
    virtual void setLastFrameGameObjectState(GameObjectState s) { _lastFrameState = s; }
    virtual GameObjectState getLastGameObjectState() const { return _lastState; }
    virtual void setLastGameObjectState(GameObjectState s) { _lastState = s; }
    virtual GameObjectState getCurGameObjectState() const { return _curState; }
    virtual void setCurGameObjectState(GameObjectState s) { _curState = s; }
    // The tile map and tile layer the object stands on; not owned.
    virtual eng::TileMap* getMap() const { return _map; }
    virtual void setMap(eng::TileMap* map) { _map = map; }
    virtual eng::TileMapLayer* getMapLayer() const { return _mapLayer; }
    virtual void setMapLayer(eng::TileMapLayer* layer) { _mapLayer = layer; }
    // The anchor tile: the lowest tile of the footprint.
    virtual const eng::Vec2& getMapTileCoord() const { return _mapTileCoord; }
    virtual void setMapTileCoord(const eng::Vec2& tile) { _mapTileCoord = tile; }
    virtual float getToLeftRight() const { return _toLeftRight; }
    virtual void setToLeftRight(float value) { _toLeftRight = value; }
    // The footprint in tiles: width runs up-left, height up-right.
    virtual const eng::Size& getGridSize() const { return _gridSize; }
    virtual void setGridSize(const eng::Size& size) { _gridSize = size; }
    virtual bool getIsSwallowTouches() const { return _isSwallowTouches; }
    virtual void setIsSwallowTouches(bool swallow) { _isSwallowTouches = swallow; }
    virtual bool getIsLongPressed() const { return _isLongPressed; }
    virtual void setIsLongPressed(bool pressed) { _isLongPressed = pressed; }
    // The last touch position, in world coordinates.
    virtual const eng::Vec2& getCurTouchPoint() const { return _curTouchPoint; }
    virtual void setCurTouchPoint(const eng::Vec2& point) { _curTouchPoint = point; }
    // The tile a carried object was over in the previous frame.
    virtual const eng::Vec2& getLastMapTileCoord() const { return _lastMapTileCoord; }
    virtual void setLastMapTileCoord(const eng::Vec2& tile) { _lastMapTileCoord = tile; }
    // Finger minus object position at pick-up, so the object keeps its place
    // under the finger.
    virtual const eng::Vec2& getDistanceBtwCurTohAndBasPot() const { return _fingerOffset; }
    virtual void setDistanceBtwCurTohAndBasPot(const eng::Vec2& offset) { _fingerOffset = offset; }
    virtual bool getIsMovable() const { return _isMovable; }
    virtual void setIsMovable(bool movable) { _isMovable = movable; }
    virtual bool getIsFlipable() const { return _isFlipable; }
    virtual void setIsFlipable(bool flipable) { _isFlipable = flipable; }
    virtual bool getIsFlipped() const { return _isFlipped; }
    virtual void setIsFlipped(bool flipped) { _isFlipped = flipped; }
    // A carried object went over another tile since it was picked up.
    virtual bool getIsMoved() const { return _isMoved; }
    virtual void setIsMoved(bool moved) { _isMoved = moved; }
    // Whether walkers may cross the tiles the object stands on.
    virtual bool getCanMoveOver() const { return _canMoveOver; }
    virtual void setCanMoveOver(bool canMoveOver) { _canMoveOver = canMoveOver; }
    // Bought from the shop and not placed yet.
    virtual bool getIsBuying() const { return _isBuying; }
    virtual void setIsBuying(bool buying) { _isBuying = buying; }
    // Created by init; retained.
    virtual eng::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }
    virtual void setTouchListener(eng::EventListenerTouchOneByOne* listener);
    virtual const std::string& getWorldObjectModelID() const { return _modelId; }
    virtual void setWorldObjectModelID(const std::string& modelId) { _modelId = modelId; }
    // Whether the object is part of the player's own farm.
    virtual bool getIsBelongToPlayer() const { return _isBelongToPlayer; }
    virtual void setIsBelongToPlayer(bool belongs) { _isBelongToPlayer = belongs; }
    // Whether the skin is paused while off screen.
    virtual bool getCanPause() const { return _canPause; }
    virtual void setCanPause(bool canPause) { _canPause = canPause; }

    // Mirrors the skin and turns the footprint; only for flipable objects
    // with a "Skin". Asking for the side it already shows changes nothing.
    virtual void flipX(bool flag);
    // flipX, undone once when the turned footprint lands on another object;
    // then the rotation is stored.
    virtual void flipXAction(bool flag);
    // Places the object on the player's map. With occupy it takes its
    // footprint; without, it is a bought object being placed.
    virtual void addToMap(eng::TileMap* map, eng::TileMapLayer* layer, const eng::Vec2& tile,
                          bool occupy);
    // Places the object on a visited map, where it occupies no cells.
    virtual void addToOtherWorldMap(eng::TileMap* map, eng::TileMapLayer* layer,
                                    const eng::Vec2& tile, bool noTouch);
    // Last state = current state; current state = s.
    virtual void updateGameObjectState(GameObjectState s);
    // Subclasses call it at the end of their per-frame step; a touch end is a
    // tap only when the object is not long-pressed and this state is not
    // MOVED.
    virtual void updateLastFrameGameObjectState() { _lastFrameState = _curState; }
    // Disables and unregisters the touch listener.
    virtual void removeTouchEvent();

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    // The long-press timer, every frame while armed.
    virtual void onTouchLongPressed(float dt);
    // A short bounce of the scale, once at a time.
    virtual void onSelectAction();
    virtual void enterMovingAction();
    virtual void onMovingAction();
    virtual void exitMovingAction();
    // Creation and persistence hooks of the subclasses; nothing here.
    virtual void createNewInstance() {}
    virtual void createNewInstanceFromStore(DecorationData* record) { (void)record; }
    virtual void createNewInstanceByDataClass(WorldObjectData* record) { (void)record; }
    virtual void callLongPressMenu();
    // Builds the long-press menu of a placed object (its rotate button),
    // autoreleased, or null when it cannot be built; the caller places it.
    // The menu lives on the ui floor above, which sets the factory at
    // start-up through the floors' wiring; unset, no menu opens (logged
    // once).
    using LongPressMenuFactory = std::function<eng::Node*(GameObject* owner)>;
    static void setLongPressMenuFactory(LongPressMenuFactory factory);
    // The record the object keeps its saved state in, as the world's record
    // list owns it; null for objects without one (obstacles, the truck).
    // Services that read the farm's state (notifications, ambient sound)
    // ask through it, not through the objects' own classes.
    virtual WorldObjectData* getWorldRecord() const { return nullptr; }
    // The guild help request the object's record carries; only machines
    // ask for guild help, so null for everything else.
    virtual const HelpRequestData* getGuildHelpRequest() const { return nullptr; }
    // Outlines the object (a tutorial step or a menu points at it), or takes
    // the outline off; false from an object without one (only fields and
    // machines have it), which ignores the call.
    virtual bool setHighlight(bool on) {
        (void)on;
        return false;
    }
    virtual void setDataRotated() {}
    // Ends a touch: drops a carried object and, unless it went over another
    // tile, leaves the moving mode.
    virtual void quitMovingMode();

    // Shows the skin of an owner anchored at its bottom middle while its
    // content, widened by 5 % of the visible size on each side, overlaps the
    // screen; hides it otherwise, pausing it too when canPause.
    static void cullSkin(const eng::Node& owner, eng::Node* skin, bool canPause);
    // Puts the object at its tile's drawing position and projects its box.
    void updatePositionOnMap();
    // Null until a subclass gives the object one.
    Virtual3DBounding* getVirtual3DBounding() const { return _bounding.get(); }
    void setVirtual3DBounding(std::unique_ptr<Virtual3DBounding> bounding);

    // ---- footprint on the world's grid, anchored at `tile` ----
    // Occupies (true) or frees (false) every footprint tile on the grid.
    void setGridIsBlocked(const eng::Vec2& tile, bool occupy);
    // True when any footprint tile is blocked or off the grid; false on a
    // grid without cells.
    bool checkGridIsUsed(const eng::Vec2& tile) const;
    // When the footprint is used, the occupant of the anchor tile itself
    // (null when that one tile is free); otherwise null.
    GameObject* getGridIsUsedBy(const eng::Vec2& tile) const;
    // Marks the object destroyed, frees its footprint on the player's own
    // grid, and removes it from its parent with cleanup (which may free it).
    void onDestoryAndCleanupGrid();

    // Engine action tags of the select bounce and the drop.
    static constexpr int kSelectActionTag = 0;
    static constexpr int kDropActionTag = 2;
    // The move hint's node name on the object's parent.
    static constexpr const char kMoveHintName[] = "ObjectOnMoveAnimation";

protected:
    GameObject() = default;

    // Binds the four touch handlers to the listener with the swallow flag and
    // registers it at the object's touch priority.
    void registerTouchListener();
    // "Skin", else "CBSkin"; null without either.
    eng::Node* getTouchFeedbackNode() const;
    void tintSkin(uint8_t r, uint8_t g, uint8_t b) const;
    // The finger's point in the map layer's space.
    eng::Vec2 touchPointOnLayer() const;
    // Puts the object on the tile's drawing position, lifted while carried.
    void showOverTile(const eng::Vec2& tile);
    void removeMoveHint();
    void stopLongPressTimer();

private:
    // What the per-frame step reads of every object, on screen or not, kept
    // together: the "Skin" child it culls, looked up again only when the
    // children change (see Node::getChildrenStamp), and the flags it tests.
    eng::Node* _culledSkin = nullptr;
    unsigned int _culledSkinStamp = ~0u;
    bool _isMovable = true;
    bool _isLongPressed = false;
    bool _canPause = false;

    float _longPressTimer = 0.0f;
    bool _isDestory = false;
    bool _isReady = false;
    GameObjectState _lastFrameState = IDLE;
    GameObjectState _lastState = IDLE;
    GameObjectState _curState = IDLE;
    eng::TileMap* _map = nullptr;
    eng::TileMapLayer* _mapLayer = nullptr;
    eng::Vec2 _mapTileCoord;
    float _toLeftRight = 0.0f;
    eng::Size _gridSize{1, 1};
    bool _isSwallowTouches = true;
    eng::Vec2 _curTouchPoint;
    eng::Vec2 _lastMapTileCoord;
    eng::Vec2 _fingerOffset;
    bool _isFlipable = false;
    bool _isFlipped = false;
    bool _isMoved = false;
    bool _canMoveOver = false;
    bool _isBuying = false;
    eng::EventListenerTouchOneByOne* _touchListener = nullptr;
    std::string _modelId;
    std::unique_ptr<Virtual3DBounding> _bounding;
    bool _isBelongToPlayer = true;
};
