// The trade menus' unfilled behaviour: nothing opens.
#include "game/objects/trade_menus.h"

// Every body passes its own qualified name, because logUnfilledSeam logs a given text only once:
// two methods sharing a text would leave the second one silent.
void TradeMenus::openTruckOrders() { logUnfilledSeam("TradeMenus::openTruckOrders"); }
void TradeMenus::openNewspaper() { logUnfilledSeam("TradeMenus::openNewspaper"); }
void TradeMenus::openRoadsideShop(int) { logUnfilledSeam("TradeMenus::openRoadsideShop"); }
// The argument is left unnamed and out of the text, so requests for different visitors share one
// log line.
void TradeMenus::openVisitorRequest(VisitorNPC::NPC) {
    logUnfilledSeam("TradeMenus::openVisitorRequest");
}
void TradeMenus::openFarmName() { logUnfilledSeam("TradeMenus::openFarmName"); }
void TradeMenus::openAchievements() { logUnfilledSeam("TradeMenus::openAchievements"); }
void TradeMenus::removeGuildHelpRow(const std::string&) {
    logUnfilledSeam("TradeMenus::removeGuildHelpRow");
}
