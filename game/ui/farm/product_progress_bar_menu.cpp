#include "game/ui/farm/product_progress_bar_menu.h"

ProductProgressBarMenu* ProductProgressBarMenu::create() {
    return eng::createAutoreleased<ProductProgressBarMenu>();
}
