/*
 * Puts together a sale from the player's stock: a tapped cell calls selectItem(), which proposes a
 * quantity and price, the plus and minus buttons adjust them, and the result goes to the box that
 * opened the popup. The item id, quantity and price are shared by all these steps, and each change
 * passes through changeNumOfItem() or changePrice(), which keep the bounds and grey the buttons
 * that have reached one. Loading a page drops the choice, and a sale that the box refuses leaves
 * the popup open.
 */
#include "game/ui/trade/sell_popup_menu.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/item_data.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/resource_ids.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/object_menu.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/farm/storage_item.h"
#include "game/ui/farm/storage_listing.h"
#include "game/ui/trade/roadside_shop_item.h"
#include "game/ui/trade/sell_popup_item.h"
#include "shared/sale_rules/sale_limits.h"

namespace {

std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

int itemPrice(const std::string& itemId) {
    return static_cast<int>(StaticDataManager::getInstance()->getItemPrice(itemId));
}

void setText(eng::ui::Text* label, const std::string& value) {
    if (label) label->setString(value);
}

void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

SellPopupMenu* SellPopupMenu::create() { return eng::createAutoreleased<SellPopupMenu>(); }

SellPopupMenu* SellPopupMenu::tryOpen(RoadsideShopItem* box) {
    return tryOpenPopup<SellPopupMenu, SellPopupMenuReader>(
        [box](SellPopupMenu* popup) {
            popup->setOwner(box);
            // The type picks the storage that showTabs(), fillRows() and stock() read; the silo is
            // the one set here.
            popup->setType(ItemData::SILO);
        },
        false, _onClickMenuZOrder + 10);
}

void SellPopupMenu::tryClose() { tryClosePopup<SellPopupMenu>(); }

// Looks only in the storage of the current page, so a chosen id must not outlive a page change;
// loadDataToNode() clears it.
int SellPopupMenu::stock() const {
    return StorageDataManager::getInstance()->getItemQtyByID(_type, _itemId);
}

int SellPopupMenu::unitPrice() const {
    return static_cast<int>(salerules::proposedUnitPrice(itemPrice(_itemId)));
}

// Depends on the quantity as well as the item, so the price has to be clamped again once the
// quantity has changed.
int SellPopupMenu::priceCeiling() const {
    return static_cast<int>(salerules::priceCeiling(itemPrice(_itemId), _quantity));
}

void SellPopupMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    eng::Node* background = findNamedChild<eng::Node>(this, "popup_bg", "popup_bg is null");
    _barnOff =
        findNamedChild<eng::ui::Widget>(background, "button_barn_off", "barnOffBtnPtr is null");
    _barnOn = findNamedChild<eng::ui::Widget>(background, "button_barn_on", "barnOnBtnPtr is null");
    _siloOff =
        findNamedChild<eng::ui::Widget>(background, "button_silo_off", "siloOffBtnPtr is null");
    _siloOn = findNamedChild<eng::ui::Widget>(background, "button_silo_on", "siloOnBtnPtr is null");
    eng::Node* order = findNamedChild<eng::Node>(background, "order_popup", "order_popup is null");
    _list = findNamedChild<eng::ui::ListView>(order, "storage_listview", "itemList is null");
    // The list view is the one that gets filled, so a scroll view is taken out if the layout has
    // one; a layout without it needs nothing.
    if (eng::Node* scroll = order ? order->getChildByName("storage_scrollview") : nullptr)
        scroll->removeFromParentAndCleanup(true);
    _closeButton = findNamedChild<eng::ui::Widget>(order, "button_close", "closeBtnPtr is null");
    _offer = AdvertOffer::find(order);
    _saleButton = findNamedChild<eng::ui::Widget>(order, "button_on_sale", "onSaleBtnPtr is null");
    auto* saleText =
        findNamedChild<eng::ui::Text>(_saleButton, "on_sale_text", "onSaleText is null");
    makeLabel(saleText);
    setText(saleText, text("normalPhase.confirm"));
    eng::Node* title = findNamedChild<eng::Node>(order, "title_wood", "titleWood is null");
    _titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    makeLabel(_titleText);
    eng::Node* bar = findNamedChild<eng::Node>(title, "storage_bar", "storageBar is null");
    _bar = findNamedChild<eng::ui::Widget>(bar, "bar", "bar is null");
    // Taken before the bar is first filled, so that later fills are measured against the laid-out
    // size and not against a bar already resized.
    if (_bar) _barFullSize = _bar->getContentSize();
    _fillText = findNamedChild<eng::ui::Text>(bar, "storage_text", "storageText is null");
    makeLabel(_fillText);
    eng::Node* detail = findNamedChild<eng::Node>(order, "task_detail", "taskDetail is null");
    auto* adjustText =
        findNamedChild<eng::ui::Text>(detail, "adjust_price_text", "adjustPriceText is null");
    makeLabel(adjustText);
    setText(adjustText, text("normalPhase.adjustPrice"));
    _quantityText =
        findNamedChild<eng::ui::Text>(detail, "numofitem_text", "numOfItemText is null");
    makeLabel(_quantityText);
    _itemIcon = findNamedChild<eng::ui::ImageView>(detail, "item_icon", "itemIcon is null");
    _priceText = findNamedChild<eng::ui::Text>(detail, "coin_text", "coinText is null");
    makeLabel(_priceText);
    _minusQuantity =
        findNamedChild<eng::ui::Widget>(detail, "button_minus_num", "minusNumBtnPtr is null");
    _plusQuantity =
        findNamedChild<eng::ui::Widget>(detail, "button_add_num", "addNumBtnPtr is null");
    _minusPrice =
        findNamedChild<eng::ui::Widget>(detail, "button_minus_price", "minusPriceBtnPtr is null");
    _plusPrice =
        findNamedChild<eng::ui::Widget>(detail, "button_add_price", "addPriceBtnPtr is null");
    for (eng::ui::Widget* button : {_closeButton, _saleButton, _barnOff, _barnOn, _siloOff, _siloOn,
                                    _minusQuantity, _plusQuantity, _minusPrice, _plusPrice})
        addMenuPressFeedback(button);
    _offer.initTexts();
    _advertOn = false;
    showTabs();
}

// Each tab is a pair of widgets of which one shows. On the barn page these are the barn's "on" and
// the silo's "off" widget, on any other page the opposite two.
void SellPopupMenu::showTabs() {
    const bool barn = _type == ItemData::BARN;
    show(_barnOn, barn);
    show(_siloOff, barn);
    show(_barnOff, !barn);
    show(_siloOn, !barn);
}

void SellPopupMenu::loadDataToNode() {
    StorageDataManager* storage = StorageDataManager::getInstance();
    // Has to be set before fillRows(), which shows the fill against it.
    _capacity =
        _type == ItemData::BARN ? storage->getBarnInfoCapacity() : storage->getSiloInfoCapacity();
    fillRows();
    setText(_titleText, text(_type == ItemData::BARN ? "worldObject.storage-01.name"
                                                     : "worldObject.storage-02.name"));
    clearSelection();
    changeAdvPanel();
    // The switch is drawn off when no cool-down runs, and the flag has to follow; otherwise a sale
    // would carry an advert that the switch shows as off.
    _advertOn = false;
}

void SellPopupMenu::fillRows() {
    const std::vector<ItemData*> records =
        StorageDataManager::getInstance()->getSortedList(_type, true);
    // An empty storage is only logged: the steps below still run, so the previous page's rows are
    // replaced and the fill is shown anew.
    if (records.empty()) eng::log("null list");
    eng::ui::Widget* rowTemplate = loadTemplateWidget(menuLayoutPath(kRowFile), "storage_item");
    if (!rowTemplate) eng::log("storage_item is null");
    eng::ui::Widget* cellTemplate =
        loadTemplateWidget(StorageItem::kTemplateFile, StorageItem::kTemplateName);
    if (!cellTemplate) eng::log("item_panel is null");
    // The row template is passed on only if the cell template loaded too, since rows without cells
    // would be of no use.
    const StorageRows built =
        buildStorageRows(cellTemplate ? rowTemplate : nullptr, records, kCellsPerRow,
                         [this, cellTemplate](const ItemData& record) {
                             SellPopupItem* cell = SellPopupItem::create(
                                 cellTemplate, record.item_id, record.quantity);
                             // The tap handler looks for its popup through this pointer; without
                             // it a tap would choose nothing.
                             if (cell) cell->setOwnerMenuPtr(this);
                             return static_cast<eng::ui::Widget*>(cell);
                         });
    // The old rows go first, so _rows holds just those of the page shown.
    _rows.clear();
    for (eng::ui::Widget* row : built.rows) _rows.pushBack(row);
    if (_list) {
        Utils::replaceItemList(_list, built.rows);
        // Keeps touches on the list from being passed on to the widgets above it in the tree.
        _list->setPropagateTouchEvents(false);
    }
    showStorageFill(_fillText, _bar, _barFullSize, built.total, _capacity);
}

// With the id empty, changeNumOfItem() and changePrice() return at once, and the same goods can be
// chosen again, which selectItem() would otherwise ignore as a repeat.
void SellPopupMenu::clearSelection() {
    _itemId.clear();
    _quantity = 0;
    _price = 0;
    setText(_quantityText, "0x");
    show(_itemIcon, false);
    setText(_priceText, "0");
    for (eng::ui::Widget* button :
         {_minusQuantity, _plusQuantity, _minusPrice, _plusPrice, _saleButton})
        setUsable(button, false);
}

void SellPopupMenu::changeAdvPanel() { _offer.showCooldownOrSwitch(); }

void SellPopupMenu::selectItem(const std::string& itemId) {
    // A second tap on the chosen goods is ignored, so it does not reset a quantity and price the
    // player has already adjusted.
    if (itemId.empty() || itemId == _itemId) return;
    // Set first, because stock(), unitPrice() and priceCeiling() all read it.
    _itemId = itemId;
    _quantity = static_cast<int>(salerules::proposedQuantity(stock()));
    setText(_quantityText, std::to_string(_quantity) + "x");
    if (_itemIcon) {
        _itemIcon->loadTexture(picturePathForId(ObjectMenu::kIconFolder, itemId));
        _itemIcon->setVisible(true);
    }
    // A unit price of 12 and a quantity of 5 propose 60; goods with a unit price of 0 still start
    // at 1.
    _price = std::max(1, unitPrice() * _quantity);
    setText(_priceText, std::to_string(_price));
    // A change of 0 is used for its side effects: it brings the value within its bounds and sets
    // the plus and minus buttons. The quantity goes first because the price ceiling depends on it.
    changeNumOfItem(0);
    changePrice(0);
    setUsable(_saleButton, true);
}

void SellPopupMenu::changeNumOfItem(int delta) {
    if (_itemId.empty()) return;
    // Both buttons are made usable first and greyed again below at a bound, so one that was grey
    // comes back once the quantity moves away from its end.
    setUsable(_minusQuantity, true);
    setUsable(_plusQuantity, true);
    const int most = std::min(stock(), static_cast<int>(salerules::kMostGoodsPerSale));
    const int wanted = _quantity + delta;
    // At a bound the quantity stays and so does the price.
    const int quantity = std::max(1, std::min(wanted, most));
    // With a stock of 3 and a limit no lower than that, a plus tap at 3 wants 4 but gets 3, so the
    // step counts as clamped. At 2 it wants and gets 3, and the price moves too.
    const bool clamped = quantity != wanted;
    _quantity = quantity;
    setText(_quantityText, std::to_string(_quantity) + "x");
    // The new quantity is already stored, so changePrice() applies the ceiling that belongs to it.
    // The price moves by a step and is not recomputed, which keeps the player's own adjustment: at
    // a unit price of 12, a price of 65 for 5 becomes 77 for 6 if the ceiling allows it.
    if (!clamped) changePrice(delta * unitPrice());
    if (_quantity <= 1) setUsable(_minusQuantity, false);
    if (_quantity >= most) setUsable(_plusQuantity, false);
}

// The sum is raised to at least 1 and then cut to the ceiling. With a ceiling of 100, a price of
// 98 raised by 5 becomes 100 and the plus button goes grey; a price of 1 lowered by 1 stays at 1
// and the minus button goes grey.
void SellPopupMenu::changePrice(int delta) {
    if (_itemId.empty()) return;
    setUsable(_minusPrice, true);
    setUsable(_plusPrice, true);
    const int ceiling = priceCeiling();
    _price = std::min(std::max(1, _price + delta), ceiling);
    setText(_priceText, std::to_string(_price));
    if (_price <= 1) setUsable(_minusPrice, false);
    if (_price >= ceiling) setUsable(_plusPrice, false);
}

void SellPopupMenu::changePage(int type) {
    // Returning here keeps the current choice, which the reload below would clear.
    if (type == _type) return;
    _type = type;
    // loadDataToNode() does not touch the tabs, so they are switched here.
    showTabs();
    loadDataToNode();
}

bool SellPopupMenu::addNewOrder(bool paidAdvert) {
    if (!hasChoice() || !_owner) return false;
    // A paid advert counts as an advert whatever the switch says: switch off and paid gives true
    // and true, switch on and unpaid gives true and false, and a plain sale gives false twice.
    return _owner->addNewOrder(_itemId, _quantity, _price, _advertOn || paidAdvert, paidAdvert);
}

// Too few diamonds stop this before the box is asked, so no order goes up with an unpaid advert.
// If the box refuses, the diamonds stay, as the spend comes after it.
bool SellPopupMenu::postWithPaidAdvert() {
    if (!hasChoice() || !_owner || !canPayAdvert()) return false;
    if (!addNewOrder(true)) return false;
    advColddownInstantFinish();
    return true;
}

void SellPopupMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    listenTouches(_closeButton, this, &SellPopupMenu::closeBtnOnTouch);
    listenTouches(_saleButton, this, &SellPopupMenu::onSaleBtnOnTouch);
    listenTouches(_offer.switchImage, this, &SellPopupMenu::advBtnOnTouch);
    listenTouches(_offer.paidButton, this, &SellPopupMenu::advColddownBtnOnTouch);
    // The four tab widgets share one handler, which tells them apart by the sender.
    for (eng::ui::Widget* tab : {_barnOff, _barnOn, _siloOff, _siloOn})
        listenTouches(tab, this, &SellPopupMenu::changePageBtnOnTouch);
    listenTouches(_minusQuantity, this, &SellPopupMenu::adjNumBtnOnTouch);
    listenTouches(_plusQuantity, this, &SellPopupMenu::adjNumBtnOnTouch);
    listenTouches(_minusPrice, this, &SellPopupMenu::adjPriceBtnOnTouch);
    listenTouches(_plusPrice, this, &SellPopupMenu::adjPriceBtnOnTouch);
}

// The kept rows and the plain pointers into the layout are dropped before the base class exits.
void SellPopupMenu::onExit() {
    _rows.clear();
    _list = nullptr;
    _closeButton = nullptr;
    _offer = AdvertOffer();
    _saleButton = nullptr;
    _barnOff = _barnOn = _siloOff = _siloOn = nullptr;
    _titleText = nullptr;
    _bar = nullptr;
    _fillText = nullptr;
    _quantityText = nullptr;
    _itemIcon = nullptr;
    _minusQuantity = _plusQuantity = _minusPrice = _plusPrice = nullptr;
    _priceText = nullptr;
    LayoutPopup::onExit();
}

void SellPopupMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) close();
}

void SellPopupMenu::onSaleBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // The false only says that no diamonds are paid; a free advert still goes along when the
    // switch is on.
    if (pressFeedback(sender, type) && addNewOrder(false)) close();
}

void SellPopupMenu::advBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // Nothing is sent yet: addNewOrder() reads the flag when the sale is confirmed.
    _advertOn = !_advertOn;
    _offer.showSwitch(_advertOn);
}

void SellPopupMenu::advColddownBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    diamondSpendTap(sender, type, [this] {
        if (postWithPaidAdvert()) close();
    });
}

void SellPopupMenu::changePageBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // Both widgets of a pair name the same page, so a tap on the page already shown ends in
    // changePage() without a reload.
    changePage(sender == _barnOff || sender == _barnOn ? ItemData::BARN : ItemData::SILO);
}

void SellPopupMenu::adjNumBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // Any sender other than the plus button counts as minus, so only the two quantity buttons may
    // be bound to this handler.
    if (pressFeedback(sender, type)) changeNumOfItem(sender == _plusQuantity ? 1 : -1);
}

void SellPopupMenu::adjPriceBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // A tap moves the total price by 1, whereas a quantity tap moves it by a whole unit price.
    if (pressFeedback(sender, type)) changePrice(sender == _plusPrice ? 1 : -1);
}
