/*
 * Runs the truck order board: a fixed set of slots, each showing an active order or a trashed one,
 * and a detail panel for the selected slot. The order data stays in TruckOrderManager; a handler
 * changes it there first and then calls setTaskUI for the slot and setTaskDetailUI for the panel,
 * which read the mission again. _selectedSlot links the two, as the go, trash and refill buttons
 * act on it. initFromRootNode must run before loadDataToNode, since slot items are built from its
 * templates and placed at the positions it recorded. onExit drops all of this again.
 */
#include "game/ui/trade/truck_order_menu.h"

#include <string>

#include "engine/actions/fade_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/actions/rotate_actions.h"
#include "engine/actions/sequence.h"
#include "engine/actions/spawn.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/truck.h"
#include "game/services/double_tap_component.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/world/world_object_manager.h"

namespace {

TruckOrderManager* orders() { return TruckOrderManager::getInstance(); }

const TruckMission* missionIn(int slot) {
    return orders()->getTruckOrderData()->getTruckMission(slot);
}

// No map root or no truck on it counts as not moving, so the go button is not blocked by a missing
// truck.
bool isTruckMoving() {
    eng::Node* root = WorldObjectManager::getInstance()->getMapRoot();
    auto* truck = root ? root->getChildByName<Truck*>(Truck::kNodeName) : nullptr;
    return truck && truck->isTruckMoving();
}

DoubleTapComponent* secondTapOf(const eng::Node* holder) {
    return holder
               ? dynamic_cast<DoubleTapComponent*>(holder->getComponent(DoubleTapComponent::kName))
               : nullptr;
}

// The slots' items are named after the places they take ("task_1" for
// slot 0), so scripts and tests reach a slot by its name.
std::string slotName(const char* prefix, int slot) { return prefix + std::to_string(slot + 1); }

// Takes the pointer by reference and clears it, so that onExit and the destructor can both call
// it: the second call finds null and releases nothing.
void releaseTemplate(eng::ui::Widget*& node) {
    if (node) node->release();
    node = nullptr;
}

}  // namespace

// Gives the templates back when the menu is destroyed without onExit having run.
TruckOrderMenu::~TruckOrderMenu() {
    releaseTemplate(_orderTemplate);
    releaseTemplate(_trashTemplate);
}

void TruckOrderMenu::tryOpen(bool buildHidden) {
    tryOpenPopup<TruckOrderMenu, TruckOrderMenuReader>({}, buildHidden);
}

void TruckOrderMenu::tryClose() { tryClosePopup<TruckOrderMenu>(); }

int TruckOrderMenu::instantTrashPrice() {
    // What the server charges: the price of the player's own level.
    const int level = UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER);
    return StaticDataManager::getInstance()->getInstantTrashOrderPremiunCoin(level);
}

// Null means either a slot out of range or a slot without such an item, here and in the two
// lookups below.
TaskItem* TruckOrderMenu::getTaskItem(int slot) const {
    return isSlot(slot) ? _taskItems[slot] : nullptr;
}

TrashTaskItem* TruckOrderMenu::getTrashTaskItem(int slot) const {
    return isSlot(slot) ? _trashItems[slot] : nullptr;
}

eng::Sprite* TruckOrderMenu::getTrashFlash(int slot) const {
    return isSlot(slot) ? _trashFlashes[slot] : nullptr;
}

eng::ui::Widget* TruckOrderMenu::loadSlotTemplate(const char* file, const char* name) {
    eng::Node* root = eng::ui::LayoutLoader::createNode(file);
    auto* slotTemplate = root ? root->getChildByName<eng::ui::Widget*>(name) : nullptr;
    if (!slotTemplate) {
        eng::log("%s: %s is null", file, name);
        return nullptr;
    }
    // Only the named child is kept, not the root it was loaded with. This retain keeps it alive
    // and is balanced by releaseTemplate.
    slotTemplate->retain();
    return slotTemplate;
}

void TruckOrderMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    _orderPopup = findNamedChild<eng::Node>(this, "order_popup", "orderPopup is null");
    _closeButton = findNamedChild<eng::ui::Button>(_orderPopup, "button_close", "closeBt is null");
    addMenuPressFeedback(_closeButton);
    // The checks keep a repeated call from loading a second template over the first, whose retain
    // would then never be released.
    if (!_orderTemplate) _orderTemplate = loadSlotTemplate(kOrderTemplateFile, "panel");
    if (!_trashTemplate) _trashTemplate = loadSlotTemplate(kTrashTemplateFile, "bg");
    // Needs _orderPopup, which was looked up above, and must come before setTaskUI places any
    // item.
    takeSlotPlaces();

    _taskDetail = TaskDetailWrap::create(
        findNamedChild<eng::ui::Widget>(_orderPopup, "task_detail", "taskDetail is null"));
    _trashDetail = TaskTrashDetailWrap::create(findNamedChild<eng::ui::Widget>(
        _orderPopup, "task_trash_detail", "taskTrashDetail is null"));
    if (_taskDetail) {
        for (int i = 0; i < TaskDetailWrap::kLineCount; ++i) {
            eng::ui::ImageView* image = _taskDetail->getItemImage(i);
            if (!image) continue;
            addMenuPressFeedback(image);
            // The id is empty because no order is shown yet; setItemUI sets it for each line it
            // shows.
            if (auto* item = ProdItemComponent::create("", image->getPosition()))
                image->addComponent(item);
        }
        addMenuPressFeedback(_taskDetail->getGoButton());
        addMenuPressFeedback(_taskDetail->getTrashButton());
    }
    if (eng::ui::Button* refill = _trashDetail ? _trashDetail->getInstantTrashBt() : nullptr) {
        addMenuPressFeedback(refill);
        // The component sits on the button's parent, which is where disarmInstantTrash looks for
        // it, and it is given the parent's scale at this moment as the one to return to.
        if (eng::Node* holder = refill->getParent())
            holder->addComponent(DoubleTapComponent::create(holder->getScale()));
    }
}

// Reads where the layout's placeholder nodes stand and then removes them, which frees names such
// as "task_1" for the items that setTaskUI creates. Also prepares one hidden flash sprite for each
// slot.
void TruckOrderMenu::takeSlotPlaces() {
    _slotPositions.clear();
    for (int i = 0; i < kSlotCount; ++i) {
        const std::string name = slotName("task_", i);
        eng::Node* place = _orderPopup ? _orderPopup->getChildByName(name) : nullptr;
        if (place) {
            _slotPositions.push_back(place->getPosition());
            place->removeFromParent();
        } else {
            eng::log("%s is null", name.c_str());
            // A missing place still gets an entry, so that _slotPositions[i] stays the position of
            // slot i for the places after it.
            _slotPositions.push_back(eng::Vec2());
        }
        eng::Sprite* flash = eng::Sprite::create(kTrashFlashPicture);
        _trashFlashes[i] = flash;
        if (!flash || !_orderPopup) continue;
        flash->setPosition(_slotPositions[i]);
        flash->setVisible(false);
        // The high z-order draws the flash over the slot items, which are added without one of
        // their own.
        _orderPopup->addChild(flash, 99);
    }
}

void TruckOrderMenu::loadDataToNode() {
    setTaskDetailUI(0);
    // Set here as well, because setTaskDetailUI returns before selecting anything when slot 0 has
    // no mission, and a selection from earlier would remain.
    _selectedSlot = 0;
    for (int i = 0; i < kSlotCount; ++i) setTaskUI(i);
    LanguageManager* texts = LanguageManager::getInstance();
    if (_trashDetail) {
        _trashDetail->updateUI();
        _trashDetail->setPrice(instantTrashPrice());
    }
    eng::Node* title = _orderPopup ? _orderPopup->getChildByName("title") : nullptr;
    if (auto* titleText = title ? title->getChildByName<eng::ui::Text*>("title_text") : nullptr) {
        makeLabel(titleText);
        titleText->setString(texts->getStringForKey("worldObject.missionBoard.name"));
    }
    disarmInstantTrash();
}

// Puts the refill button's holder back into its resting state, so that a first tap made earlier
// does not carry over into a newly loaded menu.
void TruckOrderMenu::disarmInstantTrash() {
    eng::ui::Button* refill = _trashDetail ? _trashDetail->getInstantTrashBt() : nullptr;
    eng::Node* holder = refill ? refill->getParent() : nullptr;
    DoubleTapComponent* secondTap = secondTapOf(holder);
    if (!secondTap) return;
    secondTap->setIsDoAction(0.0f);
    // Actions stop before the colour and scale are set; one still running could change them again.
    holder->stopAllActions();
    holder->setColor(eng::Color3B(255, 255, 255));
    holder->setScale(secondTap->getInitScale());
}

void TruckOrderMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    listenTouches(_closeButton, this, &TruckOrderMenu::closeBtnOnTouch);
    if (_taskDetail) {
        for (int i = 0; i < TaskDetailWrap::kLineCount; ++i)
            listenTouches(_taskDetail->getItemImage(i), this, &TruckOrderMenu::itemOnTouch);
        listenTouches(_taskDetail->getGoButton(), this, &TruckOrderMenu::goBtOnTouch);
        listenTouches(_taskDetail->getTrashButton(), this, &TruckOrderMenu::trashBtOnTouch);
    }
    if (_trashDetail)
        listenTouches(_trashDetail->getInstantTrashBt(), this,
                      &TruckOrderMenu::instanTrashBtOnTouch);
}

// Clears every pointer into the layout before the base class exits. The items, flashes and panels
// belong to the node tree, so they are only forgotten here, while the templates carry the menu's
// own retain and are released.
void TruckOrderMenu::onExit() {
    _orderPopup = nullptr;
    _closeButton = nullptr;
    releaseTemplate(_orderTemplate);
    releaseTemplate(_trashTemplate);
    _taskItems.fill(nullptr);
    _trashItems.fill(nullptr);
    _trashFlashes.fill(nullptr);
    _slotPositions.clear();
    _taskDetail.reset();
    _trashDetail.reset();
    LayoutPopup::onExit();
}

// Does not check the slot; setTaskUI has done so before calling. The pointer is cleared at once
// because the array holds no reference, and leaving the parent may destroy the item.
void TruckOrderMenu::removeTaskItem(int slot) {
    if (!_taskItems[slot]) return;
    _taskItems[slot]->removeFromParent();
    _taskItems[slot] = nullptr;
}

void TruckOrderMenu::removeTrashTaskItem(int slot) {
    if (!_trashItems[slot]) return;
    _trashItems[slot]->removeFromParent();
    _trashItems[slot] = nullptr;
}

// Brings one slot in line with its mission: both items hidden when there is none, the trash item
// for a trashed order, the order item otherwise. Items are created on first need and reused, so it
// can be called again at any time.
void TruckOrderMenu::setTaskUI(int slot) {
    if (!isSlot(slot) || !_orderPopup) return;
    const TruckMission* mission = missionIn(slot);
    const eng::Vec2 place =
        slot < static_cast<int>(_slotPositions.size()) ? _slotPositions[slot] : eng::Vec2();
    if (!mission) {
        if (_taskItems[slot]) _taskItems[slot]->setVisible(false);
        if (_trashItems[slot]) _trashItems[slot]->setVisible(false);
        return;
    }
    if (mission->isTrashed()) {
        // The order item goes first, so a slot never shows both kinds. If the trash item then
        // cannot be created, the slot stays empty.
        removeTaskItem(slot);
        if (!_trashItems[slot]) {
            TrashTaskItem* item = TrashTaskItem::create(this, _trashTemplate, slot);
            if (!item) return;
            item->setPosition(place);
            item->setName(slotName("trash_task_", slot));
            // The end time it was made with: the countdown of a slot goes on
            // over reopenings.
            item->setTrashEndTime(mission->trash_end_timestamp);
            _orderPopup->addChild(item);
            _trashItems[slot] = item;
        }
        _trashItems[slot]->setVisible(true);
        return;
    }
    if (!_taskItems[slot]) {
        TaskItem* item = TaskItem::create(this, _orderTemplate, slot);
        if (!item) return;
        item->setPosition(place);
        item->setName(slotName("task_", slot));
        _orderPopup->addChild(item);
        _taskItems[slot] = item;
    }
    // Written on every call, also for an item that already exists, since the rewards and the stock
    // behind the tick may have changed.
    _taskItems[slot]->setRewardData(mission->reward_coin, mission->reward_exp);
    _taskItems[slot]->setTickVisible(orders()->checkReadyOrder(mission));
    // Removed rather than hidden: the end time is set only when a trash item is created, so the
    // next trashing of this slot must build a new one.
    removeTrashTaskItem(slot);
    _taskItems[slot]->setVisible(true);
}

// Shows the slot's order or refill offer and makes that slot the selected one. For a slot out of
// range or without a mission it hides both panels and leaves _selectedSlot as it was.
void TruckOrderMenu::setTaskDetailUI(int slot) {
    const TruckMission* mission = isSlot(slot) ? missionIn(slot) : nullptr;
    if (!mission) {
        if (_taskDetail) _taskDetail->setVisible(false);
        if (_trashDetail) _trashDetail->setVisible(false);
        return;
    }
    const bool trashed = mission->isTrashed();
    if (_taskDetail) _taskDetail->setVisible(!trashed);
    if (_trashDetail) _trashDetail->setVisible(trashed);
    if (!trashed && _taskDetail) {
        for (int i = 0; i < TaskDetailWrap::kLineCount; ++i)
            _taskDetail->setItemUI(i, false, "", 0, 0);
        StorageDataManager* storage = StorageDataManager::getInstance();
        for (size_t n = 0; n < mission->items.size(); ++n) {
            const TruckMissionItem& line = *mission->items[n];
            _taskDetail->setItemUI(static_cast<int>(n), true, line.item_id, line.quantity,
                                   storage->getItemQtyByID(line.item_id));
        }
        _taskDetail->setTitle(LanguageManager::getInstance()->getStringForKey(
            "ui.order.holder-" + mission->mission_holder_model_id + ".name"));
        _taskDetail->setCoinReward(mission->reward_coin);
        _taskDetail->setExpReward(mission->reward_exp);
        if (eng::ui::Button* go = _taskDetail->getGoButton()) {
            // The button is shared by all orders, so a highlight started for a ready one is
            // stopped and its colour and scale reset before this order is judged.
            go->stopAllActions();
            go->setColor(eng::Color3B(255, 255, 255));
            go->setScale(1.0f);
            if (orders()->checkReadyOrder(mission)) UIAction::itemHighlightAnimation(go);
        }
    }
    _selectedSlot = slot;
}

// Redraws a slot whose order changed. If it is the selected one, its details are out of date, so
// both panels are hidden until setTaskDetailUI runs again; the selection itself stays.
void TruckOrderMenu::traskTaskCallback(int slot) {
    if (slot == _selectedSlot) {
        if (_taskDetail) _taskDetail->setVisible(false);
        if (_trashDetail) _trashDetail->setVisible(false);
    }
    setTaskUI(slot);
}

void TruckOrderMenu::showRemoveAnimation(int slot) {
    eng::Sprite* flash = getTrashFlash(slot);
    // The tag marks a fall in progress; another request during it is ignored instead of starting a
    // second one on the same sprite.
    if (!flash || flash->getActionByTag(kTrashFlashTag)) return;
    // A flash was found, so the slot is in range, and takeSlotPlaces stored a position for every
    // slot.
    const eng::Vec2 place = _slotPositions[slot];
    flash->setPosition(place.x, place.y - 100.0f);
    flash->setVisible(true);
    // The last run left the sprite turned, transparent and hidden, so everything it changed is set
    // back before the new one.
    flash->setRotation(0.0f);
    flash->setOpacity(255);
    // Three tracks run side by side for about 0.2 seconds: full opacity for the first half and a
    // fade to 0 in the second, a turn of 10 degrees, and a slow then fast fall. The two moves add
    // up to (-42.5, -411.5), so the sprite, started 100 below the slot, ends 511.5 below it and is
    // then hidden.
    auto* fall = eng::Sequence::create(
        eng::Spawn::create(
            eng::Sequence::create(eng::FadeTo::create(0.1005f, 255),
                                  eng::FadeTo::create(0.1005f, 0)),
            eng::RotateBy::create(0.1995f, 10.0f),
            eng::Sequence::create(eng::MoveBy::create(0.1005f, eng::Vec2(-12.5f, -120.5f)),
                                  eng::MoveBy::create(0.1005f, eng::Vec2(-30.0f, -291.0f)))),
        eng::Hide::create());
    fall->setTag(kTrashFlashTag);
    flash->runAction(fall);
}

void TruckOrderMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) close();
}

void TruckOrderMenu::goBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // The truck carries one order at a time; a tap while it is away is not
    // an order to send later.
    if (isTruckMoving()) return;
    orders()->tryCollectOrder();
    orders()->tryFinishOrder(_selectedSlot);
    // Ends the highlight that setTaskDetailUI may have left running on the button.
    if (auto* go = dynamic_cast<eng::Node*>(sender)) go->stopAllActions();
    close();
}

void TruckOrderMenu::trashBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    const int slot = _selectedSlot;
    // The data changes first, because setTaskUI reads it to build the trash item, and only then is
    // there an item for addRotateAction to turn.
    orders()->trashOrder(slot);
    setTaskUI(slot);
    setTaskDetailUI(slot);
    if (TrashTaskItem* trashed = getTrashTaskItem(slot)) trashed->addRotateAction();
    showRemoveAnimation(slot);
}

void TruckOrderMenu::instanTrashBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    auto* refill = dynamic_cast<eng::Node*>(sender);
    // The spending itself is handed over as a callback, together with the holder that carries the
    // double-tap component, so nothing is charged in this handler directly.
    diamondSpendTap(
        sender, type, [this] { instantTrash(); }, refill ? refill->getParent() : nullptr);
}

void TruckOrderMenu::instantTrash() {
    const int price = instantTrashPrice();
    // The price is negated below, so a negative one would turn the charge into a gift: -1 would
    // become +1. Zero passes as a free refill.
    if (price < 0) {
        eng::log("TruckOrderMenu: the instant refill's price %d is no price", price);
        return;
    }
    StorageDataManager* storage = StorageDataManager::getInstance();
    // When the diamonds do not suffice, the menu closes and the order stays trashed.
    if (!storage->tryAddPremiumCoin(-price)) {
        close();
        return;
    }
    const int slot = _selectedSlot;
    // Charged only for a refill that happened: the server charges nothing
    // for one it refuses either.
    if (!orders()->instantTrashOrder(slot)) {
        eng::log("TruckOrderMenu: slot %d cannot be refilled now", slot);
        return;
    }
    Utils::changePremiumCoinProcess(-price);
    // The mission is active again, so the first call swaps the trash item for an order item and
    // the second swaps the refill offer for the order's details.
    setTaskUI(slot);
    setTaskDetailUI(slot);
}

// Shows the product detail while the finger is down: BEGAN opens it, MOVED leaves it open, and any
// other event removes it. The result of pressFeedback is not used, as this handler needs every
// event and not just a completed tap.
void TruckOrderMenu::itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    pressFeedback(sender, type);
    auto* image = dynamic_cast<eng::Node*>(sender);
    auto* item =
        image ? dynamic_cast<ProdItemComponent*>(image->getComponent(ProdItemComponent::kName))
              : nullptr;
    if (!item) return;
    if (type == eng::ui::TouchEventType::BEGAN) {
        item->callProductDetailMenu();
    } else if (type != eng::ui::TouchEventType::MOVED) {
        item->removeProductDetailMenu();
    }
}
