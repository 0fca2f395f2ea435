#include "game/ui/trade/truck_order_menu.h"

#include "game/ui/trade/trade_menu_opener.h"

void TruckOrderMenu::tryOpen(bool) { openTradeMenuPlaceholder(kNodeName); }
