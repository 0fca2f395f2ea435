/*
 * Forwards a box's tap to whichever of two stored callbacks fits, sell or sell-edit, both held in
 * one shared pair that setOpeners replaces as a whole.
 */
#include "game/ui/trade/sell_popup_opener.h"

#include <utility>

#include "engine/core/log.h"

namespace {

struct Openers {
    SellPopupOpener::Open sell;
    SellPopupOpener::Open sellEdit;
};

Openers& openers() {
    // Built on the first call, so setOpeners also works during static initialization.
    static Openers instance;
    return instance;
}

void open(const SellPopupOpener::Open& opener, RoadsideShopItem* box, const char* popup) {
    if (!opener) {
        eng::log("No %s to open", popup);
        return;
    }
    opener(box);
}

}  // namespace

void SellPopupOpener::tryOpenSell(RoadsideShopItem* box) {
    open(openers().sell, box, "SellPopupMenu");
}

void SellPopupOpener::tryOpenSellEdit(RoadsideShopItem* box) {
    open(openers().sellEdit, box, "SellEditPopupMenu");
}

void SellPopupOpener::setOpeners(Open sell, Open sellEdit) {
    openers() = {std::move(sell), std::move(sellEdit)};
}
