#include "game/ui/trade/newspaper_popup_menu.h"

#include "game/ui/trade/trade_menu_opener.h"

void NewspaperPopupMenu::tryOpen(bool) { openTradeMenuPlaceholder(kNodeName); }
