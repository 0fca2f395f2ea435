#include "game/ui/farm/game_object_long_press_menu.h"

GameObjectLongPressMenu* GameObjectLongPressMenu::create(GameObject* owner) {
    return eng::createAutoreleased<GameObjectLongPressMenu>(owner);
}

bool GameObjectLongPressMenu::init(GameObject* owner) {
    if (!owner || !eng::Node::init()) return false;
    _owner = owner;
    return true;
}
