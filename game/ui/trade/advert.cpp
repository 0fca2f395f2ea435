/*
 * Shows one sale in a copied template and turns a tap into a visit to the seller. init finds the
 * nodes and adds the touch listener once, while setUI swaps the order behind it, so a slot can be
 * refilled without new wiring. addAdvertPhoto must come before setUI for the photo to get the
 * seller's level.
 */
#include "game/ui/trade/advert.h"

#include <string>

#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/orders/sale_order.h"
#include "game/services/language_manager.h"
#include "game/services/resource_ids.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/trade/advert_photo.h"
#include "game/ui/trade/newspaper_popup_menu.h"

namespace {

eng::ui::Text* advertText(eng::Node* advert, const char* name, const char* missingLine) {
    // The texts take no touches, so a tap on them is left to the advert. A missing text gives
    // null, which setUI checks before each use.
    auto* text = findNamedChild<eng::ui::Text>(advert, name, missingLine);
    if (text) {
        text->setTouchEnabled(false);
        Utils::setFontStyle(text);
    }
    return text;
}

}  // namespace

Advert* Advert::create(const eng::ui::Widget* advertTemplate) {
    return eng::createAutoreleased<Advert>(advertTemplate);
}

bool Advert::init(const eng::ui::Widget* advertTemplate) {
    if (!advertTemplate || !eng::ui::Widget::init()) return false;
    setContentSize(advertTemplate->getContentSize());
    setAnchorPoint(advertTemplate->getAnchorPoint());
    // The children must be copied before the lookups below can find them.
    copyClonedChildren(advertTemplate);
    _coinText = advertText(this, "coin_text", "coinText is null");
    _quantityText = advertText(this, "quantity_text", "quantityText is null");
    _itemText = advertText(this, "item_text", "itemText is null");
    _nameText = advertText(this, "name_text", "nameText is null");
    _productItem = findNamedChild<eng::ui::ImageView>(this, "product_item", "productItem is null");
    _grayCover = findNamedChild<eng::ui::Widget>(this, "gray_cover", "grayCover is null");
    if (_grayCover) _grayCover->setTouchEnabled(false);
    addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { advertOnTouch(sender, type); });
    return true;
}

void Advert::setUI(SaleOrder* order) {
    // Stored before the null check, so null drops the old order and makes taps do nothing; the
    // texts keep their last values.
    _order = order;
    if (!order) return;
    if (_itemText) {
        _itemText->setString(LanguageManager::getInstance()->getStringForKey(
            "uiObject." + order->item_id + ".name"));
    }
    const SellerData* seller = order->seller.get();
    // An order may come without a seller: the name is then empty and the photo shows level 0.
    if (_nameText) _nameText->setString(seller ? seller->name : "");
    if (_photo) _photo->setUI(seller ? seller->user_level : 0);
    if (_coinText) _coinText->setString(std::to_string(order->price));
    if (_quantityText) _quantityText->setString("x" + std::to_string(order->quantity));
    if (_grayCover) _grayCover->setVisible(order->visited);
    // Another player's item id names the picture: only one of the id shape
    // may, and anything else keeps the template's picture.
    const std::string picture = picturePathForId(kProductFolder, order->item_id);
    if (_productItem && !picture.empty()) _productItem->loadTexture(picture);
}

void Advert::addAdvertPhoto(AdvertPhoto* photo) {
    if (!photo) return;
    // The former photo leaves first, so the advert holds one at a time.
    if (_photo) _photo->removeFromParent();
    _photo = photo;
    addChild(photo);
}

void Advert::advertOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type) || !_order) return;
    Utils::loadOtherWorld(_order->seller_user_id);
    // The mark is kept in the order, not the slot, so setUI greys the advert again when it shows
    // the same order later.
    _order->visited = true;
    if (_grayCover) _grayCover->setVisible(true);
    // Closing comes last, after the final use of the order and the cover.
    NewspaperPopupMenu::tryClose();
}
