#include "game/ui/farm/shop_menu.h"

ShopMenu* ShopMenu::create() { return eng::createAutoreleased<ShopMenu>(); }

void ShopMenu::onDestory() { removeFromParent(); }
