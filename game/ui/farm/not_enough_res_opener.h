#pragma once

#include <vector>

#include "game/ui/farm/production_menu.h"

// Opens the not-enough-resources menu for an order or a request that the
// player cannot fill from storage, so that the owner can retry once the
// missing items are bought.
class NotEnoughResOpener {
public:
    // Unless the running scene shows one already: the menu with the owner,
    // the owner's layout path, the product to repeat ("" for orders and
    // requests), a copy of the shortfalls and the target, centred on the
    // window at _onClickMenuZOrder + 10. False when nothing was opened.
    static bool open(ProductionMenu* owner, const std::string& productId,
                     const std::vector<ConsumeItem>& missing, eng::Node* actionTarget);
};
