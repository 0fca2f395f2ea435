#pragma once

#include <string>

#include "engine/scene/node.h"

// The roadside-shop menu of a market.
//
// Only the hook the sale-order manager calls is here so far; the slots, the
// sell popups and the market list come with the trade menus.
class RoadsideShopMenu : public eng::Node {
public:
    // Its name among the running scene's children.
    static constexpr const char kNodeName[] = "RoadsideShopMenu";

    // Shows a bought item flying from its slot into storage; the stock
    // itself is the caller's. Nothing shows yet.
    virtual void getItemAction(int position, const std::string& itemId, int quantity);

protected:
    RoadsideShopMenu() = default;
};
