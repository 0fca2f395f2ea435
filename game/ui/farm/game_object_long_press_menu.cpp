#include "game/ui/farm/game_object_long_press_menu.h"

#include "game/world/game_object.h"

GameObjectLongPressMenu* GameObjectLongPressMenu::create(GameObject* owner) {
    return eng::createAutoreleased<GameObjectLongPressMenu>(owner);
}

bool GameObjectLongPressMenu::init(GameObject* owner) {
    if (!owner || !eng::Node::init()) return false;
    _owner = owner;
    return true;
}

void GameObjectLongPressMenu::rotateOwner() { _owner->flipXAction(!_owner->getIsFlipped()); }
