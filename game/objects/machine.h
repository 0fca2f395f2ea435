#pragma once

#include <cstdint>
#include <string>

#include "game/data/world_object_data.h"
#include "game/objects/tile_object.h"

// A production building on the farm.
//
// Only the guild help that the broker commands deliver, the record that the
// construction notification reads and the highlight mark are here so far;
// construction and the production queue come with the farm objects.
class Machine : public TileObject<ProductionBuildingData> {
public:
    static Machine* create();
    Machine() : Machine("", eng::Size(3, 3)) {}

    // A guild member's help: the running construction or production is
    // shortened by boostMs.
    virtual void userHelp(const std::string& helperUserId, int64_t boostMs);

    // The machine's saved state (construction end, queue, help request);
    // null before the machine is given one. Not owned: the world's record
    // list keeps it.
    virtual ProductionBuildingData* getProductionBuildingInfo() const { return _record; }
    virtual void setProductionBuildingInfo(ProductionBuildingData* info) { _record = info; }

    // Marks the machine as the one the player is pointed at; only the mark is
    // kept so far, its look comes with the farm objects.
    void setHighlight(bool on) { _isHighlight = on; }
    bool getIsHighlight() const { return _isHighlight; }

    const std::string& getLastHelperUserId() const { return _lastHelperUserId; }
    int64_t getHelpBoostTotalMs() const { return _helpBoostTotalMs; }

protected:
    Machine(const char* modelId, const eng::Size& grid)
        : TileObject(modelId, grid, _productionBuildingSubClassName) {}

private:
    bool _isHighlight = false;
    std::string _lastHelperUserId;
    int64_t _helpBoostTotalMs = 0;
};

// The seven machine kinds; they differ only in data.
class Bakery final : public Machine {
public:
    Bakery() : Machine("productionbuilding-01", eng::Size(3, 3)) {}
};

class Feedmill final : public Machine {
public:
    Feedmill() : Machine("productionbuilding-02", eng::Size(3, 3)) {}
};

class Dairy final : public Machine {
public:
    Dairy() : Machine("productionbuilding-03", eng::Size(3, 3)) {}
};

class SugarMill final : public Machine {
public:
    SugarMill() : Machine("productionbuilding-04", eng::Size(3, 3)) {}
};

class PopcornPot final : public Machine {
public:
    PopcornPot() : Machine("productionbuilding-05", eng::Size(2, 2)) {}
};

class BbqGrill final : public Machine {
public:
    BbqGrill() : Machine("productionbuilding-06", eng::Size(2, 2)) {}
};

class PieOven final : public Machine {
public:
    PieOven() : Machine("productionbuilding-07", eng::Size(3, 3)) {}
};
