#include "game/ui/farm/construction_progress_bar_menu.h"

ConstructionProgressBarMenu* ConstructionProgressBarMenu::create() {
    return eng::createAutoreleased<ConstructionProgressBarMenu>();
}
