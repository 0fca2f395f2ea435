// The openers of the small menus around the HUD. The menus live on the ui
// floor above, which opens them through the HUD port; these are the names
// the rest of the game calls.

#include "game/services/hud_port.h"
#include "game/services/ui_action.h"

void UIAction::callGoToStorageMenu(int storageType) {
    HudPort::get()->callGoToStorageMenu(storageType);
}

void UIAction::callLevelUpMenu() { HudPort::get()->callLevelUpMenu(); }

void UIAction::callGuildExpMenu() { HudPort::get()->callGuildExpMenu(); }

void UIAction::callNotEnoughResMenu(ProductionMenu* owner, const std::string& productId,
                                    const std::vector<ConsumeItem>& missingItems,
                                    eng::Node* actionTarget) {
    HudPort::get()->callNotEnoughResMenu(owner, productId, missingItems, actionTarget);
}

void UIAction::closeShopMenu() { HudPort::get()->closeShopMenu(); }
