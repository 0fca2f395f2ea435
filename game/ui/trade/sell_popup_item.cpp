/*
 * Turns a tap on a storage cell's icon into a choice of goods: a press passes the icon's item id
 * to the SellPopupMenu set as the cell's owner, and with any other owner it does nothing.
 */
#include "game/ui/trade/sell_popup_item.h"

#include "engine/ui/image_view.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/ui/trade/sell_popup_menu.h"

SellPopupItem* SellPopupItem::create(const eng::ui::Widget* cellTemplate, const std::string& itemId,
                                     int quantity) {
    return eng::createAutoreleased<SellPopupItem>(cellTemplate, itemId, quantity);
}

bool SellPopupItem::init(const eng::ui::Widget* cellTemplate, const std::string& itemId,
                         int quantity) {
    if (!StorageItem::init(cellTemplate, itemId, quantity)) return false;
    setSwallowTouches(true);
    // A cell without an icon is still created, but gets no listener here.
    if (eng::ui::ImageView* icon = getItemIcon()) {
        icon->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { itemOnTouch(sender, type); });
    }
    return true;
}

std::string SellPopupItem::getItemId() const {
    eng::ui::ImageView* icon = getItemIcon();
    auto* item =
        icon ? dynamic_cast<ProdItemComponent*>(icon->getComponent(ProdItemComponent::kName))
             : nullptr;
    // Empty without an icon or its item component; selectItem() ignores an empty id, so such a tap
    // changes nothing.
    return item ? item->getItemID() : std::string();
}

void SellPopupItem::itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    if (auto* popup = dynamic_cast<SellPopupMenu*>(getOwnerMenuPtr()))
        popup->selectItem(getItemId());
}
