/*
 * Puts a long-pressed decoration back into the store and takes it off the map. A release on the
 * put-back button runs retrieveBtnOnTouch, which stores the record, removes the owner and closes
 * the menu. The shared long-press base does the rest of the setup and teardown.
 */
#include "game/ui/farm/decoration_long_press_menu.h"

#include "engine/core/ref.h"
#include "game/objects/decoration.h"
#include "game/world/world_object_manager.h"

DecorationLongPressMenu* DecorationLongPressMenu::create(Decoration* owner) {
    return eng::createAutoreleased<DecorationLongPressMenu>(owner);
}

bool DecorationLongPressMenu::init(Decoration* owner) {
    if (!GameObjectLongPressMenu::init(owner)) return false;
    _decoration = owner;
    return true;
}

bool DecorationLongPressMenu::retrieveDecoration() {
    Decoration* owner = _decoration;
    DecorationData* record = owner ? owner->getDecorationInfo() : nullptr;
    // After a put-back _decoration is null, so a second call stops here and cannot store the
    // record or lower the count twice.
    if (!record || owner->getIsDestory()) return false;
    // Leaving the map closes this menu; it must live to the end of the call.
    eng::RefHold self(this);
    record->x = 0;
    record->y = 0;
    WorldObjectManager* world = WorldObjectManager::getInstance();
    world->addDecorationToStore(record);
    world->addNumOfObject(record->world_object_model_id, -1);
    owner->setIsMoved(false);
    owner->quitMovingMode();
    // The owner may be freed as it leaves the map.
    _decoration = nullptr;
    owner->onDestory();
    return true;
}

void DecorationLongPressMenu::retrieveBtnOnTouch() {
    // The hold inside retrieveDecoration ends with that call; this one keeps the menu alive for
    // closeMenu as well.
    eng::RefHold self(this);
    retrieveDecoration();
    closeMenu();
}

void DecorationLongPressMenu::addMoreButtons(const eng::Node* layout) {
    _putBackBox = addButton(layout, 2, kPutBackBoxName, kPutBackPicture, "retrieveBtnRoot is null",
                            "retrieveBtnPtr is null");
}

void DecorationLongPressMenu::addTouchEvents() {
    GameObjectLongPressMenu::addTouchEvents();
    listen(_putBackBox, [this] { retrieveBtnOnTouch(); });
}

void DecorationLongPressMenu::onExit() {
    _putBackBox = nullptr;
    GameObjectLongPressMenu::onExit();
}
