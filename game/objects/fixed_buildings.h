#pragma once

#include "engine/core/create.h"
#include "game/objects/building.h"
#include "game/objects/guild_house.h"
#include "game/objects/newspaper_stand.h"
#include "game/objects/roadside_shop.h"
#include "game/objects/truck_order_board.h"
#include "game/objects/world_record.h"

// The fixed buildings that stand at the same tiles on every farm, with their
// node names on the map root: the home here, the others in files of their
// own.

// The home: only its footprint so far; painting and its award mark come
// with the home itself.
class Home final : public Building {
public:
    static constexpr const char kNodeName[] = "home";
    static Home* create() { return eng::createAutoreleased<Home>(); }

    bool init() override {
        if (!Building::init()) return false;
        setUpTileFootprint(this, eng::Size(4, 4));
        return true;
    }

protected:
    Home() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
