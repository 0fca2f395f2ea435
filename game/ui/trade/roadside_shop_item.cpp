/*
 * Draws one box of a roadside shop and carries out what a tap on it means: selling, editing or
 * collecting in the player's own shop, buying in a visited one. The box shows one of three pages,
 * empty, on sale or sold, and in the own shop the visible page also decides what a tap does. The
 * order itself is held by SaleOrderManager under the shop type and _boxIndex, and update asks
 * there whether it has been sold. Adding, dropping and collecting change the manager first and the
 * drawing after it, so that the next update agrees with what is shown.
 */
#include "game/ui/trade/roadside_shop_item.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/node_cloning.h"
#include "engine/ui/text.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/language_manager.h"
#include "game/services/resource_ids.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/object_menu.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "game/ui/trade/sale_popup_parts.h"
#include "game/ui/trade/sell_edit_popup_menu.h"
#include "game/ui/trade/sell_popup_menu.h"

namespace {

constexpr int kOwnShop = PlayerRoadSideShopData::PLAYER;

std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

// show and setText pass over null, so a template that lacks a piece leaves out just that piece.
void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setText(eng::ui::Text* label, const std::string& value) {
    if (label) label->setString(value);
}

// Every child takes no touches, so the box itself takes them.
void stopTouches(eng::Node* node) {
    for (eng::Node* child : node->getChildren()) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child)) widget->setTouchEnabled(false);
        stopTouches(child);
    }
}

}  // namespace

RoadsideShopItem* RoadsideShopItem::create(const eng::ui::Widget* templ) {
    return eng::createAutoreleased<RoadsideShopItem>(templ);
}

bool RoadsideShopItem::init(const eng::ui::Widget* templ) {
    if (!templ || !eng::ui::Widget::init()) return false;
    setContentSize(templ->getContentSize());
    setAnchorPoint(templ->getAnchorPoint());
    // The children are copied, which leaves the template whole for further boxes. findChildren and
    // stopTouches have to come after this, as they work on the copies.
    for (const eng::Node* child : templ->getChildren()) {
        if (eng::Node* copy = eng::ui::cloneNode(child)) addChild(copy);
    }
    findChildren();
    stopTouches(this);
    setSwallowTouches(true);
    addMenuPressFeedback(this);
    // The item id is kept in this component. Without it setItemId would silently do nothing and
    // getItemId would return an empty string.
    addComponent(ProdItemComponent::create("", getPosition()));

    if (_empty) {
        _empty->setString(text("normalPhase.empty"));
        Utils::setFontStyle(_empty);
    }
    setText(_numOfItem, "0x");
    setText(_price, "0");
    setText(_detail, text("normalPhase.unlockAt.head"));
    setDrawnGrey(_soldPanel, true);
    setText(_sold, text("normalPhase.sold"));
    if (_buyerName) {
        _buyerName->setTouchEnabled(false);
        Utils::forceSetFontStyle(_buyerName);
        _buyerName->setVisible(false);
    }
    setText(_coin, "0");
    enterEmptyPage();
    // Makes the engine call update each frame, which is how a sale reaches the box.
    scheduleUpdate();
    return true;
}

void RoadsideShopItem::findChildren() {
    _boxBackground = findNamedChild<eng::ui::ImageView>(this, "box", "boxBackground is null");
    _emptyPage =
        findNamedChild<eng::ui::Widget>(_boxBackground, "empty_panel", "emptyPage is null");
    _onSalePage =
        findNamedChild<eng::ui::Widget>(_boxBackground, "on_sale_panel", "onSalePage is null");
    _soldPage = findNamedChild<eng::ui::Widget>(_boxBackground, "sold_panel", "soldPage is null");
    _empty = findNamedChild<eng::ui::Text>(_emptyPage, "empty", "empty is null");
    _itemIcon = findNamedChild<eng::ui::ImageView>(_onSalePage, "product_icon", "itemIcon is null");
    _numOfItem = findNamedChild<eng::ui::Text>(_onSalePage, "item_number", "numOfItem is null");
    _priceTag = findNamedChild<eng::ui::ImageView>(_onSalePage, "pricetag", "priceTag is null");
    _price = findNamedChild<eng::ui::Text>(_priceTag, "price_text", "price is null");
    _newsIcon = findNamedChild<eng::ui::ImageView>(_onSalePage, "news_icon", "newsIcon is null");
    _detailPanel =
        findNamedChild<eng::ui::ImageView>(_onSalePage, "detail_panel", "detailPanel is null");
    _detail = findNamedChild<eng::ui::Text>(_detailPanel, "detail_text", "detail is null");
    // Two nodes are named "sold_panel", and the parent passed in tells them apart. This one is the
    // mark over a sold item in a visited shop; _soldPage, looked up under "box", is the page with
    // buyer and coins in the player's own shop.
    _soldPanel = findNamedChild<eng::ui::ImageView>(_onSalePage, "sold_panel", "soldPanel is null");
    _sold = findNamedChild<eng::ui::Text>(_soldPanel, "sold_text", "sold is null");
    _buyer = findNamedChild<eng::ui::Widget>(_soldPage, "friend_photo", "buyer is null");
    _buyerName = findNamedChild<eng::ui::Text>(_buyer, "player_name", "buyerName is null");
    _coin = findNamedChild<eng::ui::Text>(_soldPage, "coin_text", "coin is null");
}

void RoadsideShopItem::onEnter() {
    eng::ui::Widget::onEnter();
    addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { itemOnTouch(sender, type); });
    // Visited shops show blank empty boxes.
    if (shopType() != kOwnShop) setText(_empty, "");
}

// The type comes from _owner, which create does not take, so init leaves it alone and onEnter asks
// for it. A box without an owner answers -1.
int RoadsideShopItem::shopType() const { return _owner ? _owner->getRoadsideShopType() : -1; }

std::string RoadsideShopItem::getItemId() const {
    auto* item = dynamic_cast<ProdItemComponent*>(getComponent(ProdItemComponent::kName));
    return item ? item->getItemID() : std::string();
}

void RoadsideShopItem::setItemId(const std::string& itemId) {
    if (auto* item = dynamic_cast<ProdItemComponent*>(getComponent(ProdItemComponent::kName)))
        item->setItemID(itemId);
}

void RoadsideShopItem::setDrawnGrey(eng::ui::Widget* widget, bool grey) {
    if (!widget) return;
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(widget)) image->setScale9Enabled(false);
    widget->setGrey(grey);
}

// This and the next two methods set all three pages, so one is visible whatever was shown before;
// itemOnTouch relies on that.
void RoadsideShopItem::enterEmptyPage() {
    show(_emptyPage, true);
    show(_onSalePage, false);
    show(_soldPage, false);
}

void RoadsideShopItem::enterOnSalePage() {
    show(_emptyPage, false);
    show(_onSalePage, true);
    show(_soldPage, false);
}

void RoadsideShopItem::enterSoldPage() {
    show(_emptyPage, false);
    show(_onSalePage, false);
    show(_soldPage, true);
}

// Fills in the order without choosing a page, so initOnSalePage or initSoldPage has to follow.
// This is also where _priceTag comes back after setOthersItemIsSold has hidden it.
void RoadsideShopItem::setOrder(const std::string& itemId, int qty, int price, bool advertised) {
    setItemId(itemId);
    if (_itemIcon) {
        // An id that is no id loads no picture; the rest of the order shows.
        _itemIcon->loadTexture(picturePathForId(ObjectMenu::kIconFolder, itemId));
        _itemIcon->setVisible(true);
    }
    setText(_numOfItem, std::to_string(qty) + "x");
    show(_numOfItem, true);
    _itemQty = qty;
    setText(_price, std::to_string(price));
    show(_price, true);
    setText(_coin, std::to_string(price));
    show(_coin, true);
    // Locked means strictly below the unlock level. For an item unlocked at 10, a player at level
    // 9 sees the unlock text in place of the price tag and the box takes no touch; a player at
    // level 10 sees the price.
    const int unlockLevel = StaticDataManager::getInstance()->getItemUnlockLevel(itemId);
    const bool locked =
        UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) < unlockLevel;
    if (locked) {
        setTouchEnabled(false);
        show(_priceTag, false);
        setText(_detail, text("normalPhase.unlockAt.head") + " " + std::to_string(unlockLevel) +
                             " " + text("normalPhase.unlockAt.tail"));
        show(_detailPanel, true);
    } else {
        show(_priceTag, true);
        show(_detailPanel, false);
    }
    show(_newsIcon, advertised);
}

// Takes back the grey and the sold mark of setOthersItemIsSold, so a box used for a new order does
// not look sold. The price tag is left to setOrder, which knows whether the item is locked.
void RoadsideShopItem::initOnSalePage() {
    setDrawnGrey(_boxBackground, false);
    setDrawnGrey(_itemIcon, false);
    setDrawnGrey(_detailPanel, false);
    show(_soldPanel, false);
    for (eng::Node* shown :
         {static_cast<eng::Node*>(_itemIcon), static_cast<eng::Node*>(_numOfItem),
          static_cast<eng::Node*>(_price), static_cast<eng::Node*>(_coin)})
        show(shown, true);
    enterOnSalePage();
}

void RoadsideShopItem::setOthersItemIsSold() {
    setDrawnGrey(_boxBackground, true);
    setDrawnGrey(_itemIcon, true);
    setDrawnGrey(_detailPanel, true);
    setText(_sold, text("normalPhase.sold"));
    show(_soldPanel, true);
    show(_priceTag, false);
}

void RoadsideShopItem::initSoldPage() {
    // A visited box stays on the on-sale page, because the sold mark and the greyed goods are part
    // of it.
    if (shopType() != kOwnShop) {
        enterOnSalePage();
        setOthersItemIsSold();
        return;
    }
    enterSoldPage();
    // The price label keeps the amount from setOrder although its page is now hidden, so it can be
    // copied from there.
    if (_coin && _price) _coin->setString(_price->getString());
}

// Clears the drawing and the item id, not the order, which has to leave the manager first. If a
// sold order were still there, the next update would bring the sold page back.
void RoadsideShopItem::setEmpty() {
    enterEmptyPage();
    setItemId("");
    _itemQty = 0;
    setText(_numOfItem, "0x");
    setText(_price, "0");
    show(_newsIcon, false);
}

void RoadsideShopItem::update(float) {
    if (_soldPage && _soldPage->isVisible()) return;
    const int type = shopType();
    // A visited box that shows its sale already has nothing left to follow.
    if (type != kOwnShop && _soldPanel && _soldPanel->isVisible()) return;
    // A purchase made through buy shows up here as well, since buy itself changes nothing in the
    // drawing.
    if (SaleOrderManager::getInstance()->isOrderSold(type, _boxIndex)) initSoldPage();
}

void RoadsideShopItem::itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    const int market = shopType();
    // In a visited shop the manager is asked instead of the visible page. A sold order ignores the
    // tap, and buy returns by itself when the box holds no order.
    if (market != kOwnShop) {
        if (!SaleOrderManager::getInstance()->isOrderSold(market, _boxIndex)) buy();
        return;
    }
    if (_emptyPage && _emptyPage->isVisible()) {
        callSellPopupMenu();
    } else if (_onSalePage && _onSalePage->isVisible()) {
        callSellEditPopupMenu();
    } else if (_soldPage && _soldPage->isVisible()) {
        completeOrder();
    }
}

void RoadsideShopItem::buy() {
    SaleOrderManager* sales = SaleOrderManager::getInstance();
    const RoadSideShopData* shop = sales->getShop(shopType());
    const SaleOrder* order = shop ? shop->getSaleOrder(_boxIndex) : nullptr;
    if (!order) return;
    StorageDataManager* storage = StorageDataManager::getInstance();
    // Coins are tried before room in the store, so a player short of both is told about the coins.
    // Either refusal returns before buyOrder is reached.
    if (!storage->tryAddCoin(-order->price)) {
        popupAtBox("warning.notEnough.coin");
        return;
    }
    if (!storage->tryAddItemQtyByID(order->item_id, order->quantity)) {
        popupAtBox("warning.notEnoughCapacity");
        return;
    }
    sales->buyOrder(shopType(), _boxIndex, account_user_id);
}

void RoadsideShopItem::popupAtBox(const char* textKey) {
    // Zero relative to the anchor is the anchor point itself, so the message appears there in
    // world coordinates.
    UIAction::popupMessage(text(textKey), convertToWorldSpaceAR(eng::Vec2::ZERO));
}

void RoadsideShopItem::callSellPopupMenu() { SellPopupMenu::tryOpen(this); }

void RoadsideShopItem::callSellEditPopupMenu() { SellEditPopupMenu::tryOpen(this); }

bool RoadsideShopItem::addNewOrder(const std::string& itemId, int qty, int price, bool withAdvert,
                                   bool paidAdvert) {
    // The test that takes the goods comes last, so an order refused for its quantity leaves the
    // stock untouched: with 3 in store, 5 is refused and 3 leaves none. The goods leave the store
    // before the order is put up, so they never count in both places.
    StorageDataManager* storage = StorageDataManager::getInstance();
    // The store's test alone lets more be taken than there is.
    if (qty <= 0 || storage->getItemQtyByID(itemId) < qty ||
        !storage->addItemQtyByID(itemId, -qty)) {
        return false;
    }
    SaleOrderManager::getInstance()->addNewOrder(kOwnShop, _boxIndex, itemId, qty, price,
                                                 withAdvert, paidAdvert);
    setOrder(itemId, qty, price, withAdvert);
    initOnSalePage();
    return true;
}

bool RoadsideShopItem::createAdvOnOrder(bool paid) {
    SaleOrderManager* sales = SaleOrderManager::getInstance();
    // A sold order's advert would show goods that are gone; the server
    // refuses it too.
    const bool sold = sales->isOrderSold(kOwnShop, _boxIndex);
    if (sold) eng::log("Box %d is sold; no advert", _boxIndex);
    // The server refuses a free advert while the last one cools down.
    const bool cooling = !paid && freeAdvertCooldownLeftMs() > 0;
    if (cooling) eng::log("The free advert cools down; box %d gets none", _boxIndex);
    // createAdv runs only when both tests pass, as && stops at the first false. A paid advert
    // skips the cooldown, while a free one is held back even with 1 ms left.
    const bool advertised = !sold && !cooling && sales->createAdv(kOwnShop, _boxIndex, paid);
    if (advertised) {
        if (RoadSideShopData* shop = sales->getShop(kOwnShop)) shop->markSlotLocal(_boxIndex);
    }
    show(_newsIcon, advertised);
    return advertised;
}

bool RoadsideShopItem::dropOrder() {
    SaleOrderManager* sales = SaleOrderManager::getInstance();
    const RoadSideShopData* shop = sales->getShop(kOwnShop);
    const SaleOrder* order = shop ? shop->getSaleOrder(_boxIndex) : nullptr;
    if (!order) return false;
    // Dropping a sold order would give the goods back to the seller while
    // the buyer keeps them.
    if (!order->buyer_user_id.empty()) {
        eng::log("Box %d is sold; it cannot be dropped", _boxIndex);
        return false;
    }
    StorageDataManager* storage = StorageDataManager::getInstance();
    const std::string itemId = order->item_id;
    const int quantity = order->quantity;
    // Both try calls have to succeed before the change calls below. The fee goes in as a negative
    // amount, so the first asks whether it can be paid and the second whether the goods fit back
    // into the store; if either fails, the order stays in its box.
    if (!storage->tryAddPremiumCoin(-_roadsideShopDropItemDiamond) ||
        !storage->tryAddItemQtyByID(itemId, quantity)) {
        return false;
    }
    Utils::changePremiumCoinProcess(-_roadsideShopDropItemDiamond);
    storage->addItemQtyByID(itemId, quantity);
    sales->dropOrder(kOwnShop, _boxIndex);
    setEmpty();
    return true;
}

void RoadsideShopItem::completeOrder() {
    SaleOrderManager* sales = SaleOrderManager::getInstance();
    const RoadSideShopData* shop = sales->getShop(kOwnShop);
    const SaleOrder* order = shop ? shop->getSaleOrder(_boxIndex) : nullptr;
    if (!order || order->buyer_user_id.empty()) return;
    // Copied because the amount is still shown after collectOrder, when the order should no longer
    // be read.
    const int price = order->price;
    // If the coins are refused, the order and its sold page stay, so a later tap can try again.
    if (!StorageDataManager::getInstance()->tryAddCoin(price)) return;
    sales->collectOrder(kOwnShop, _boxIndex);
    UIAction::getCoin("+" + std::to_string(price), 0.8f, 0.0f,
                      convertToWorldSpaceAR(eng::Vec2::ZERO));
    setEmpty();
}
