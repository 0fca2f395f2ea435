#pragma once

#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/scene/node.h"

// The base of everything that stands on a farm map.
//
// So far: the ownership mark, the anchor tile, the footprint on the world's
// grid and the end of the moving mode; touches, entering the moving mode and
// depth sorting come with the world framework.
class GameObject : public eng::Node {
public:
    virtual bool getIsDestory() const { return _isDestory; }
    virtual void setIsDestory(bool destroyed) { _isDestory = destroyed; }
    // The anchor tile: the lowest tile of the footprint.
    virtual const eng::Vec2& getMapTileCoord() const { return _mapTileCoord; }
    virtual void setMapTileCoord(const eng::Vec2& tile) { _mapTileCoord = tile; }
    // The footprint in tiles: width runs up-left, height up-right.
    virtual const eng::Size& getGridSize() const { return _gridSize; }
    virtual void setGridSize(const eng::Size& size) { _gridSize = size; }
    // Whether walkers may cross the tiles the object stands on.
    virtual bool getCanMoveOver() const { return _canMoveOver; }
    virtual void setCanMoveOver(bool canMoveOver) { _canMoveOver = canMoveOver; }
    // Whether the object is part of the player's own farm.
    virtual bool getIsBelongToPlayer() const { return _isBelongToPlayer; }
    virtual void setIsBelongToPlayer(bool belongs) { _isBelongToPlayer = belongs; }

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

    // Whether the player has picked the object up to move it.
    virtual bool getIsMoved() const { return _isMoved; }
    virtual void setIsMoved(bool moved) { _isMoved = moved; }
    // Ends a touch on the object: a moved object settles where it stands.
    // Nothing to settle until objects can be moved.
    virtual void quitMovingMode() {}

protected:
    GameObject() = default;

private:
    bool _isDestory = false;
    eng::Vec2 _mapTileCoord;
    eng::Size _gridSize{1, 1};
    bool _canMoveOver = false;
    bool _isBelongToPlayer = false;
    bool _isMoved = false;
};
