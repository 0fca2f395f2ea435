#include "game/ui/hud/go_to_storage_menu.h"

GoToStorageMenu* GoToStorageMenu::create() { return eng::createAutoreleased<GoToStorageMenu>(); }
