#pragma once

#include <functional>

class RoadsideShopItem;

// Where a box of the player's own shop opens the sell popup (on an empty
// box) and the sell-edit popup (on a box on sale). The popups call back into
// the box (addNewOrder, createAdvOnOrder, dropOrder). Until they are built
// the openers are set from outside; unset, a tap opens nothing and is logged.
class SellPopupOpener {
public:
    using Open = std::function<void(RoadsideShopItem* box)>;

    static void tryOpenSell(RoadsideShopItem* box);
    static void tryOpenSellEdit(RoadsideShopItem* box);
    // Empty functions unset them.
    static void setOpeners(Open sell, Open sellEdit);
};
