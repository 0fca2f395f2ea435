#include "game/ui/hud/level_up_menu.h"

LevelUpMenu* LevelUpMenu::create() { return eng::createAutoreleased<LevelUpMenu>(); }
