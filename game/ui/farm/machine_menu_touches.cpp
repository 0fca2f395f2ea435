// The machine menu's touches: products dragged onto the machine, the
// speed-up, the slot purchase, the recipe popup beside a pressed product and
// the production tutorials' pulses.
#include <algorithm>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/machine.h"
#include "game/objects/machine_kinds.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/button_component.h"
#include "game/services/detail_box_menu.h"
#include "game/services/language_manager.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/farm/machine_on_click_menu.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/ui/farm/product_popup_menu.h"

namespace {

using eng::ui::TouchEventType;
using eng::ui::Widget;

// Lifts the held box above its siblings; putBack sets it to 0 again.
constexpr int kDraggedZ = 10;
constexpr const char kAddProductionTutorial[] = "machine_addproduction_tutorial";
constexpr const char kMarkHelpTutorial[] = "markhelp_production_tutorial";

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// Gives null for a missing icon as well as for an icon without the component, so callers need a
// single test.
ProdItemComponent* itemOf(const eng::Node* icon) {
    return icon ? dynamic_cast<ProdItemComponent*>(icon->getComponent(ProdItemComponent::kName))
                : nullptr;
}

ButtonComponent* tooltipOf(const eng::Node* icon) {
    return icon ? dynamic_cast<ButtonComponent*>(icon->getComponent(ButtonComponent::kName))
                : nullptr;
}

Widget* iconOfBox(const Widget* box) {
    // Finds the icon by name, so it works for any box cloned from the product layout and gives
    // null where there is none.
    return box ? box->getChildByName<Widget*>("product_icon") : nullptr;
}

}  // namespace

void MachineOnClickMenu::addTouchEvents() {
    // The lists used below are filled by buildMenu, so the listeners can only be attached after it
    // has run. The first box of the row is not in _productBoxes: it is the help box and gets its
    // own handler.
    addCatchAllListener();
    for (Widget* box : _productBoxes) {
        box->setSwallowTouches(true);
        box->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { itemOnTouch(sender, type); });
    }
    if (_helpBox) {
        _helpBox->setSwallowTouches(true);
        _helpBox->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { helpBtnOnTouch(sender, type); });
    }
    for (Widget* icon : _slotIcons) {
        icon->setSwallowTouches(true);
        icon->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { slotOnTouch(sender, type); });
    }
    if (_speedUpButton) {
        _speedUpButton->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { speedUpBtnOnTouch(sender, type); });
    }
    if (_addSlotPanel) {
        _addSlotPanel->addTouchEventListener(
            [this](eng::Ref* sender, TouchEventType type) { addSlotBtnOnTouch(sender, type); });
    }
}

// ---- where the finger is ----

bool MachineOnClickMenu::overMachine(const eng::Vec2& finger) const {
    // Either test is enough: the map sweep finds the machine as the object under the finger, or
    // the finger lies within the machine's own node.
    return _machine &&
           (_sweep.objectUnder(finger) == _machine || Utils::nodeContainsPoint(_machine, finger));
}

bool MachineOnClickMenu::overQueue(const eng::Vec2& finger) const {
    // The panel is null until buildMenu has run and again after onExit, and then no finger is over
    // the queue.
    return _slotPanel && Utils::nodeContainsPoint(_slotPanel, finger);
}

const MachineOnClickMenu::BoxRest* MachineOnClickMenu::restOf(const Widget* box) const {
    // Boxes are matched by pointer. The returned address points into _rests, so it must not be
    // kept once that list changes or onExit clears it.
    const auto at = std::find_if(_rests.begin(), _rests.end(),
                                 [box](const BoxRest& rest) { return rest.box == box; });
    return at == _rests.end() ? nullptr : &*at;
}

void MachineOnClickMenu::followFinger(Widget* box) {
    // The touch position is in world space while a node's position is in its parent's space, hence
    // the conversion.
    if (eng::Node* parent = box->getParent())
        box->setPosition(parent->convertToNodeSpace(box->getTouchMovePosition()));
}

void MachineOnClickMenu::putBack(Widget* box) {
    // The resting place is the one buildBox recorded, so however far the box was dragged it
    // returns exactly there. A box without a record keeps its position and only drops back to the
    // normal depth.
    if (const BoxRest* rest = restOf(box)) box->setPosition(rest->position);
    box->setLocalZOrder(0);
}

// ---- products ----

void MachineOnClickMenu::itemOnTouch(eng::Ref* sender, TouchEventType type) {
    auto* box = dynamic_cast<Widget*>(sender);
    const BoxRest* rest = restOf(box);
    // A failed cast or an unknown box has no rest entry, and a closing menu takes no more input.
    if (!rest || isClosing()) return;
    // Copied, so the rest of the handler does not depend on the entry in _rests.
    const std::string itemId = rest->itemId;
    Widget* icon = iconOfBox(box);
    // buildBox greys the icon of a locked product. Such a product only tells the level that
    // unlocks it and cannot be dragged.
    const bool grey = icon && icon->isGrey();
    switch (type) {
        case TouchEventType::BEGAN: {
            // The tooltip is chosen only for a grey icon that carries a ButtonComponent; otherwise
            // a press opens the recipe popup.
            if (ButtonComponent* tooltip = grey ? tooltipOf(icon) : nullptr) {
                LanguageManager* texts = LanguageManager::getInstance();
                tooltip->callDetailBoxMenu(
                    texts->getStringForKey("normalPhase.unlockAt.head") + " " +
                    std::to_string(StaticDataManager::getInstance()->getItemUnlockLevel(itemId)) +
                    " " + texts->getStringForKey("normalPhase.unlockAt.tail"));
            } else if (itemOf(icon)) {
                callPopupMenu(box, itemId);
                SoundManager::getInstance()->playMachineProductIconTapOnEffect();
            }
            if (ProdItemComponent* item = itemOf(icon)) item->onTouchBegan();
            box->setLocalZOrder(kDraggedZ);
            return;
        }
        case TouchEventType::MOVED: {
            if (eng::Node* drop = box->getChildByName("drop")) drop->setVisible(false);
            // A locked product stays in place: neither the preview nor the highlight below is
            // reached.
            if (grey) return;
            followFinger(box);
            const eng::Vec2 finger = box->getTouchMovePosition();
            // The queue counts as part of the machine, both for the preview here and for the drop
            // at the end of the touch. Both branches run on each move event, which is harmless
            // because addTempJob skips a row that is already filled.
            if (overMachine(finger) || overQueue(finger)) {
                _machine->setHighlight(true);
                addTempJob(itemId);
            } else {
                _machine->setHighlight(false);
                // Takes the preview out of the free row as soon as the finger leaves the machine
                // and the queue.
                setEmpty();
            }
            // The popup is placed relative to the box, so it has to be moved along with it.
            updateDetailMenuPosition(box);
            return;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: {
            if (ButtonComponent* tooltip = grey ? tooltipOf(icon) : nullptr) {
                tooltip->removeDetailBoxMenu();
            } else {
                const eng::Vec2 finger = box->getTouchEndPosition();
                // The order of the tests matters, since addNewJob spends the ingredients: it is
                // reached only over a valid target and with a free row. With 3 rows and _curSlot 3
                // the test 3 < 3 fails and no job is tried.
                const bool dropped = (overMachine(finger) || overQueue(finger)) &&
                                     _curSlot < getSlotCount() && addNewJob(itemId, false);
                // A refused drop leaves no preview behind.
                if (dropped) {
                    // addNewJob has already moved _curSlot on to the next row here, so the new
                    // job's row is left alone; only the refused branch clears the row at _curSlot.
                    box->setColor(eng::Color3B::WHITE);
                } else {
                    setEmpty();
                }
                removePopupMenu();
                if (eng::Node* drop = box->getChildByName("drop")) drop->setVisible(!grey);
                refreshHelpMark();
            }
            // Done for locked products too, so no path leaves the machine highlighted after the
            // touch.
            if (_machine) _machine->setHighlight(false);
            if (ProdItemComponent* item = itemOf(icon)) item->onTouchEnded();
            putBack(box);
            // The drop may have moved a tutorial on, so its step is read again and the next target
            // starts to pulse.
            setupForTutorial();
            return;
        }
    }
}

void MachineOnClickMenu::slotOnTouch(eng::Ref* sender, TouchEventType type) {
    // A queued job only reacts to the press; it cannot be dragged out or cancelled here.
    pressFeedback(sender, type);
}

// ---- diamonds ----

void MachineOnClickMenu::speedUpBtnOnTouch(eng::Ref* sender, TouchEventType type) {
    // The purchase is handed over as a callback, so diamondSpendTap decides whether and when this
    // tap spends anything.
    diamondSpendTap(
        sender, type, [this] { instantFinish(); }, _speedUpPanel);
    if (type == TouchEventType::ENDED) refreshHelpMark();
}

void MachineOnClickMenu::addSlotBtnOnTouch(eng::Ref* sender, TouchEventType type) {
    diamondSpendTap(sender, type, [this] { addNewSlot(); });
}

// ---- the recipe popup ----

void MachineOnClickMenu::callPopupMenu(Widget* icon, const std::string& itemId) {
    // The popup is placed only when toggleBeside reports true.
    if (ProductPopupMenu::toggleBeside(icon, itemId)) updateDetailMenuPosition(icon);
}

void MachineOnClickMenu::updateDetailMenuPosition(Widget* icon) {
    eng::Scene* scene = runningScene();
    // The popup belongs to the running scene and is looked up by name each time, so no pointer is
    // left behind when it closes; without one there is nothing to move.
    auto* popup =
        scene ? dynamic_cast<ProductPopupMenu*>(scene->getChildByName(ProductPopupMenu::kNodeName))
              : nullptr;
    if (!popup || !icon) return;
    using Direction = ProductPopupMenu::MenuDirection;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const float ps = popup->getScale();
    // Half sizes are used because the popup's position is taken as its centre.
    const float halfW = popup->getContentSize().width * ps / 2;
    const float halfH = popup->getContentSize().height * ps / 2;
    const eng::Vec2 at = popup->getPosition();
    const float left = at.x - halfW, right = at.x + halfW;
    const float bottom = at.y - halfH, top = at.y + halfH;
    const bool fitsVertically = bottom >= 0 && top <= visible.height;
    const bool fitsHorizontally = left >= 0 && right <= visible.width;

    // The popup changes side only where the side it stands on would leave
    // the screen, and only to a side where it fits the other way.
    Direction direction = popup->getDirection();
    if (right > visible.width && top <= visible.height && bottom >= 0) {
        if (fitsVertically) direction = Direction::Left;
    } else if (left < 0 && top <= visible.height && bottom >= 0) {
        if (fitsVertically) direction = Direction::Right;
    } else if (top > visible.height && right <= visible.width && left >= 0) {
        if (fitsHorizontally) direction = Direction::Bottom;
    } else if (bottom < 0 && right <= visible.width && left >= 0) {
        if (fitsHorizontally) direction = Direction::Top;
    }
    popup->setDirection(direction);

    const eng::Vec2 p = icon->getPosition();
    const float s = icon->getScale();
    const eng::Size size = icon->getContentSize();
    // The near edge of the popup stands one full icon size from the icon's position. Example: for
    // an icon at x 100 with width 80 and scale 1, and halfW 100, the right side gives 100 + 80 +
    // 100 = 280, so the popup begins at 180.
    eng::Vec2 beside = p;
    switch (direction) {
        case Direction::Right:
            beside.x = p.x + size.width * s + halfW;
            break;
        case Direction::Left:
            beside.x = p.x - size.width * s - halfW;
            break;
        case Direction::Top:
            beside.y = p.y + size.height * s + halfH;
            break;
        case Direction::Bottom:
            beside.y = p.y - size.height * s - halfH;
            break;
    }
    // The place was worked out in the space of the icon's parent, but the popup hangs in the
    // scene.
    eng::Vec2 world = icon->getParent() ? icon->getParent()->convertToWorldSpace(beside) : beside;
    // Whatever the side, the popup stays on the screen.
    if (world.x + halfW > visible.width) world.x = visible.width - halfW + 1;
    // The left and bottom limits are applied last and win for a popup larger than the screen. The
    // one unit of overhang matters: with halfW 100 the centre is set to 99 and the left edge to
    // -1, so the next call sees an overflow and can change the side.
    if (world.x - halfW < 0) world.x = halfW - 1;
    if (world.y + halfH > visible.height) world.y = visible.height - halfH + 1;
    if (world.y - halfH < 0) world.y = halfH - 1;
    popup->setPosition(world);
}

void MachineOnClickMenu::removePopupMenu() {
    eng::Scene* scene = runningScene();
    if (!scene) return;
    // A touch may have opened either the recipe popup or the unlock tooltip, so both are looked
    // for by name.
    for (const char* name : {ProductPopupMenu::kNodeName, DetailBoxMenu::kNodeName}) {
        if (eng::Node* shown = scene->getChildByName(name)) shown->removeFromParentAndCleanup(true);
    }
}

// ---- tutorials ----

void MachineOnClickMenu::setupForTutorial() {
    TutorialProgress& tutorials = TutorialProgress::get();
    // The front of _productBoxes is the second box of the row, the first one being the help box.
    Widget* firstProduct = _productBoxes.empty() ? nullptr : iconOfBox(_productBoxes.front());
    if (tutorials.isRunning(kAddProductionTutorial)) {
        // Once set here the flag stays set, and addNewJob and instantFinish then report to the
        // tutorial listeners.
        _tutorial = true;
        // An empty step compares unequal to every number, so nothing pulses when no step is
        // running.
        const std::optional<int> step = tutorials.runningStep(kAddProductionTutorial);
        const bool bakery = dynamic_cast<Bakery*>(_machine) != nullptr;
        if (bakery && step == 1 && firstProduct) {
            UIAction::itemHighlightAnimation(firstProduct);
        } else if (firstProduct) {
            // At the other steps, or in another kind of machine, the product gets its plain colour
            // back.
            firstProduct->setColor(eng::Color3B::WHITE);
        }
        if (bakery && step == 2 && _speedUpButton) UIAction::itemHighlightAnimation(_speedUpButton);
    }
    if (tutorials.isRunning(kMarkHelpTutorial)) {
        _tutorial = true;
        const std::optional<int> step = tutorials.runningStep(kMarkHelpTutorial);
        const bool mill = dynamic_cast<Feedmill*>(_machine) != nullptr;
        // This tutorial points at the product in step 0, where the one above does so in step 1.
        if (mill && step == 0 && firstProduct) UIAction::itemHighlightAnimation(firstProduct);
        if (mill && step == 2 && _helpIcon) UIAction::itemHighlightAnimation(_helpIcon);
    }
}
