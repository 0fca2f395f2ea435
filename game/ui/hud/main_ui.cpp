#include "game/ui/hud/main_ui.h"

MainUI* MainUI::create() { return eng::createAutoreleased<MainUI>(); }
