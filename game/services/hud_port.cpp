#include "game/services/hud_port.h"

// The unfilled port: nothing shown, nothing opened.

bool HudPort::findTarget(Target, eng::Vec2*) const {
    logUnfilledSeam("HudPort");
    return false;
}
void HudPort::refreshHud() { logUnfilledSeam("HudPort"); }
void HudPort::refreshStorageBar() { logUnfilledSeam("HudPort"); }
void HudPort::refreshGuildBar() { logUnfilledSeam("HudPort"); }
void HudPort::callGoToStorageMenu(int) { logUnfilledSeam("HudPort"); }
void HudPort::callLevelUpMenu() { logUnfilledSeam("HudPort"); }
void HudPort::callGuildExpMenu() { logUnfilledSeam("HudPort"); }
void HudPort::callNotEnoughResMenu(ProductionMenu*, const std::string&,
                                   const std::vector<ConsumeItem>&, eng::Node*) {
    logUnfilledSeam("HudPort");
}
void HudPort::closeShopMenu() { logUnfilledSeam("HudPort"); }
