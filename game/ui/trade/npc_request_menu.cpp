#include "game/ui/trade/npc_request_menu.h"

#include "game/ui/trade/trade_menu_opener.h"

void NPCRequestMenu::tryOpen(NPC npc) {
    NPCRequestMenu* menu = eng::createAutoreleased<NPCRequestMenu>();
    if (menu) menu->_npc = npc;
    openTradeMenu(menu, kNodeName);
}
