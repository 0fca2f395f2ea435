#pragma once

#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "game/world/game_object.h"

// The base of the fixed buildings every farm has: the home, the truck order
// board, the guild house, the newspaper stand and the roadside shop. World
// building places them at their fixed tiles and gives some of them a record
// it makes itself.
//
// Only the footprint, the box and the record are here so far; the menu
// layout and the touches come with the buildings.
class Building : public GameObject {
public:
    bool init() override;
    void createNewInstanceByDataClass(WorldObjectData* record) override { _info = record; }

    // Not owned: the world keeps the records it makes for fixed buildings;
    // null for the buildings it gives none.
    virtual WorldObjectData* getBuildingInfo() const { return _info; }

protected:
    explicit Building(const eng::Size& grid) : _grid(grid) { setIsMovable(false); }

private:
    eng::Size _grid;
    WorldObjectData* _info = nullptr;
};
