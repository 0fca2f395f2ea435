/*
 * Builds the machine's menu from layout templates and keeps it current. buildMenu clones the queue
 * and the product row as children of the menu, fills them from the machine's production record and
 * then schedules update(), which refreshes the countdown and detects finished jobs. The lists
 * _slotIcons, _productBoxes and _rests, shared with the touch and queue code, point at those
 * children without owning them, so onExit clears them. An index in _slotIcons is also the index of
 * a job in the record. Both init and buildMenu have to succeed before the menu shows anything.
 */
#include "game/ui/farm/machine_on_click_menu.h"

#include <algorithm>
#include <new>

#include "engine/core/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/node_cloning.h"
#include "engine/ui/text.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/actions/instant_finish_actions.h"
#include "game/objects/machine.h"
#include "game/services/button_component.h"
#include "game/services/double_tap_component.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/named_child.h"
#include "game/ui/farm/item_box_parts.h"
#include "game/ui/farm/prod_item_component.h"

namespace {

using eng::ui::Widget;

constexpr const char kAddSlotLayout[] = "UI/speed_up_button_v.csb";
// The product row the queue layout was drawn beside, and the share of the
// queue's height by which the product row stands above its bottom.
constexpr float kQueueDrawnBesideWidth = 180.0f;
constexpr float kQueueBaseHeight = 60.0f;
constexpr float kProductRowRise = 0.86f;
// The production menu layouts hold at most five boxes.
constexpr int kMaxBoxes = 5;

// A model lies inside a placeholder node of the layout, while its clone hangs directly on the
// menu, so the two positions are added.
eng::Vec2 placeOf(const eng::Node* place, const eng::Node* model) {
    return place->getPosition() + model->getPosition();
}

void noBackground(Widget* panel) {
    // Debug runs keep the panel backgrounds, which makes their areas visible.
    if (auto* layout = dynamic_cast<eng::ui::Layout*>(panel); layout && !_debug)
        layout->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::NONE);
}

int64_t serverNow() {
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
}

int playerLevel() { return UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER); }

std::string text(const std::string& key) {
    return LanguageManager::getInstance()->getStringForKey(key);
}

}  // namespace

MachineOnClickMenu* MachineOnClickMenu::create(Machine* owner) {
    auto* menu = new (std::nothrow) MachineOnClickMenu();
    // A failed init deletes the menu and gives null. A finished menu is autoreleased, so the
    // caller must add it to a parent or retain it to keep it.
    if (menu && menu->init(owner)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool MachineOnClickMenu::init(Machine* owner) {
    // The owner is tested first because its map layer is needed below. Nothing is built here; that
    // is left to buildMenu.
    if (!owner || !initObjectMenu()) return false;
    _machine = owner;
    setOwner(owner);
    setName(kNodeName);
    _sweep = FarmObjectSweep(owner->getMapLayer());
    return true;
}

Widget* MachineOnClickMenu::getSlotIcon(int index) const {
    // Callers rely on null for an index out of range: with a full queue _curSlot equals the slot
    // count.
    if (index < 0 || index >= getSlotCount()) return nullptr;
    return _slotIcons[static_cast<size_t>(index)];
}

// ---- layout ----

bool MachineOnClickMenu::isLocked(const std::string& itemId) const {
    // The help entry stands in the same id list as the products but has no unlock level to
    // compare.
    if (itemId == kHelpId) return false;
    return StaticDataManager::getInstance()->getItemUnlockLevel(itemId) > playerLevel();
}

int MachineOnClickMenu::entryCount() const {
    const std::vector<std::string>& ids = _machine->getItemIDList();
    int unlocked = 0;
    // Counts up to the first locked id, so the list has to be in order of unlock level. With
    // levels 1, 1, 5 and 9, a player at level 5 has three unlocked entries, and the preview makes
    // four.
    while (unlocked < static_cast<int>(ids.size()) && !isLocked(ids[static_cast<size_t>(unlocked)]))
        ++unlocked;
    // One locked product shows as a preview of what the next levels bring.
    const int count = unlocked + (unlocked < static_cast<int>(ids.size()) ? 1 : 0);
    if (count > kMaxBoxes) eng::log("%d products for %d boxes", count, kMaxBoxes);
    // Further products get no box, as no layout has a place for them.
    return std::min(count, kMaxBoxes);
}

void MachineOnClickMenu::buildMenu() {
    if (!_machine || !_machine->getProductionBuildingInfo()) return;
    // Even an empty id list asks for a one-box layout, so the menu can still show its queue.
    const int count = std::max(1, entryCount());
    eng::Node* itemLayout = item_boxes::loadLayout(count);
    eng::Node* queueLayout = eng::ui::LayoutLoader::createNode(kQueueLayout);
    if (!itemLayout) eng::log("itemPanel is null");
    if (!queueLayout) eng::log("slotPanel is null");
    auto* itemModel =
        itemLayout ? findNamedChild<Widget>(itemLayout, "drop_product_box", "itemPanel is null")
                   : nullptr;
    auto* slotModel = queueLayout
                          ? findNamedChild<Widget>(queueLayout, "slot_panel", "slotPanel is null")
                          : nullptr;
    // Both halves are needed for the measurements below. If one is missing the method ends before
    // anything is added, and update() is never scheduled from here.
    if (!itemModel || !slotModel) return;
    _itemPanel = item_boxes::cloneWidget(itemModel);
    _slotPanel = item_boxes::cloneWidget(slotModel);
    if (!_itemPanel || !_slotPanel) return;

    const eng::Size itemSize = itemModel->getContentSize();
    const eng::Size slotSize = slotModel->getContentSize();
    // The queue layout assumes a product row 180 wide, so a wider row pushes the queue to the
    // right. A row 300 wide at scale 1 gives (300 - 180) * 1 = 120.
    _xOffset = (itemSize.width - kQueueDrawnBesideWidth) * itemModel->getScale();
    // Likewise the product row rises with the height of the queue: a queue 160 high at scale 1
    // gives (160 - 60) * 0.86 = 86.
    _yExtra = (slotSize.height - kQueueBaseHeight) * kProductRowRise * slotModel->getScale();
    const eng::Size menu(slotSize.width * slotModel->getScaleX() + _xOffset,
                         _yExtra + itemSize.height * itemModel->getScaleY());
    setContentSize(menu);

    buildQueueSide(queueLayout);
    buildProductSide(itemLayout, count);
    // The anchor is the bottom right corner of the product row, as a share of the menu's size. A
    // row 300 wide in a menu 600 wide gives 0.5 across. The test avoids a division by zero.
    if (menu.width > 0 && menu.height > 0)
        setAnchorPoint(
            eng::Vec2(itemSize.width * itemModel->getScaleX() / menu.width, _yExtra / menu.height));
    // Both calls need the finished widgets: the jobs go into the slot icons, and the tutorial
    // pulses the first product or the speed-up button.
    checkProductList();
    setupForTutorial();
    scheduleUpdate();
}

void MachineOnClickMenu::buildQueueSide(eng::Node* layout) {
    // Every part of the queue gets the same shift by _xOffset, so the parts keep their places
    // relative to each other.
    _slotPanel->setPosition(_slotPanel->getPosition() + eng::Vec2(_xOffset, 0));
    _slotPanel->setTouchEnabled(false);
    noBackground(_slotPanel);
    addChild(_slotPanel);
    ProductionBuildingData* record = _machine->getProductionBuildingInfo();

    if (auto* name =
            findNamedChild<eng::ui::Text>(layout, "machine_name", "machine_name is null")) {
        // The name is cloned because the loaded layout serves only as a template and is not added
        // to the menu.
        _machineName = dynamic_cast<eng::ui::Text*>(eng::ui::cloneNode(name));
        if (_machineName) {
            _machineName->setPosition(name->getPosition() + eng::Vec2(_xOffset, 0));
            Utils::setFontStyle(_machineName);
            _machineName->setString(text("worldObject." + record->world_object_model_id + ".name"));
            addChild(_machineName);
        }
    }

    // A record with more slots than the menu can show is cut to the limit.
    const int capacity = std::min(record->capacity, kSlotLimit);
    for (int row = 1; row <= capacity; ++row) {
        // Rows must be made in ascending order, since each one appends its icon: slot_1 becomes
        // index 0 and holds the running job.
        if (Widget* slot = buildRow(layout, row)) makeQueueSlot(slot);
    }
    // The first row after the owned ones carries the purchase button; at the limit there is none.
    if (capacity < kSlotLimit) {
        if (Widget* slot = buildRow(layout, capacity + 1)) buildAddSlotPanel(slot);
    }

    eng::Node* waitingPlace = layout->getChildByName("waiting_bar");
    auto* waitingModel = waitingPlace ? findNamedChild<Widget>(waitingPlace, "progress_panel",
                                                               "waitingBarRoot is null")
                                      : nullptr;
    if (!waitingPlace) eng::log("waitingBarRoot is null");
    // The block uses the place and the model unchecked, so it relies on cloneWidget giving null
    // when there is no model.
    if ((_waitingBar = item_boxes::cloneWidget(waitingModel))) {
        _waitingBar->setPosition(placeOf(waitingPlace, waitingModel) + eng::Vec2(_xOffset, 0));
        // The clone loses the placeholder as its parent, so the placeholder's scale is multiplied
        // in.
        _waitingBar->setScale(waitingPlace->getScale() * waitingModel->getScale());
        noBackground(_waitingBar);
        addChild(_waitingBar);
        _timeText = findNamedChild<eng::ui::Text>(_waitingBar, "time_text", "time_text is null");
        if (_timeText) {
            _timeText->setTouchEnabled(false);
            Utils::setFontStyle(_timeText);
        }
    }

    eng::Node* speedPlace = layout->getChildByName("speedup_button");
    auto* speedModel =
        speedPlace ? findNamedChild<Widget>(speedPlace, "speedup_panel", "speedUpRoot is null")
                   : nullptr;
    if (!speedPlace) eng::log("speedUpRoot is null");
    if ((_speedUpPanel = item_boxes::cloneWidget(speedModel))) {
        _speedUpPanel->setPosition(placeOf(speedPlace, speedModel) + eng::Vec2(_xOffset, 0));
        _speedUpPanel->setScale(speedPlace->getScale() * speedModel->getScale());
        // Created after setScale, because the component takes the panel's final scale.
        _speedUpPanel->addComponent(DoubleTapComponent::create(_speedUpPanel->getScale()));
        addChild(_speedUpPanel);
        _speedUpButton =
            findNamedChild<Widget>(_speedUpPanel, "button_speedup", "button_speedup is null");
        if (_speedUpButton) {
            // The pressed and resting scales both follow from the scale the layout gave the
            // button, so it is read before the component exists.
            const float s = _speedUpButton->getScale();
            _speedUpButton->addComponent(ButtonComponent::create(0.15f, s * 0.8f, 0.2f, s));
            _speedUpButton->setTouchEnabled(true);
        }
        eng::Node* priceRoot =
            findNamedChild<eng::Node>(_speedUpPanel, "diamond_bg", "diamond_bg is null");
        _speedUpPriceText = findNamedChild<eng::ui::Text>(priceRoot, "diamond", "diamond is null");
        if (_speedUpPriceText) _speedUpPriceText->setTouchEnabled(false);
    }
}

// Clones one row and adds it to the menu with its marks hidden. The caller then makes it a queue
// slot or the row with the purchase button; addNewSlot uses it the same way with a freshly loaded
// layout.
Widget* MachineOnClickMenu::buildRow(eng::Node* layout, int row) {
    const std::string name = "slot_" + std::to_string(row);
    eng::Node* place = layout->getChildByName(name);
    auto* model = place ? findNamedChild<Widget>(place, "slot_panel", "slotRoot is null") : nullptr;
    if (!place) eng::log("slotRoot is null");
    Widget* slot = item_boxes::cloneWidget(model);
    if (!slot) return nullptr;
    slot->setName(name);
    slot->setPosition(placeOf(place, model) + eng::Vec2(_xOffset, 0));
    slot->setScale(place->getScale() * model->getScale());
    noBackground(slot);
    // The flashing starts now on a hidden node, so later code only has to switch its visibility to
    // show or end the effect.
    if (eng::Node* flash = slot->getChildByName("highlight_effect")) {
        flash->setVisible(false);
        UIAction::itemFlashingAnimation(flash);
    }
    eng::Node* box = findNamedChild<eng::Node>(slot, "slot_box", "slotPtr is null");
    if (eng::Node* mark = box ? box->getChildByName("help_slot") : nullptr) mark->setVisible(false);
    if (auto* empty = box ? box->getChildByName<eng::ui::Text*>("empty") : nullptr) {
        empty->setString(text("normalPhase.empty"));
        Utils::setFontStyle(empty);
    }
    // The row number is also the depth, so later rows are drawn above earlier ones.
    addChild(slot, row);
    return slot;
}

void MachineOnClickMenu::makeQueueSlot(Widget* row) {
    eng::Node* box = row->getChildByName("slot_box");
    auto* icon = box ? findNamedChild<Widget>(box, "product_icon", "item is null") : nullptr;
    // A row without an icon is not registered and so does not count as a slot.
    if (!icon) return;
    icon->setTouchEnabled(true);
    // The slot starts without an item id; showJobInSlot and clearSlot set it as jobs come and go.
    if (ProdItemComponent* item = ProdItemComponent::create("", icon->getPosition()))
        icon->addComponent(item);
    const float s = icon->getScale();
    icon->addComponent(ButtonComponent::create(0.15f, s * 0.8f, 0.2f, s));
    icon->setVisible(false);
    if (eng::Node* empty = box->getChildByName("empty")) empty->setVisible(true);
    // The place in this list is the job index, so rows have to be registered from first to last.
    _slotIcons.push_back(icon);
}

void MachineOnClickMenu::buildAddSlotPanel(Widget* row) {
    eng::Node* box = row->getChildByName("slot_box");
    if (!box) return;
    // The button takes the place of the row's normal content. addNewSlot shows "empty" again once
    // the row is bought.
    for (const char* hidden : {"help_slot", "empty", "product_icon"}) {
        if (eng::Node* child = box->getChildByName(hidden)) child->setVisible(false);
    }
    eng::Node* layout = eng::ui::LayoutLoader::createNode(kAddSlotLayout);
    auto* model =
        layout ? findNamedChild<Widget>(layout, "speedup_panel", "newSlot is null") : nullptr;
    if (!layout) eng::log("newSlot is null");
    if (!(_addSlotPanel = item_boxes::cloneWidget(model))) return;
    const eng::Size size = box->getContentSize();
    // The button is a child of the box, so half the box's size puts it at the centre.
    _addSlotPanel->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    _addSlotPanel->setTouchEnabled(true);
    _addSlotPanel->addComponent(ButtonComponent::create(0.15f, 0.8f, 0.2f, 1.0f));
    _addSlotPanel->addComponent(DoubleTapComponent::create(_addSlotPanel->getScale()));
    box->addChild(_addSlotPanel);
    priceNextSlot();
}

void MachineOnClickMenu::priceNextSlot() {
    // addNewSlot may have dropped the panel after the last purchase, in which case there is no
    // price to write.
    if (!_addSlotPanel) return;
    eng::Node* root = _addSlotPanel->getChildByName("diamond_bg");
    if (auto* price = root ? root->getChildByName<eng::ui::Text*>("diamond") : nullptr)
        price->setString(std::to_string(nextSlotPrice()));
}

int MachineOnClickMenu::nextSlotPrice() const {
    const ProductionBuildingData* record =
        _machine ? _machine->getProductionBuildingInfo() : nullptr;
    if (!record) return 0;
    const int initial = StaticDataManager::getInstance()->getProductinBuildingInitQueueNum(
        record->world_object_model_id);
    // The price depends on the slots bought so far, not on the capacity alone. With 2 initial
    // slots the first extra one costs 6, the next 9 and the one after that 12.
    return (record->capacity - initial) * 3 + 6;
}

void MachineOnClickMenu::buildProductSide(eng::Node* layout, int count) {
    // Lifts the product row by _yExtra to make room for the queue; buildBox moves every box by the
    // same amount.
    _itemPanel->setPosition(_itemPanel->getPosition() + eng::Vec2(0, _yExtra));
    _itemPanel->setTouchEnabled(false);
    noBackground(_itemPanel);
    addChild(_itemPanel);
    const std::vector<std::string>& ids = _machine->getItemIDList();
    // The second test is needed because count is at least 1 even when the machine has no ids.
    for (int position = 1; position <= count && position <= static_cast<int>(ids.size());
         ++position) {
        Widget* box = buildBox(layout, position, ids[static_cast<size_t>(position - 1)]);
        if (!box) continue;
        // The first id belongs to the help box, which is kept apart so that it is never dragged as
        // a product.
        if (position == 1) {
            _helpBox = box;
            _helpIcon = box->getChildByName<Widget*>("product_icon");
            _cooldownTooltip = false;
        } else {
            _productBoxes.push_back(box);
        }
    }
    // Waits until the help box and its icon are known.
    refreshHelpMark();
}

Widget* MachineOnClickMenu::buildBox(eng::Node* layout, int position, const std::string& itemId) {
    Widget* box = item_boxes::cloneBox(layout, position,
                                       position == 1 ? "helpBtnPanel is null" : "itemRoot is null");
    if (!box) return nullptr;
    box->setName("item_box_" + std::to_string(position));
    box->setPosition(box->getPosition() + eng::Vec2(0, _yExtra));
    addChild(box);
    // Recorded after the shift by _yExtra, since putBack returns a dragged box to exactly this
    // position.
    _rests.push_back({box, itemId, box->getPosition()});
    auto* icon = dynamic_cast<eng::ui::ImageView*>(
        findNamedChild<Widget>(box, "product_icon", "item is null"));
    auto* badge = box->getChildByName<Widget*>("qty_background");
    if (icon) {
        icon->loadTexture(std::string(kIconFolder) + itemId + ".png");
        icon->setScale9Enabled(false);
        icon->setTouchEnabled(false);
        const bool locked = isLocked(itemId);
        // The grey state is more than a look: itemOnTouch reads it to decide whether the product
        // can be dragged.
        icon->setGrey(locked);
        if (eng::Node* drop = box->getChildByName("drop")) drop->setVisible(!locked);
        icon->addComponent(ButtonComponent::create(0.15f, 0.8f, 0.2f, 1.0f));
        if (ProdItemComponent* item = ProdItemComponent::create(itemId, box->getPosition())) {
            // The resting scale is stored before the opening animation below starts to work on the
            // icon.
            item->setItemInitScale(icon->getScale());
            if (badge) {
                item->setQtyInitPos(badge->getPosition());
                item->setQtyInitScale(badge->getScale());
            }
            icon->addComponent(item);
        }
        UIAction::itemInitAnimation(icon);
    }
    if (badge) {
        // The barn quantity is read once, while the box is built, and the badge holding it starts
        // hidden.
        if (auto* qty = findNamedChild<eng::ui::Text>(badge, "qty", "qty"))
            qty->setString(
                std::to_string(StorageDataManager::getInstance()->getBarnItemQtyByID(itemId)));
        badge->setVisible(false);
        badge->setTouchEnabled(false);
    }
    return box;
}

// ---- the queue shown ----

Widget* MachineOnClickMenu::rowOfSlot(int index) const {
    // Climbs from icon to box to row, the nesting of the queue layout; each missing step ends in
    // null.
    Widget* icon = getSlotIcon(index);
    eng::Node* box = icon ? icon->getParent() : nullptr;
    return box ? dynamic_cast<Widget*>(box->getParent()) : nullptr;
}

void MachineOnClickMenu::checkProductList() {
    // The bar and the speed-up start hidden and appear only when the loop finds a first job.
    showRunningJob(false);
    const ProductionBuildingData* record = _machine->getProductionBuildingInfo();
    const HelpRequestData* help = record->getHelpRequestData();
    int index = 0;
    for (const ProductionData* job : record->getProductions()) {
        // A record may hold more jobs than there are rows; the rest are not drawn.
        if (index >= getSlotCount()) break;
        showJobInSlot(index, job->item_id);
        // A job is marked when it finishes no later than the help request does. With a request
        // completed at 500, jobs finishing at 300 and 500 are marked and one finishing at 700 is
        // not.
        const bool covered =
            _machine->getIsAskingForHelp() && help && help->completed >= job->finish_time;
        if (Widget* row = rowOfSlot(index)) {
            if (eng::Node* flash = row->getChildByName("highlight_effect"))
                flash->setVisible(covered);
            eng::Node* box = row->getChildByName("slot_box");
            if (eng::Node* mark = box ? box->getChildByName("help_slot") : nullptr)
                mark->setVisible(covered);
        }
        if (index == 0) showRunningJob(true);
        ++index;
    }
    // Takes the length of the whole list, even beyond the visible rows, because update() compares
    // it with that same length.
    _curSlot = static_cast<int>(record->getProductions().size());
}

void MachineOnClickMenu::showJobInSlot(int index, const std::string& itemId) {
    auto* icon = dynamic_cast<eng::ui::ImageView*>(getSlotIcon(index));
    // An index out of range ends here as well, since the cast of a null icon is null.
    if (!icon) return;
    icon->loadTexture(std::string(kIconFolder) + itemId + ".png");
    if (eng::Node* empty = icon->getParent()->getChildByName("empty")) empty->setVisible(false);
    // Visibility is what marks a row as occupied: productionSlotOnComplete reads it to find the
    // jobs it has to move.
    icon->setVisible(true);
    if (auto* item = dynamic_cast<ProdItemComponent*>(icon->getComponent(ProdItemComponent::kName)))
        item->setItemID(itemId);
}

// Undoes both showJobInSlot and the help marks, which showJobInSlot does not reset itself.
void MachineOnClickMenu::clearSlot(int index) {
    Widget* icon = getSlotIcon(index);
    if (!icon) return;
    if (auto* item = dynamic_cast<ProdItemComponent*>(icon->getComponent(ProdItemComponent::kName)))
        item->setItemID("");
    icon->setVisible(false);
    eng::Node* box = icon->getParent();
    if (eng::Node* empty = box->getChildByName("empty")) empty->setVisible(true);
    if (eng::Node* mark = box->getChildByName("help_slot")) mark->setVisible(false);
    if (Widget* row = rowOfSlot(index)) {
        if (eng::Node* flash = row->getChildByName("highlight_effect")) flash->setVisible(false);
    }
}

void MachineOnClickMenu::showRunningJob(bool shown) {
    if (_waitingBar) _waitingBar->setVisible(shown);
    if (_speedUpPanel) _speedUpPanel->setVisible(shown);
    // Hiding skips the help mark: productionSlotOnComplete hides the bar first and shows it again
    // only after the rows have moved.
    if (shown) refreshHelpMark();
}

// ---- each frame ----

void MachineOnClickMenu::update(float) {
    if (!_machine || isClosing()) return;
    const ProductionBuildingData* record = _machine->getProductionBuildingInfo();
    if (!record) return;
    const auto& queue = record->getProductions();
    // An empty queue leaves the old texts in place, but productionSlotOnComplete has hidden their
    // panels by then or does so below.
    if (!queue.empty()) {
        const ProductionData* front = queue.front();
        const int duration =
            StaticDataManager::getInstance()->getItemProduceDuration(front->item_id);
        // Time and price come from one countdown and one reading of the server clock, so the two
        // always agree.
        const player_actions::JobCountdown countdown =
            player_actions::countdownOf(duration, front->finish_time, serverNow());
        if (_timeText)
            _timeText->setString(Utils::getTimeStringFromSecond(
                static_cast<unsigned long long>(countdown.remainingSeconds)));
        if (_speedUpPriceText) _speedUpPriceText->setString(std::to_string(countdown.price));
    }
    // At most one row moves per frame. If two of three jobs have ended, _curSlot goes from 3 to 2
    // in this frame and to 1 in the next.
    if (static_cast<int>(queue.size()) < _curSlot) productionSlotOnComplete();
    if (_cooldownTooltip) updateHelpCooldown();
}

// ---- leaving ----

void MachineOnClickMenu::onMenuClosing() {
    // The menu may close in the middle of a drag, while the machine is still lit.
    if (_machine) _machine->setHighlight(false);
}

void MachineOnClickMenu::onExit() {
    // The popups are children of the scene, not of this menu, so they would stay on the screen
    // without this call.
    removePopupMenu();
    // These lists and the pointers below do not own their widgets, so they are emptied before the
    // base class leaves. A later call then finds null or an empty list instead of a widget that is
    // gone.
    _productBoxes.clear();
    _rests.clear();
    _slotIcons.clear();
    _itemPanel = nullptr;
    _slotPanel = nullptr;
    _machineName = nullptr;
    _waitingBar = nullptr;
    _timeText = nullptr;
    _helpBox = nullptr;
    _helpIcon = nullptr;
    _addSlotPanel = nullptr;
    _speedUpPanel = nullptr;
    _speedUpButton = nullptr;
    _speedUpPriceText = nullptr;
    ObjectMenu::onExit();
}
