#include "game/ui/farm/storage_menu.h"

StorageMenu* StorageMenu::create() { return eng::createAutoreleased<StorageMenu>(); }
