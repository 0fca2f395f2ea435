#pragma once

#include <cstdint>
#include <string>

#include "game/world/game_object.h"

// A production building on the farm.
//
// Only the guild help that the broker commands deliver is here so far;
// construction and the production queue come with the farm objects.
class Machine : public GameObject {
public:
    static Machine* create();

    // A guild member's help: the running construction or production is
    // shortened by boostMs.
    virtual void userHelp(const std::string& helperUserId, int64_t boostMs);

    const std::string& getLastHelperUserId() const { return _lastHelperUserId; }
    int64_t getHelpBoostTotalMs() const { return _helpBoostTotalMs; }

private:
    std::string _lastHelperUserId;
    int64_t _helpBoostTotalMs = 0;
};
