/*
 * Builds a small menu of cloned layout boxes over a held object and passes its button presses on
 * to that object. buildMenu() clones the panel first, then the rotate box through addButton(), and
 * lets a subclass append more from the same layout. addTouchEvents() needs those boxes to exist
 * already, because listen() skips a null one. A missing part therefore costs its own button but
 * does not stop the rest.
 */
#include "game/ui/farm/game_object_long_press_menu.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/ui/image_view.h"
#include "game/services/button_component.h"
#include "game/services/ui_action.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/farm/item_box_parts.h"
#include "game/world/game_object.h"

GameObjectLongPressMenu* GameObjectLongPressMenu::create(GameObject* owner) {
    return eng::createAutoreleased<GameObjectLongPressMenu>(owner);
}

bool GameObjectLongPressMenu::init(GameObject* owner) {
    // The owner is stored only after initObjectMenu() succeeds, so code that runs inside that call
    // still sees a null _owner.
    if (!owner || !initObjectMenu()) return false;
    _owner = owner;
    return true;
}

void GameObjectLongPressMenu::rotateBtnOnTouch() {
    eng::log("rotateBtnOnTouch is touched");
    _owner->flipXAction(!_owner->getIsFlipped());
}

void GameObjectLongPressMenu::buildMenu() {
    eng::Node* layout = item_boxes::loadLayout(buttonCount());
    _itemPanel = item_boxes::addPanel(this, layout);
    // Without the panel no button is made; _rotateBox stays null and listen() ignores it.
    if (!_itemPanel) return;
    _rotateBox = addButton(layout, 1, kRotateBoxName, kRotatePicture, "rotateBtnRoot is null",
                           "rotateBtnPtr is null");
    addMoreButtons(layout);
}

eng::ui::Widget* GameObjectLongPressMenu::addButton(const eng::Node* layout, int position,
                                                    const char* name, const char* picture,
                                                    const char* missingBox,
                                                    const char* missingIcon) {
    eng::ui::Widget* box = item_boxes::cloneBox(layout, position, missingBox);
    if (!box) return nullptr;
    box->setName(name);
    addChild(box);
    // A box whose icon is no ImageView is still returned and can be pressed, but it has no picture
    // and no feedback component.
    if (auto* icon = dynamic_cast<eng::ui::ImageView*>(item_boxes::iconOf(box, missingIcon))) {
        icon->loadTexture(picture);
        // The icon lies on the box, so it must let the touch through: listen() hangs its handler
        // on the box and reads the finger's place there.
        icon->setTouchEnabled(false);
        icon->addComponent(ButtonComponent::create(0.15f, 0.8f, 0.2f, 1.0f));
        UIAction::itemInitAnimation(icon);
    }
    if (eng::ui::Widget* badge = item_boxes::badgeOf(box)) {
        badge->setTouchEnabled(false);
        badge->setVisible(false);
    }
    if (eng::Node* drop = item_boxes::dropMarkerOf(box)) drop->setVisible(false);
    return box;
}

void GameObjectLongPressMenu::listen(eng::ui::Widget* button, std::function<void()> pressed) {
    if (!button) return;
    button->setSwallowTouches(true);
    button->addTouchEventListener([this, button, pressed = std::move(pressed)](
                                      eng::Ref*, eng::ui::TouchEventType type) {
        // Touches that arrive while the menu is closing are dropped, so a late release cannot run
        // the action.
        if (isClosing()) return;
        // The feedback plays on the icon; the box takes the touch, so the
        // finger's place is the box's.
        eng::ui::Widget* icon = button->getChildByName<eng::ui::Widget*>("product_icon");
        if (type == eng::ui::TouchEventType::MOVED) {
            auto* feedback =
                icon ? dynamic_cast<ButtonComponent*>(icon->getComponent(ButtonComponent::kName))
                     : nullptr;
            if (feedback) feedback->onTouchMoved(button->getTouchMovePosition());
            return;
        }
        // The action runs only for an event on which pressFeedback() returns true; moves have
        // already left above.
        if (pressFeedback(icon, type)) pressed();
    });
}

void GameObjectLongPressMenu::addTouchEvents() {
    addCatchAllListener();
    listen(_rotateBox, [this] { rotateBtnOnTouch(); });
}

void GameObjectLongPressMenu::onExit() {
    // Both are bare pointers to children of this menu, so they are dropped when it leaves the
    // scene.
    _itemPanel = nullptr;
    _rotateBox = nullptr;
    ObjectMenu::onExit();
}
