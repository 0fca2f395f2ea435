#pragma once

#include <cstdint>
#include <string>

#include "game/world/game_object.h"

class ProductionBuildingData;

// A production building on the farm.
//
// Only the guild help that the broker commands deliver, the record that the
// construction notification reads and the highlight mark are here so far;
// construction and the production queue come with the farm objects.
class Machine : public GameObject {
public:
    static Machine* create();

    // A guild member's help: the running construction or production is
    // shortened by boostMs.
    virtual void userHelp(const std::string& helperUserId, int64_t boostMs);

    // The machine's saved state (construction end, queue, help request);
    // null before the machine is given one. Not owned: the world's record
    // list keeps it.
    virtual ProductionBuildingData* getProductionBuildingInfo() const { return _info; }
    virtual void setProductionBuildingInfo(ProductionBuildingData* info) { _info = info; }

    // Marks the machine as the one the player is pointed at; only the mark is
    // kept so far, its look comes with the farm objects.
    void setHighlight(bool on) { _isHighlight = on; }
    bool getIsHighlight() const { return _isHighlight; }

    const std::string& getLastHelperUserId() const { return _lastHelperUserId; }
    int64_t getHelpBoostTotalMs() const { return _helpBoostTotalMs; }

private:
    ProductionBuildingData* _info = nullptr;
    bool _isHighlight = false;
    std::string _lastHelperUserId;
    int64_t _helpBoostTotalMs = 0;
};
