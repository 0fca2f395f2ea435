/*
 * Builds and runs the two kinds of order slot on the truck board. Each widget copies a template,
 * finds its texts and background by name among the copied children, and takes its touches from
 * that background. An active order waits for a tap, while a trashed one also works out its time
 * left on every update. Both report to the menu by slot number and change nothing on the board
 * themselves.
 */
#include "game/ui/trade/truck_order_slots.h"

#include <algorithm>
#include <string>

#include "engine/actions/rotate_actions.h"
#include "engine/actions/sequence.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/static/server_time_manager.h"
#include "game/services/button_component.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/trade/truck_order_menu.h"

namespace {

// A slot's press feedback springs back quicker than a button's: slots are
// tapped one after another while comparing orders.
void addSlotPressFeedback(eng::ui::Widget* target) {
    if (!target) return;
    target->setTouchEnabled(true);
    // The resting scale is read here, so call this while the widget is at rest. A background at
    // scale 0.5 passes 0.4 and 0.5.
    const float scale = target->getScale();
    target->addComponent(ButtonComponent::create(0.15f, scale * 0.8f, 0.1f, scale));
}

// The slot's own copy of the template: size, anchor and children; it keeps
// the touches of its slot from the board behind it.
bool initFromSlotTemplate(eng::ui::Widget* item, const eng::ui::Widget* slotTemplate) {
    // A null template stops here, which makes init fail and create return null.
    if (!slotTemplate) return false;
    item->setContentSize(slotTemplate->getContentSize());
    item->setAnchorPoint(slotTemplate->getAnchorPoint());
    item->setSwallowTouches(true);
    return true;
}

}  // namespace

void wobbleTruckOrderSlot(eng::Node* slot) {
    if (!slot || slot->getActionByTag(TaskItem::kWobbleTag)) return;
    // RotateTo turns to an absolute angle, so the last step ends upright from any start. The whole
    // swing takes 0.167 + 5 * 0.333 + 0.167, about 2 seconds.
    auto* wobble = eng::Sequence::create(
        eng::RotateTo::create(0.167f, -15.0f), eng::RotateTo::create(0.333f, 13.0f),
        eng::RotateTo::create(0.333f, -8.0f), eng::RotateTo::create(0.333f, 5.0f),
        eng::RotateTo::create(0.333f, -2.0f), eng::RotateTo::create(0.333f, 2.0f),
        eng::RotateTo::create(0.167f, 0.0f));
    // The guard above finds a running wobble by this tag; without it each tap would add another.
    wobble->setTag(TaskItem::kWobbleTag);
    slot->runAction(wobble);
}

// ---- TaskItem ----

TaskItem* TaskItem::create(TruckOrderMenu* owner, const eng::ui::Widget* slotTemplate, int slot) {
    auto* item = eng::createAutoreleased<TaskItem>();
    if (!item || !item->init(slotTemplate)) return nullptr;
    // Owner and slot are set only after init, so init must not use them; the touch listener reads
    // them later.
    item->_ownerMenu = owner;
    item->_slot = slot;
    return item;
}

bool TaskItem::init(const eng::ui::Widget* slotTemplate) {
    if (!eng::ui::Widget::init() || !initFromSlotTemplate(this, slotTemplate)) return false;
    // The copy comes first because the lookups below search this item, not the template.
    copyClonedChildren(slotTemplate);
    _coinText = findNamedChild<eng::ui::Text>(this, "coin_text", "coinText is null");
    _xpText = findNamedChild<eng::ui::Text>(this, "xp_text", "xpText is null");
    _doneTick = findNamedChild<eng::ui::ImageView>(this, "done", "done is null");
    auto* background = findNamedChild<eng::ui::Widget>(this, "task_bg", "taskBg is null");
    addSlotPressFeedback(background);
    if (background) {
        background->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            taskItemOnTouch(sender, type);
        });
    }
    return true;
}

void TaskItem::setRewardData(int coin, int exp) {
    if (_coinText) _coinText->setString(std::to_string(coin));
    if (_xpText) _xpText->setString(std::to_string(exp));
}

void TaskItem::setTickVisible(bool visible) {
    if (_doneTick) _doneTick->setVisible(visible);
}

void TaskItem::taskItemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    if (_ownerMenu) _ownerMenu->setTaskDetailUI(_slot);
    addRotateAction();
}

// ---- TrashTaskItem ----

TrashTaskItem* TrashTaskItem::create(TruckOrderMenu* owner, const eng::ui::Widget* slotTemplate,
                                     int slot) {
    auto* item = eng::createAutoreleased<TrashTaskItem>();
    if (!item || !item->init(slotTemplate)) return nullptr;
    item->_ownerMenu = owner;
    item->_slot = slot;
    return item;
}

bool TrashTaskItem::init(const eng::ui::Widget* slotTemplate) {
    if (!eng::ui::Widget::init() || !initFromSlotTemplate(this, slotTemplate)) return false;
    copyClonedChildren(slotTemplate);
    _timeText = findNamedChild<eng::ui::Text>(this, "time_text", "timeText is null");
    auto* background = findNamedChild<eng::ui::Widget>(this, "trash_bg", "trashBg is null");
    addSlotPressFeedback(background);
    if (background) {
        background->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            trashTaskOnTouch(sender, type);
        });
    }
    scheduleUpdate();
    return true;
}

// Set this before the first update: the initial end time of 0 counts as run out and would be
// reported to the menu at once.
void TrashTaskItem::setTrashEndTime(int64_t endMs) {
    _trashEndMs = endMs;
    showTimeLeft();
}

// The division drops the fraction: 1999 ms left gives 1, and 999 ms already gives 0. A time long
// past, such as -5000 ms, is raised from -5 to 0, which keeps the unsigned cast in showTimeLeft
// from turning it into a huge number.
int64_t TrashTaskItem::secondsLeft() const {
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    return std::max<int64_t>(0, (_trashEndMs - now) / 1000);
}

void TrashTaskItem::showTimeLeft() {
    if (_timeText) {
        _timeText->setString(
            Utils::getTimeStringFromSecond(static_cast<unsigned long long>(secondsLeft())));
    }
}

void TrashTaskItem::update(float dt) {
    // dt is not summed up: the time left comes from the server clock each time, so slow or skipped
    // frames cannot make it drift.
    eng::ui::Widget::update(dt);
    showTimeLeft();
    // Last: the menu may take this item off the board.
    if (secondsLeft() == 0 && _ownerMenu) _ownerMenu->traskTaskCallback(_slot);
}

void TrashTaskItem::trashTaskOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    pressFeedback(sender, type);
    // On the press: the instant refill is what the player came for.
    if (type == eng::ui::TouchEventType::BEGAN && _ownerMenu) _ownerMenu->setTaskDetailUI(_slot);
}
