#include "game/ui/player/farm_name_popup.h"

#include "game/ui/trade/trade_menu_opener.h"

void FarmNamePopup::tryOpen() { openTradeMenuPlaceholder(kNodeName); }
