#pragma once

#include "game/world/cell_grid.h"

class GameObject;

// One tile of the farm map's occupancy grid.
class StaggeredCell {
public:
    StaggeredCell(int x, int y) : _x(x), _y(y) {}

    int getX() const { return _x; }
    int getY() const { return _y; }
    // True when the tile cannot take an object: not a usable tile, or taken.
    bool getIsBlocked() const { return _blocked; }
    // The occupant's can-move-over flag; false while the tile is free.
    bool getCanMoveOver() const { return _canMoveOver; }

    // With an object, the tile becomes taken by it; with none, free.
    void setGameObject(GameObject* object, bool canMoveOver);
    // The occupant (not owned), or null.
    GameObject* getGameObject() const { return _object; }

private:
    int _x;
    int _y;
    bool _blocked = true;
    bool _canMoveOver = false;
    GameObject* _object = nullptr;
};

// The tiles of a staggered map, indexed [column][row]; every tile starts
// blocked.
class StaggeredMap : public CellGrid<StaggeredCell> {
public:
    StaggeredMap(int width, int height)
        : CellGrid(width, height, [](int x, int y) { return StaggeredCell(x, y); }) {}
};
