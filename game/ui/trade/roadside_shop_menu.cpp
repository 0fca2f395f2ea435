/*
 * Builds the roadside shop popup for one market and handles its taps. The layout step finds the
 * fixed widgets and retains three templates; the data step clones those into rows, boxes and a
 * button that sells one more box, then lays the sale orders over the boxes. Boxes are found again
 * by row and by child name, so the rows kept, the boxes per row and the naming of cells must stay
 * in step. The market type decides what is built, so it has to be set before the data step.
 * Leaving the scene releases the templates and clears the widget pointers.
 */
#include "game/ui/trade/roadside_shop_menu.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/seams/tutorial_link.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/button_component.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/resource_ids.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/ui/trade/roadside_shop_item.h"
#include "game/ui/trade/sell_edit_popup_menu.h"
#include "game/ui/trade/sell_popup_menu.h"

namespace {

constexpr int kOwnShop = PlayerRoadSideShopData::PLAYER;

// Column 0 gives "item_1". A node that replaces a placeholder takes over this name, which is how
// boxAt finds it later.
std::string placeholderName(int column) { return "item_" + std::to_string(column + 1); }

// The widget `name` at the root of a template layout, retained; null
// (logged) when the file or the widget is missing.
eng::ui::Widget* loadTemplate(const std::string& path, const char* name) {
    eng::Node* root = eng::ui::LayoutLoader::createNode(path);
    if (root) eng::ui::LayoutLoader::doLayout(root);
    auto* widget = root ? root->getChildByName<eng::ui::Widget*>(name) : nullptr;
    if (!widget) {
        eng::log("%s of %s is null", name, path.c_str());
        return nullptr;
    }
    // This reference keeps the template usable for cloning after its layout root is gone;
    // releaseTemplate gives it back in onExit.
    widget->retain();
    return widget;
}

// Takes the pointer by reference and nulls it, so a second call on the same member does nothing.
void releaseTemplate(eng::ui::Widget*& widget) {
    if (widget) widget->release();
    widget = nullptr;
}

// Null for a null node as well as for one without the component, so callers need a single test.
ProdItemComponent* itemComponentOf(const eng::Node* node) {
    return node ? dynamic_cast<ProdItemComponent*>(node->getComponent(ProdItemComponent::kName))
                : nullptr;
}

void tellTutorial(const char* key) {
    if (tutorialLink().isTutorialExist(key)) Utils::sendMessageToTutorialListener(key, "closemenu");
}

}  // namespace

// Tries the shared popup opening first, then falls back to a menu from create(), centred in the
// window and added to the running scene. Null without a running scene or when the menu can't be
// created.
RoadsideShopMenu* RoadsideShopMenu::tryOpen(int shopType) {
    RoadsideShopMenu* menu = tryOpenPopup<RoadsideShopMenu, RoadsideShopMenuReader>(
        [shopType](RoadsideShopMenu* opened) { opened->setRoadsideShopType(shopType); });
    // When no menu came back but a shop popup is found, a second one is not stacked on it: the
    // caller gets null.
    if (menu || findPopup<RoadsideShopMenu>()) return menu;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    menu = scene ? create() : nullptr;
    if (!menu) return nullptr;
    menu->setRoadsideShopType(shopType);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    menu->setPosition(window.width * 0.5f, window.height * 0.5f);
    scene->addChild(menu, _onClickMenuZOrder, kNodeName);
    return menu;
}

void RoadsideShopMenu::tryClose() { tryClosePopup<RoadsideShopMenu>(); }

// Takes the count before the purchase, so at one below the maximum a last box can still be bought
// and at the maximum none.
bool RoadsideShopMenu::canBuyAnotherBox(int boxCount) { return boxCount < _roadsideShopMaxBoxes; }

void RoadsideShopMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    _background = findNamedChild<eng::Node>(this, "popup_bg", "popup_bg is null");
    _closeButton =
        findNamedChild<eng::ui::Button>(_background, "button_close", "closeBtnPtr is null");
    eng::Node* titleWood =
        findNamedChild<eng::Node>(_background, "title_wood", "titleWood is null");
    _titleText = findNamedChild<eng::ui::Text>(titleWood, "title_text", "titleText is null");
    _prevPageButton = findNamedChild<eng::ui::Button>(
        findNamedChild<eng::Node>(_background, "friend_photo_left", "friendPhotoLeft is null"),
        "friend_photo", "pervPageBtnPtr is null");
    _nextPageButton = findNamedChild<eng::ui::Button>(
        findNamedChild<eng::Node>(_background, "friend_photo_right", "friendPhotoRight is null"),
        "friend_photo", "nextPageBtnPtr is null");
    for (eng::ui::Button* button : {_closeButton, _prevPageButton, _nextPageButton})
        addMenuPressFeedback(button);
    // The component starts with an empty id; fillFarmButton stores the farm's user id in it and
    // changePageBtnOnTouch reads it back on a tap.
    for (eng::ui::Button* button : {_prevPageButton, _nextPageButton}) {
        if (button) button->addComponent(ProdItemComponent::create("", button->getPosition()));
    }
    makeLabel(_titleText);
    if (_background) _background->removeChildByName("roadside_scrollview", true);
    _listView =
        findNamedChild<eng::ui::ListView>(_background, "roadside_listview", "listView is null");
    // The laid-out size is kept because fitListToRows changes the list's own size and needs the
    // original as its upper limit.
    if (_listView) _listSize = _listView->getContentSize();

    _rowTemplate = loadTemplate(menuLayoutPath(kRowLayoutFile), "roadside_shop_item");
    _boxTemplate = loadTemplate(kBoxLayoutPath, "roadsideshop_item");
    _addBoxTemplate = loadTemplate(kAddBoxLayoutPath, "roadsideshop_item");
}

// Fills the popup from the sale data of the current market. The order matters: rows and boxes
// first, then the orders, which look their boxes up in those rows, then the list and the farm
// buttons.
void RoadsideShopMenu::loadDataToNode() {
    _boxesPerRow = _padPhone == "pad" ? kPadBoxesPerRow : kPhoneBoxesPerRow;
    SaleOrderManager* sales = SaleOrderManager::getInstance();
    const int slots = sales->getNumOfSlot(_shopType);
    eng::log("num of slot %d, itemList size %d", slots,
             static_cast<int>(sales->getItems(_shopType).size()));
    const bool offersBox = _shopType == kOwnShop && canBuyAnotherBox(slots);
    // The button for a further box takes one extra cell, right after the last slot.
    const int cells = slots + (offersBox ? 1 : 0);
    // Rounds up: 7 slots plus the button are 8 cells, which at 3 per row make (8 + 3 - 1) / 3 = 3
    // rows.
    const int rowCount = (cells + _boxesPerRow - 1) / _boxesPerRow;

    _rows.clear();
    for (int r = 0; r < rowCount; ++r) {
        eng::ui::Widget* row = newRow();
        if (!row) break;
        for (int column = 0; column < _boxesPerRow; ++column) {
            // Cells count along a row, then on to the next: row 2, column 1 at 3 per row is cell
            // 7, the first one past 7 slots and so the button's.
            const int k = r * _boxesPerRow + column;
            if (k < slots) {
                if (RoadsideShopItem* box = newBox(k)) takePlaceholder(row, column, box);
            } else {
                if (k == slots && offersBox) placeAddBoxButton(row, column);
                // The remaining placeholders of the last row stay in it, so addNewBox can later
                // put the next button on one of them.
                break;
            }
        }
    }
    showOrders();

    if (_listView) {
        std::vector<eng::ui::Widget*> items(_rows.begin(), _rows.end());
        Utils::replaceItemList(_listView, items);
        fitListToRows();
        _listView->setPropagateTouchEvents(false);
    }
    if (_titleText) {
        _titleText->setString(
            LanguageManager::getInstance()->getStringForKey("worldObject.roadSideShop.name"));
    }
    // The farm list is set up only from the own shop, and before the previous and next indices are
    // read below. A visited shop goes on using the list as it stands.
    if (_shopType == kOwnShop) sales->initAvailableShopList();
    fillFarmButton(_prevPageButton, sales->getPrevIndex());
    fillFarmButton(_nextPageButton, sales->getNextIndex());
    eng::log("Cur %d, Prev %d, Next %d", sales->getCurIndex(), sales->getPrevIndex(),
             sales->getNextIndex());
}

// The row joins _rows here but not the list view; the caller adds it there once its cells are
// filled.
eng::ui::Widget* RoadsideShopMenu::newRow() {
    auto* row = _rowTemplate ? _rowTemplate->clone() : nullptr;
    if (row) _rows.pushBack(row);
    return row;
}

// A new box starts on its empty page and stays there unless showOrders finds an order for it. It
// has no parent yet: the caller places it in a row.
RoadsideShopItem* RoadsideShopMenu::newBox(int boxIndex) {
    RoadsideShopItem* box = RoadsideShopItem::create(_boxTemplate);
    if (!box) return nullptr;
    box->setBoxIndex(boxIndex);
    box->setOwnerMenuPtr(this);
    box->enterEmptyPage();
    return box;
}

// Puts the node where the row's layout has its placeholder, with the same position, anchor and
// name. Without a placeholder the node is still added, at its own position.
void RoadsideShopMenu::takePlaceholder(eng::ui::Widget* row, int column, eng::Node* node) {
    eng::Node* placeholder = row->getChildByName(placeholderName(column));
    if (placeholder) {
        node->setPosition(placeholder->getPosition());
        node->setAnchorPoint(placeholder->getAnchorPoint());
        // Removed before the node takes the name, so the row has one child called that and a
        // lookup by name reaches the new node.
        placeholder->removeFromParentAndCleanup(true);
    } else {
        eng::log("%s is null", placeholderName(column).c_str());
    }
    node->setName(placeholderName(column));
    row->addChild(node);
}

void RoadsideShopMenu::placeAddBoxButton(eng::ui::Widget* row, int column) {
    // There is at most one such button, so an earlier one leaves its row before the next is made.
    if (_addBoxButton) {
        _addBoxButton->removeFromParentAndCleanup(true);
        _addBoxButton = nullptr;
    }
    _addBoxButton = _addBoxTemplate ? _addBoxTemplate->clone() : nullptr;
    if (!_addBoxButton) return;
    addHudPressFeedback(_addBoxButton);
    if (auto* picture = _addBoxButton->getChildByName<eng::ui::ImageView*>("box")) {
        // The picture takes no touches of its own; the listener below sits on the whole button.
        picture->setTouchEnabled(false);
        picture->setScale9Enabled(false);
        picture->setGrey(true);
    }
    eng::Node* panel = _addBoxButton->getChildByName("diamond_panel");
    if (auto* price = findNamedChild<eng::ui::Text>(panel, "diamond", "diamond is null")) {
        price->setString(std::to_string(_roadsideShopAddNewBoxDiamond));
    }
    _addBoxButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
        addNewBoxBtnPtrOnTouch(sender, type);
    });
    takePlaceholder(row, column, _addBoxButton);
}

// The reverse of the cell count in loadDataToNode: at 3 per row, index 7 is row 2 and the child
// "item_2". The cell just past the last slot can hold the add-box button under the same naming,
// which showOrders keeps out with its range check.
RoadsideShopItem* RoadsideShopMenu::boxAt(int boxIndex) const {
    // Also guards the division below while the boxes per row are not yet set.
    if (boxIndex < 0 || _boxesPerRow <= 0) return nullptr;
    const size_t row = static_cast<size_t>(boxIndex / _boxesPerRow);
    if (row >= _rows.size()) {
        eng::log("slotRow is null");
        return nullptr;
    }
    return _rows.at(row)->getChildByName<RoadsideShopItem*>(
        placeholderName(boxIndex % _boxesPerRow));
}

// Lays each order on the box at its position; slots without an order are skipped and their boxes
// left as they are.
void RoadsideShopMenu::showOrders() {
    SaleOrderManager* sales = SaleOrderManager::getInstance();
    const int slots = sales->getNumOfSlot(_shopType);
    // Adverts are timed by the server's clock, not the device's.
    const long long now = static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
    for (const auto& slot : sales->getItems(_shopType)) {
        const SaleOrder* order = slot ? slot->order.get() : nullptr;
        if (!order) continue;
        if (order->position < 0 || order->position >= slots) {
            eng::log("Order %s at position %d is outside the market's %d boxes; not shown",
                     order->market_transition_id.c_str(), order->position, slots);
            continue;
        }
        RoadsideShopItem* box = boxAt(order->position);
        if (!box) continue;
        // An end time of 0 means no advert, and one equal to now has already run out.
        const bool advertised =
            order->advertise_end_timestamp != 0 && now < order->advertise_end_timestamp;
        box->setOrder(order->item_id, order->quantity, order->price, advertised);
        // A buyer's id marks the order as sold. setOrder comes first in both cases, so the box
        // knows its goods before either page is set up.
        if (order->buyer_user_id.empty()) {
            box->initOnSalePage();
        } else {
            box->initSoldPage();
        }
    }
}

void RoadsideShopMenu::fitListToRows() {
    // Only the pad layout is fitted, and at least one row is needed because the first row's width
    // stands for them all.
    if (_padPhone != "pad" || !_listView || _rows.size() == 0) return;
    _listView->setGravity(eng::ui::ListView::Gravity::CENTER_VERTICAL);
    // The rows' widths add up, up to the laid-out width. For a list 900 wide with its anchor at 0
    // and two rows of 300, the width becomes 600 and the shift (900 - 600) * 0.5 = 150, so it
    // spans 150 to 750. A third row then shifts it by -150, back to where it began.
    const float rowsWidth = static_cast<float>(_rows.size()) * _rows.at(0)->getContentSize().width;
    const float width = std::min(rowsWidth, _listSize.width);
    // Narrowed about its laid-out middle, so the rows stay centred.
    const float shift =
        (_listView->getContentSize().width - width) * (0.5f - _listView->getAnchorPoint().x);
    _listView->setPositionX(_listView->getPositionX() + shift);
    _listView->setContentSize(eng::Size(width, _listSize.height));
}

// An index outside the list gives no farm, and the button is then hidden and takes no taps, as at
// either end of the list.
void RoadsideShopMenu::fillFarmButton(eng::ui::Button* button, int listIndex) {
    if (!button) return;
    const auto& farms = SaleOrderManager::getInstance()->getSortedList();
    const VisibleShopData* farm =
        listIndex >= 0 && listIndex < static_cast<int>(farms.size()) ? farms[listIndex] : nullptr;
    // A user id from another player becomes a world key only with the id
    // shape; the button of any other leads nowhere.
    const bool leads = farm && isIdShaped(farm->user_id);
    if (farm && !leads) eng::log("Farm id \"%s\" is not an id; no button", farm->user_id.c_str());
    button->setVisible(leads);
    button->setTouchEnabled(leads);
    if (!leads) return;
    // changePageBtnOnTouch visits the farm by this id, so it must match the name and level shown.
    if (ProdItemComponent* item = itemComponentOf(button)) item->setItemID(farm->user_id);
    if (auto* name = button->getChildByName<eng::ui::Text*>("player_name")) {
        name->setString(farm->name);
        Utils::forceSetFontStyle(name);
    }
    eng::Node* star = button->getChildByName("level_star");
    if (auto* level = star ? star->getChildByName<eng::ui::Text*>("player_level") : nullptr) {
        level->setString(std::to_string(farm->level));
    }
}

// The add-box button is not wired here: it is replaced with each purchase and gets its listener in
// placeAddBoxButton.
void RoadsideShopMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtnOnTouch(sender, type);
        });
    }
    for (eng::ui::Button* button : {_prevPageButton, _nextPageButton}) {
        if (!button) continue;
        button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            changePageBtnOnTouch(sender, type);
        });
    }
}

void RoadsideShopMenu::onExit() {
    // The sell popups point at boxes that go with the shop.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
        scene->removeChildByName(SellPopupMenu::kClassName);
        scene->removeChildByName(SellEditPopupMenu::kClassName);
    }
    tellTutorial("visit_otherworld_tutorial");
    tellTutorial("roadsideshop_tutorial");
    // With the rows gone, boxAt finds nothing for a call that comes in late. The templates are
    // released because this menu retained them; the widget pointers below are only cleared.
    _rows.clear();
    releaseTemplate(_rowTemplate);
    releaseTemplate(_boxTemplate);
    releaseTemplate(_addBoxTemplate);
    _background = nullptr;
    _listView = nullptr;
    _closeButton = nullptr;
    _prevPageButton = nullptr;
    _nextPageButton = nullptr;
    _addBoxButton = nullptr;
    _titleText = nullptr;
    LayoutPopup::onExit();
}

void RoadsideShopMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) close();
}

void RoadsideShopMenu::changePageBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // The closing test keeps a second tap from starting another visit while the popup goes away.
    if (!pressFeedback(sender, type) || isClosing()) return;
    const ProdItemComponent* item = itemComponentOf(dynamic_cast<eng::Node*>(sender));
    if (!item || !isIdShaped(item->getItemID())) return;
    SaleOrderManager* sales = SaleOrderManager::getInstance();
    // Direction and user id are both read before close(), because they depend on the button and
    // its component, and onExit clears the button pointers.
    const int next = sender == _prevPageButton ? sales->getPrevIndex() : sales->getNextIndex();
    const std::string userId = item->getItemID();
    // Closed first: the visit's world change removes an open shop itself.
    close();
    Utils::loadOtherWorld(userId);
    sales->setCurIndex(next);
    eng::log("===================================> Remove");
}

void RoadsideShopMenu::addNewBoxBtnPtrOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type) && !isClosing()) addNewBox();
}

// Buys one box for diamonds and updates the open popup in place instead of rebuilding it. The new
// box goes where the button was, and the button moves one cell on, or disappears at the maximum.
void RoadsideShopMenu::addNewBox() {
    SaleOrderManager* sales = SaleOrderManager::getInstance();
    const int before = sales->getNumOfSlot(kOwnShop);
    if (_shopType != kOwnShop || !_addBoxButton || !canBuyAnotherBox(before)) {
        eng::log("No more boxes: %d of %d", before, _roadsideShopMaxBoxes);
        return;
    }
    // The negative amount is a spend. It comes after the other checks and before any change, so a
    // refusal leaves slots and popup as they were.
    if (!StorageDataManager::getInstance()->tryAddPremiumCoin(-_roadsideShopAddNewBoxDiamond))
        return;
    Utils::changePremiumCoinProcess(-_roadsideShopAddNewBoxDiamond);
    sales->addNumOfSlot(kOwnShop, 1);
    // Debug mode skips only the server call; the diamonds and the slot count still change locally.
    if (!_debug) {
        ServerActionManager::getInstance()->insertUpgradeMarketSlot(Utils::generateUUID(),
                                                                    account_user_id);
    }
    const int boxes = before + 1;

    // The new box takes the button's place.
    auto* row = dynamic_cast<eng::ui::Widget*>(_addBoxButton->getParent());
    // Indices start at 0, so the eighth box has index 7, the cell the button held.
    RoadsideShopItem* box = newBox(boxes - 1);
    if (box && row) {
        // Position, anchor and name come from the button, since its cell's placeholder was removed
        // when the button was placed. The name lets boxAt find the new box.
        box->setPosition(_addBoxButton->getPosition());
        box->setAnchorPoint(_addBoxButton->getAnchorPoint());
        box->setName(_addBoxButton->getName());
        row->addChild(box);
    }
    _addBoxButton->removeFromParentAndCleanup(true);
    _addBoxButton = nullptr;
    if (!canBuyAnotherBox(boxes)) return;

    // The box count is also the index of the next free cell. At 3 per row, 8 boxes put the button
    // in column 2 of the same row, while 9 give column 0 and need a new row.
    const int column = boxes % _boxesPerRow;
    const bool needsRow = column == 0;
    if (needsRow) row = newRow();
    if (!row) return;
    placeAddBoxButton(row, column);
    if (auto* button = dynamic_cast<ButtonComponent*>(
            _addBoxButton ? _addBoxButton->getComponent(ButtonComponent::kName) : nullptr)) {
        _addBoxButton->setScale(button->getScaleUp());
    }
    // A new row enters the list only after its button is in place, and the list is then refitted
    // to the added width.
    if (needsRow && _listView) {
        _listView->pushBackCustomItem(row);
        fitListToRows();
        eng::log("set GV");
    }
}

// Plays the collecting of goods from a box: the item flies from the box's product icon, or from
// the box itself when there is no icon, labelled with its quantity, such as "+5".
void RoadsideShopMenu::getItemAction(int boxIndex, const std::string& itemId, int quantity) {
    RoadsideShopItem* box = boxAt(boxIndex);
    if (!box) return;
    eng::Node* icon =
        box->getOnSalePage() ? box->getOnSalePage()->getChildByName("product_icon") : nullptr;
    // The zero vector relative to the anchor gives the node's anchor point in world coordinates,
    // which doesn't depend on where the list has scrolled its rows.
    const eng::Vec2 start =
        (icon ? icon : static_cast<eng::Node*>(box))->convertToWorldSpaceAR(eng::Vec2::ZERO);
    StorageDataManager::getInstance()->pushItemCollecting(itemId);
    UIAction::callGoToStorageMenu(StaticDataManager::getItemStorageType(itemId));
    UIAction::getItem(itemId, "+" + std::to_string(quantity), 0.5f, 0.0f, start);
}
