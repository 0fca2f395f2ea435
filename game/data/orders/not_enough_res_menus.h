#pragma once

#include <vector>

#include "game/data/orders/consume_item.h"
#include "game/data/seams/seam.h"

namespace eng {
class Node;
}

// The not-enough-resources menu as the truck order and visitor request
// managers open it when storage lacks an order's items. Its owner is a
// callback node of the ui floor that remembers the slot, so that buying the
// missing items retries TruckOrderManager::tryFinishOrder or
// RequestManager::tryFinishRequest. app/ fills this at start-up with the ui
// floor's opener. Each answers whether a menu opened; unfilled, none opens.
struct NotEnoughResMenus {
    SeamCall<bool(int slot, const std::vector<ConsumeItem>& missing, eng::Node* actionTarget)>
        openForTruckOrder{"NotEnoughResMenus::openForTruckOrder"};
    SeamCall<bool(int slot, const std::vector<ConsumeItem>& missing, eng::Node* actionTarget)>
        openForRequest{"NotEnoughResMenus::openForRequest"};
};

inline NotEnoughResMenus& notEnoughResMenus() {
    static NotEnoughResMenus menus;
    return menus;
}
