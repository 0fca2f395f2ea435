#include "game/ui/trade/roadside_shop_menu.h"

void RoadsideShopMenu::getItemAction(int, const std::string&, int) {}
