/*
 * Works on one slot of the player's own shop through the box given at opening, and looks the order
 * up anew by the box's index at each step instead of keeping a pointer to it. initFromRootNode()
 * has to run before loadDataToNode(), which fills the nodes it found and starts the per-frame
 * update. Adverts and the drop first pass orderOnSale(), then go to the box, and a refusal leaves
 * the popup open.
 */
#include "game/ui/trade/sell_edit_popup_menu.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/static/game_globals.h"
#include "game/services/language_manager.h"
#include "game/services/resource_ids.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/object_menu.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/trade/roadside_shop_item.h"

namespace {

constexpr int kOwnShop = PlayerRoadSideShopData::PLAYER;

std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

void setText(eng::ui::Text* label, const std::string& value) {
    if (label) label->setString(value);
}

void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

SellEditPopupMenu* SellEditPopupMenu::create() {
    return eng::createAutoreleased<SellEditPopupMenu>();
}

// The box is handed over in the callback because both the shown data and orderOnSale() depend on
// it; a popup without a box closes at its first update.
SellEditPopupMenu* SellEditPopupMenu::tryOpen(RoadsideShopItem* box) {
    return tryOpenPopup<SellEditPopupMenu, SellEditPopupMenuReader>(
        [box](SellEditPopupMenu* popup) { popup->setOwner(box); }, false, _onClickMenuZOrder + 10);
}

void SellEditPopupMenu::tryClose() { tryClosePopup<SellEditPopupMenu>(); }

void SellEditPopupMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    eng::Node* background = findNamedChild<eng::Node>(this, "popup_bg", "popup_bg is null");
    eng::Node* order = findNamedChild<eng::Node>(background, "order_popup", "order_popup is null");
    eng::Node* title = findNamedChild<eng::Node>(order, "title_wood", "titleWood is null");
    auto* titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    makeLabel(titleText);
    setText(titleText, text("normalPhase.editSale"));
    _closeButton = findNamedChild<eng::ui::Widget>(order, "button_close", "closeBtnPtr is null");
    eng::Node* panel = findNamedChild<eng::Node>(order, "order_panel", "orderPanel is null");
    _itemIcon = findNamedChild<eng::ui::ImageView>(panel, "item_icon", "itemIcon is null");
    _quantityText = findNamedChild<eng::ui::Text>(panel, "qty_text", "qtyText is null");
    makeLabel(_quantityText);
    _priceText = findNamedChild<eng::ui::Text>(panel, "coin_text", "coinText is null");
    makeLabel(_priceText);
    _advertRunningPage = findNamedChild<eng::Node>(order, "ad_in_use_page", "adInUsePage is null");
    // Hidden until changeAdvPanel() knows whether an advert runs.
    show(_advertRunningPage, false);
    _advertOfferPage =
        findNamedChild<eng::Node>(order, "ad_not_in_use_page", "adNotInUsePage is null");
    // Both advert panels lie under the offer page here, so hiding that page hides the switch and
    // the cool-down together.
    _offer = AdvertOffer::find(_advertOfferPage);
    _offer.initTexts();
    _createButton = findNamedChild<eng::ui::Widget>(_advertOfferPage, "button_create_ad",
                                                    "createAdvBtnPtr is null");
    auto* createText =
        findNamedChild<eng::ui::Text>(_createButton, "create_ad_text", "createAdvText is null");
    makeLabel(createText);
    setText(createText, text("normalPhase.createAdv"));
    addMenuPressFeedback(_createButton);
    // Stays unusable until the switch is on, so a free advert takes two taps: the switch, then
    // this button.
    setUsable(_createButton, false);
    _dropButton = findNamedChild<eng::ui::Widget>(order, "del_button", "dropOrderBtnPtr is null");
    eng::Node* dropPanel =
        findNamedChild<eng::Node>(_dropButton, "button_panel", "buttonPanel is null");
    eng::Node* dropDiamond =
        findNamedChild<eng::Node>(dropPanel, "diamond_panel", "diamondPanel is null");
    _dropPrice = findNamedChild<eng::ui::Text>(dropDiamond, "diamond", "diamondText is null");
    makeLabel(_dropPrice);
    addMenuPressFeedback(_closeButton);
    addMenuPressFeedback(_dropButton);
}

// Without a shop, box or order, the icon, quantity and price keep their laid-out look, and the
// first update() closes the popup.
void SellEditPopupMenu::loadDataToNode() {
    RoadSideShopData* shop = SaleOrderManager::getInstance()->getShop(kOwnShop);
    const SaleOrder* order = shop && _owner ? shop->getSaleOrder(_owner->getBoxIndex()) : nullptr;
    if (order) {
        if (_itemIcon)
            _itemIcon->loadTexture(picturePathForId(ObjectMenu::kIconFolder, order->item_id));
        setText(_quantityText, std::to_string(order->quantity) + "x");
        setText(_priceText, std::to_string(order->price));
    }
    setText(_dropPrice, std::to_string(_roadsideShopDropItemDiamond));
    changeAdvPanel();
    scheduleUpdate();
}

void SellEditPopupMenu::changeAdvPanel() {
    const bool expired =
        _owner && SaleOrderManager::getInstance()->isAdvExpired(kOwnShop, _owner->getBoxIndex());
    show(_advertRunningPage, !expired);
    show(_advertOfferPage, expired);
    if (expired) _offer.showCooldownOrSwitch();
    // While an advert runs the flag is true; on the offer page it starts false, which matches the
    // switch drawn off. The next tap on the switch therefore turns it on.
    _advertOn = !expired;
}

// A slot can still hold an order that has been bought, so finding the order is not enough and the
// sold test is needed too.
bool SellEditPopupMenu::orderOnSale() const {
    if (!_owner) return false;
    SaleOrderManager* sales = SaleOrderManager::getInstance();
    RoadSideShopData* shop = sales->getShop(kOwnShop);
    return shop && shop->getSaleOrder(_owner->getBoxIndex()) &&
           !sales->isOrderSold(kOwnShop, _owner->getBoxIndex());
}

void SellEditPopupMenu::update(float) {
    // isClosing() is asked first so that a popup already on its way out is not closed again on the
    // next frame.
    if (isClosing() || orderOnSale()) return;
    // A buyer was quicker: nothing here applies to the order any more.
    eng::log("The order of box %d left the sale; its popup closes",
             _owner ? _owner->getBoxIndex() : -1);
    close();
}

// orderOnSale() is false without a box, so _owner is not null when it is used after it. The false
// passed to the box asks for the free advert, true for the paid one.
bool SellEditPopupMenu::createFreeAdvert() {
    return orderOnSale() && _owner->createAdvOnOrder(false);
}

bool SellEditPopupMenu::createPaidAdvert() {
    // The tests run from left to right: the balance is checked before the box acts, since
    // otherwise an order could be advertised with too few diamonds to pay for it. The spend comes
    // last, after the box has agreed.
    if (!orderOnSale() || !canPayAdvert() || !_owner->createAdvOnOrder(true)) return false;
    advColddownInstantFinish();
    _advertOn = true;
    return true;
}

// Unlike the paid advert, the popup neither checks nor spends diamonds here; the whole drop is
// left to the box.
bool SellEditPopupMenu::dropOrder() { return orderOnSale() && _owner->dropOrder(); }

void SellEditPopupMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    listenTouches(_closeButton, this, &SellEditPopupMenu::closeBtnOnTouch);
    listenTouches(_offer.switchImage, this, &SellEditPopupMenu::advBtnOnTouch);
    listenTouches(_createButton, this, &SellEditPopupMenu::createAdvBtnPtrOnTouch);
    listenTouches(_offer.paidButton, this, &SellEditPopupMenu::advColddownBtnOnTouch);
    listenTouches(_dropButton, this, &SellEditPopupMenu::dropOrderBtnPtrOnTouch);
}

// These are plain pointers into the layout's nodes, so they are cleared before the base class
// exits. Assigning a fresh AdvertOffer sets all of its pointers to null at once.
void SellEditPopupMenu::onExit() {
    _closeButton = nullptr;
    _itemIcon = nullptr;
    _quantityText = nullptr;
    _priceText = nullptr;
    _advertRunningPage = nullptr;
    _advertOfferPage = nullptr;
    _offer = AdvertOffer();
    _createButton = nullptr;
    _dropButton = nullptr;
    _dropPrice = nullptr;
    LayoutPopup::onExit();
}

void SellEditPopupMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) close();
}

// The tap places no advert: it flips the flag and brings the create button and the picture in line
// with it. From off, one tap makes the button usable and a second greys it again.
void SellEditPopupMenu::advBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    _advertOn = !_advertOn;
    setUsable(_createButton, _advertOn);
    _offer.showSwitch(_advertOn);
}

void SellEditPopupMenu::createAdvBtnPtrOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type) && createFreeAdvert()) close();
}

// The payment is passed to diamondSpendTap() as an action, not run straight from the press as the
// free advert is.
void SellEditPopupMenu::advColddownBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    diamondSpendTap(sender, type, [this] {
        if (createPaidAdvert()) close();
    });
}

void SellEditPopupMenu::dropOrderBtnPtrOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    diamondSpendTap(sender, type, [this] {
        if (dropOrder()) close();
    });
}
