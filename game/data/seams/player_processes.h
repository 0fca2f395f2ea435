#pragma once

#include "game/data/seams/seam.h"

// The game-wide processes that follow a change of the player's money or
// experience, and the input freeze while the server decides a purchase. They
// are the services floor's (Utils); app/ fills them at start-up. Unfilled,
// nothing happens (logged once): no coins move and no level-up is checked.
struct PlayerProcesses {
    // Adds delta (signed) coins or diamonds to storage, then refreshes the HUD.
    SeamCall<void(int delta)> changeCoinProcess{"PlayerProcesses::changeCoinProcess"};
    SeamCall<void(int delta)> changePremiumCoinProcess{"PlayerProcesses::changePremiumCoinProcess"};
    // At most one level-up after an experience gain.
    SeamCall<void()> levelUpProcess{"PlayerProcesses::levelUpProcess"};
    // touchable false freezes the game (with the loading icon when asked);
    // true lifts every freeze.
    SeamCall<void(bool touchable, bool withLoadingIcon)> freezeGame{"PlayerProcesses::freezeGame"};
};

inline PlayerProcesses& playerProcesses() {
    static PlayerProcesses processes;
    return processes;
}
