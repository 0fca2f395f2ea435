#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/scene/node.h"

// The roadside-shop menu of a market.
//
// Only the hook the sale-order manager calls and the market it shows are
// here so far; the slots, the sell popups and the market list come with the
// trade menus.
class RoadsideShopMenu : public eng::Node {
public:
    // Its name among the running scene's children.
    static constexpr const char kNodeName[] = "RoadsideShopMenu";

    static RoadsideShopMenu* create() { return eng::createAutoreleased<RoadsideShopMenu>(); }

    // The market shown: 0 the player's, 1 a friend's, 2 the built-in
    // character's.
    virtual void setRoadsideShopType(int type) { _shopType = type; }
    int getRoadsideShopType() const { return _shopType; }

    // Shows a bought item flying from its slot into storage; the stock
    // itself is the caller's. Nothing shows yet.
    virtual void getItemAction(int position, const std::string& itemId, int quantity);

protected:
    RoadsideShopMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    int _shopType = 0;
};
