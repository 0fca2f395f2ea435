/*
 * Builds one cell by copying the template's size, anchor and children, then finds the icon and the
 * quantity text among the copies and fills them in. The icon carries a ProdItemComponent, and the
 * touch handler fetches that component again at each event to show or remove the detail popup.
 */
#include "game/ui/farm/storage_item.h"

#include <cmath>

#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/services/resource_ids.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/object_menu.h"
#include "game/ui/farm/prod_item_component.h"

StorageItem* StorageItem::create(const eng::ui::Widget* cellTemplate, const std::string& itemId,
                                 int quantity) {
    return eng::createAutoreleased<StorageItem>(cellTemplate, itemId, quantity);
}

bool StorageItem::init(const eng::ui::Widget* cellTemplate, const std::string& itemId,
                       int quantity) {
    if (!cellTemplate || !eng::ui::Widget::init()) return false;
    setContentSize(cellTemplate->getContentSize());
    setAnchorPoint(cellTemplate->getAnchorPoint());
    // The copies must be in place before the lookups below, which search this cell and not the
    // template.
    copyClonedChildren(cellTemplate);
    setTouchEnabled(false);
    _itemIcon = findNamedChild<eng::ui::ImageView>(this, "item_icon", "itemIcon is null");
    _qtyText = findNamedChild<eng::ui::Text>(this, "qty_text", "itemLeftQtyText is null");
    if (_qtyText) {
        _qtyText->setTouchEnabled(false);
        _qtyText->setString(std::to_string(quantity));
    }
    if (_itemIcon) {
        _itemIcon->loadTexture(picturePathForId(ObjectMenu::kIconFolder, itemId));
        addMenuPressFeedback(_itemIcon);
        if (ProdItemComponent* item = ProdItemComponent::create(itemId, _itemIcon->getPosition()))
            _itemIcon->addComponent(item);
        // The listener captures the bare cell pointer, so it must not be called once the cell is
        // gone.
        _itemIcon->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { itemOnTouch(sender, type); });
    }
    setName(itemId);
    return true;
}

void StorageItem::itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    pressFeedback(sender, type);
    auto* item =
        _itemIcon
            ? dynamic_cast<ProdItemComponent*>(_itemIcon->getComponent(ProdItemComponent::kName))
            : nullptr;
    if (!item) return;
    switch (type) {
        case eng::ui::TouchEventType::BEGAN:
            _touchBegan = _itemIcon->getTouchBeganPosition();
            item->callProductDetailMenu();
            break;
        case eng::ui::TouchEventType::MOVED: {
            const eng::Vec2 moved = _itemIcon->getTouchMovePosition() - _touchBegan;
            // Each axis is tested alone against the slack of 50: a drift of (40, 40) keeps the
            // popup, one of (51, 0) removes it.
            if (std::fabs(moved.x) > kDetailSlack || std::fabs(moved.y) > kDetailSlack)
                item->removeProductDetailMenu();
            break;
        }
        // Any event that is neither a begin nor a move ends the hold.
        default:
            item->removeProductDetailMenu();
            break;
    }
}
