/*
 * Runs the storage popup for the barn or the silo, with a page of stock and a page for the next
 * capacity step. The type must be set before loadDataToNode, which reads the capacity, fills the
 * rows and derives the next capacity and the parts it takes. initFromRootNode has to come before
 * that, because it collects the widgets and part panels that loading fills and addTouchEvent
 * listens to. Buying parts and upgrading change the local stores first, then queue a server action
 * unless _debug is set.
 */
#include "game/ui/farm/storage_menu.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/item_data.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/double_tap_component.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/resource_ids.h"
#include "game/services/track_event_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/object_menu.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/ui/farm/product_detail_menu.h"
#include "game/ui/farm/storage_item.h"
#include "game/ui/farm/storage_listing.h"
#include "shared/storage_rules/storage_steps.h"

namespace {

std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

int playerLevel() { return UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER); }

// Parts are counted in the barn even when the menu shows the silo.
int barnQuantity(const std::string& partId) {
    return StorageDataManager::getInstance()->getBarnItemQtyByID(partId);
}

void addPartComponent(eng::Node* node, const std::string& partId) {
    if (!node) return;
    if (ProdItemComponent* item = ProdItemComponent::create(partId, node->getPosition()))
        node->addComponent(item);
}

}  // namespace

StorageMenu* StorageMenu::create() { return eng::createAutoreleased<StorageMenu>(); }

// Worked out from the current _capacity, so once upgradeStorage has raised that, the answer is the
// step after.
int StorageMenu::getNextLevelCapcity() const { return storage_rules::nextCapacity(_capacity); }

int StorageMenu::findExpectedItemReqNum(int nextCapacity) {
    return storage_rules::partsRequired(nextCapacity);
}

// Any type other than BARN gets the silo's letter. k runs from 1, as in the panel names.
std::string StorageMenu::partIdOf(int k) const {
    return storage_rules::partId(_type == ItemData::BARN ? "a" : "b", k);
}

// buildStorageRows looks for "item_1" up to this number in the row template, so the layout needs
// as many placeholders: two on a pad, three otherwise.
int StorageMenu::cellsPerRow() const { return _padPhone == "pad" ? 2 : 3; }

void StorageMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    eng::Node* background = findNamedChild<eng::Node>(this, "popup_bg", "popup_bg is null");
    eng::Node* inside =
        findNamedChild<eng::Node>(background, "storage_inside", "storage_inside is null");
    _list = findNamedChild<eng::ui::ListView>(inside, "storage_listview", "itemList is null");
    // Looked up without an error text, so a layout that lacks this node passes quietly.
    if (eng::Node* scroll = inside ? inside->getChildByName("storage_scrollview") : nullptr)
        scroll->removeFromParent();
    _upgradePage =
        findNamedChild<eng::ui::Widget>(inside, "increase_storage", "increaseStorage is null");
    // Hidden at the start, so that the first changePage goes from the list to the upgrade page.
    if (_upgradePage) _upgradePage->setVisible(false);
    _subjectText = findNamedChild<eng::ui::Text>(_upgradePage, "subject", "subjectText is null");
    makeLabel(_subjectText);
    _upgradeButton =
        findNamedChild<eng::ui::Button>(_upgradePage, "button_done", "upgradeBtnPtr is null");
    addMenuPressFeedback(_upgradeButton);
    // Emptied first so that a repeated call does not leave more than kPartKinds panels.
    _parts.clear();
    for (int k = 1; k <= kPartKinds; ++k) {
        PartPanel part;
        const std::string name = "item" + std::to_string(k) + "_panel";
        part.panel = findNamedChild<eng::ui::Widget>(_upgradePage, name.c_str(),
                                                     (name + " is null").c_str());
        part.icon = findNamedChild<eng::ui::ImageView>(part.panel, "item_icon", "itemIcon is null");
        part.qtyText = findNamedChild<eng::ui::Text>(part.panel, "qty_text", "qtyText is null");
        part.diamondHolder =
            findNamedChild<eng::Node>(part.panel, "button_diamond", "buttonDiamond is null");
        part.addButton =
            findNamedChild<eng::ui::Button>(part.diamondHolder, "button_add", "buttonAdd is null");
        eng::Node* price =
            findNamedChild<eng::Node>(part.diamondHolder, "diamond_panel", "diamondPanel is null");
        part.diamondText = findNamedChild<eng::ui::Text>(price, "diamond", "diamondText is null");
        // Added even when some of its widgets were not found, which keeps panel k at index k - 1;
        // later code tests the single pointers instead.
        _parts.push_back(part);
    }
    _closeButton =
        findNamedChild<eng::ui::Button>(background, "button_close", "closeBtnPtr is null");
    addMenuPressFeedback(_closeButton);
    _pageButton = findNamedChild<eng::ui::Button>(background, "button_change_page",
                                                  "changePageBtnPtr is null");
    addMenuPressFeedback(_pageButton);
    _pageButtonText =
        findNamedChild<eng::ui::Text>(_pageButton, "change_page_text", "changePageText is null");
    makeLabel(_pageButtonText);
    if (_pageButtonText) _pageButtonText->setString(text("normalPhase.storageInButton"));
    eng::Node* title = findNamedChild<eng::Node>(background, "title_wood", "titleWood is null");
    _titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    makeLabel(_titleText);
    eng::Node* bar = findNamedChild<eng::Node>(title, "storage_bar", "storageBar is null");
    _bar = findNamedChild<eng::ui::Widget>(bar, "bar", "bar is null");
    // The full size has to be read before showStorageFill first narrows the bar. Measured later,
    // the shares would multiply: a store at 0.4 would show 0.16 on the second fill.
    if (_bar) _barFullSize = _bar->getContentSize();
    _fillText = findNamedChild<eng::ui::Text>(bar, "storage_text", "storageText is null");
    if (_fillText) _fillText->setTouchEnabled(false);
}

// The order matters: fillRows shows _capacity, the required number comes from _nextCapacity, and
// fillPartPanels compares the stock with _required.
void StorageMenu::loadDataToNode() {
    StorageDataManager* storage = StorageDataManager::getInstance();
    _capacity =
        _type == ItemData::BARN ? storage->getBarnInfoCapacity() : storage->getSiloInfoCapacity();
    fillRows();
    _nextCapacity = getNextLevelCapcity();
    _required = findExpectedItemReqNum(_nextCapacity);
    if (_subjectText) {
        _subjectText->setString(text("normalPhase.increaseStorage.head") + " " +
                                std::to_string(_nextCapacity));
    }
    fillPartPanels();
    if (_titleText) {
        _titleText->setString(text(_type == ItemData::BARN ? "worldObject.storage-01.name"
                                                           : "worldObject.storage-02.name"));
    }
}

void StorageMenu::fillRows() {
    const std::vector<ItemData*> records =
        StorageDataManager::getInstance()->getSortedList(_type, false);
    // An empty store is only logged; the fill text and the bar are still set, with a total of 0.
    if (records.empty()) eng::log("null list");
    eng::ui::Widget* rowTemplate = loadTemplateWidget(menuLayoutPath(kRowFile), "storage_item");
    if (!rowTemplate) eng::log("storage_item is null");
    eng::ui::Widget* cellTemplate =
        loadTemplateWidget(StorageItem::kTemplateFile, StorageItem::kTemplateName);
    if (!cellTemplate) eng::log("item_panel is null");
    // If either template failed to load, null goes in as the row template. buildStorageRows then
    // returns no rows and a total of 0, and makeCell is never called with a null cell template.
    const StorageRows built = buildStorageRows(
        rowTemplate && cellTemplate ? rowTemplate : nullptr, records,
        static_cast<size_t>(cellsPerRow()), [this, cellTemplate](const ItemData& record) {
            StorageItem* cell = StorageItem::create(cellTemplate, record.item_id, record.quantity);
            if (cell) cell->setOwnerMenuPtr(this);
            return static_cast<eng::ui::Widget*>(cell);
        });
    // Replaced as a whole, so getRows matches the rows of the latest fill even when there is no
    // list view.
    _rows.clear();
    for (eng::ui::Widget* row : built.rows) _rows.pushBack(row);
    if (_list) {
        Utils::replaceItemList(_list, built.rows);
        _list->setPropagateTouchEvents(false);
    }
    showStorageFill(_fillText, _bar, _barFullSize, built.total, _capacity);
}

// Sets each panel from the barn's stock and _required. A panel that is short shows its diamond
// holder with the price of the gap; the upgrade button appears only when no part is short.
void StorageMenu::fillPartPanels() {
    const StaticDataManager* prices = StaticDataManager::getInstance();
    for (int k = 1; k <= static_cast<int>(_parts.size()); ++k) {
        PartPanel& part = _parts[static_cast<size_t>(k - 1)];
        const std::string partId = partIdOf(k);
        if (part.icon) {
            part.icon->loadTexture(picturePathForId(ObjectMenu::kIconFolder, partId));
            addMenuPressFeedback(part.icon);
            addPartComponent(part.icon, partId);
        }
        const int have = barnQuantity(partId);
        if (part.qtyText)
            part.qtyText->setString(std::to_string(have) + "/" + std::to_string(_required));
        if (!part.diamondHolder) continue;
        // Added only when absent, so filling the panels again does not give the holder a second
        // one.
        if (!part.diamondHolder->getComponent(DoubleTapComponent::kName))
            part.diamondHolder->addComponent(
                DoubleTapComponent::create(part.diamondHolder->getScale()));
        part.diamondHolder->setVisible(have < _required);
        if (part.addButton) {
            addMenuPressFeedback(part.addButton);
            addPartComponent(part.addButton, partId);
        }
        if (part.diamondText) {
            // The price covers the missing parts alone: with 3 required and 1 held it is twice the
            // part's premium. A surplus counts as 0 missing instead of giving a negative price,
            // and the widening comes before the product so that it cannot overflow int.
            const long long price =
                static_cast<long long>(prices->getInstantBuyItemPremium(partId)) *
                std::max(0, _required - have);
            part.diamondText->setString(std::to_string(price));
        }
    }
    if (_upgradeButton) _upgradeButton->setVisible(checkResourceEnough());
}

// Compares with the _required that loadDataToNode stored, so before loading it would test against
// the field's initial value.
bool StorageMenu::checkResourceEnough() const {
    for (int k = 1; k <= kPartKinds; ++k) {
        if (barnQuantity(partIdOf(k)) < _required) return false;
    }
    return true;
}

// Listens to the panels present in _parts at this moment, so initFromRootNode must have filled
// them.
void StorageMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    listenTouches(_closeButton, this, &StorageMenu::closeBtnOnTouch);
    listenTouches(_pageButton, this, &StorageMenu::changePageBtnOnTouch);
    listenTouches(_upgradeButton, this, &StorageMenu::upgradeBtnOnTouch);
    for (const PartPanel& part : _parts) {
        listenTouches(part.icon, this, &StorageMenu::incrStorageItemOnTouch);
        listenTouches(part.addButton, this, &StorageMenu::incrStorageInstantBuyOnTouch);
    }
}

// The detail popup is a child of the running scene, not of this menu, so it would stay on screen
// unless removed here by name. The widget pointers are then cleared before the base class leaves,
// so that later calls meet null instead of a stale node.
void StorageMenu::onExit() {
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
        scene->removeChildByName(ProductDetailMenu::kNodeName);
    _rows.clear();
    _parts.clear();
    _list = nullptr;
    _upgradePage = nullptr;
    _closeButton = nullptr;
    _pageButton = nullptr;
    _pageButtonText = nullptr;
    _titleText = nullptr;
    _bar = nullptr;
    _fillText = nullptr;
    _subjectText = nullptr;
    _upgradeButton = nullptr;
    LayoutPopup::onExit();
}

void StorageMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) close();
}

void StorageMenu::changePageBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) changePage();
}

// The list's visibility is the only record of which page is open. From the list, listShown is
// true: the list hides, the upgrade page shows and the button reads "back"; the next press
// reverses all three. Without a list it stays false, so the upgrade page remains hidden.
void StorageMenu::changePage() {
    const bool listShown = _list && _list->isVisible();
    if (_list) _list->setVisible(!listShown);
    if (_upgradePage) _upgradePage->setVisible(listShown);
    if (_pageButtonText)
        _pageButtonText->setString(
            text(listShown ? "normalPhase.back" : "normalPhase.storageInButton"));
}

void StorageMenu::upgradeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // The result is not needed: a refused upgrade leaves the popup open as it was.
    if (pressFeedback(sender, type)) upgradeStorage();
}

void StorageMenu::incrStorageItemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // A part's icon gives press feedback and starts no action.
    pressFeedback(sender, type);
}

// Gives the panel number counted from 1, so the second panel's add button yields 2, and 0 for a
// sender that is none of them. The null test keeps a missing button from matching a null sender.
int StorageMenu::panelOfSender(eng::Ref* sender) const {
    for (size_t i = 0; i < _parts.size(); ++i) {
        if (_parts[i].addButton && _parts[i].addButton == sender) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Below kInstantBuyLevel a completed press only shows the unlock message: a player at level 4 gets
// it, one at level 5 goes on to the purchase. A nonzero k also guarantees that part.addButton is
// not null further down.
void StorageMenu::incrStorageInstantBuyOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    const int k = panelOfSender(sender);
    if (k == 0) return;
    const PartPanel& part = _parts[static_cast<size_t>(k - 1)];
    if (playerLevel() < kInstantBuyLevel) {
        if (!pressFeedback(sender, type)) return;
        // The button's position is relative to its parent, so the parent converts it to the world
        // point the message is given.
        const eng::Vec2 at =
            part.addButton->getParent()
                ? part.addButton->getParent()->convertToWorldSpace(part.addButton->getPosition())
                : part.addButton->getPosition();
        UIAction::popupMessage(text("normalPhase.unlockAt.head") + " " +
                                   std::to_string(kInstantBuyLevel) + " " +
                                   text("normalPhase.unlockAt.tail"),
                               at);
        return;
    }
    // The purchase is left to the callback, which runs when diamondSpendTap decides. It captures
    // the panel number and not the reference to the panel, as _parts may have been cleared by
    // then. The holder passed along is the node that fillPartPanels gave the DoubleTapComponent.
    diamondSpendTap(
        sender, type, [this, k] { buyMissingParts(k); }, part.diamondHolder);
}

// The gap is counted afresh from the barn instead of taken from the label, so a second call after
// a successful purchase finds nothing missing and spends nothing. With 3 needed and 1 held, 2
// parts are bought.
void StorageMenu::buyMissingParts(int k) {
    if (isClosing()) return;
    PartPanel& part = _parts[static_cast<size_t>(k - 1)];
    const std::string partId = partIdOf(k);
    const int need = findExpectedItemReqNum(getNextLevelCapcity());
    const int missing = need - barnQuantity(partId);
    if (missing <= 0) return;
    const long long dear =
        static_cast<long long>(StaticDataManager::getInstance()->getInstantBuyItemPremium(partId)) *
        missing;
    StorageDataManager* storage = StorageDataManager::getInstance();
    // The price is compared as long long before it is narrowed, so a product too large for int is
    // not cut down to an affordable one. The coins must be taken before any part is added: when
    // tryAddPremiumCoin refuses, the stock stays as it is.
    if (dear > storage->getPremiumCoin() || !storage->tryAddPremiumCoin(-static_cast<int>(dear)))
        return;
    const int price = static_cast<int>(dear);
    Utils::changePremiumCoinProcess(-price);
    storage->addBarnItemQtyByID(partId, missing);
    if (!_debug) {
        ServerActionManager::getInstance()->insertInstantBuyAction(Utils::generateUUID(), partId,
                                                                   missing);
    }
    // Only the widgets that the purchase affects are updated. Calling fillPartPanels again would
    // create further item components on the icons and buttons. The stock was topped up to exactly
    // need, hence the same number on both sides.
    if (part.qtyText) part.qtyText->setString(std::to_string(need) + "/" + std::to_string(need));
    if (part.diamondHolder) part.diamondHolder->setVisible(false);
    if (_upgradeButton) _upgradeButton->setVisible(checkResourceEnough());
}

// All kinds are checked before the first is taken, so a shortage of one never costs the others.
// The amounts and the new capacity are those loadDataToNode stored, the same ones the page shows.
bool StorageMenu::upgradeStorage() {
    if (isClosing() || !checkResourceEnough()) return false;
    StorageDataManager* storage = StorageDataManager::getInstance();
    for (int k = 1; k <= kPartKinds; ++k) storage->addItemQtyByID(partIdOf(k), -_required);
    // Set before the tracking calls below, which therefore report the new capacity and not the old
    // one.
    _capacity = _nextCapacity;
    const bool barn = _type == ItemData::BARN;
    if (barn) {
        storage->setBarnInfoCapacity(_capacity);
    } else {
        storage->setSiloInfoCapacity(_capacity);
    }
    if (!_debug) {
        ServerActionManager::getInstance()->insertUpgradeStorageAction(barn ? "storage-a"
                                                                            : "storage-b");
        if (barn) {
            TrackEventManager::getInstance()->trackBarnUpgradeEvent(_capacity);
        } else {
            TrackEventManager::getInstance()->trackSiloUpgradeEvent(_capacity);
        }
    }
    // The effects are attached to the building and not to this popup, which closes right after.
    // They are skipped when no owner was set or it is not running in a scene.
    if (_owner && _owner->isRunning()) showUpgradeOn(_owner);
    close();
    return true;
}

void StorageMenu::showUpgradeOn(eng::Node* building) const {
    // One call for each kind of part, with the count just spent; the fourth argument steps through
    // 0.3, 0.6 and 0.9.
    for (int k = 1; k <= kPartKinds; ++k)
        UIAction::dropItem(partIdOf(k), _required, 1.0f, 0.3f * static_cast<float>(k), building);
    // Placed halfway across the building and 20 units up: a content width of 200 gives (100, 20).
    UIAction::getItemLightingEffect(building,
                                    eng::Vec2(building->getContentSize().width * 0.5f, 20.0f));
}
