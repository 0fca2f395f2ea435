#pragma once

#include "game/services/hud_port.h"

// The HUD port of the game: the HUD, the storage fill bar and the guild
// experience bar are the running scene's children of their names, and the
// openers load their popups into the running scene. Set as the HudPort by
// the floors' wiring.
class SceneHudPort final : public HudPort {
public:
    bool findTarget(Target target, eng::Vec2* position) const override;
    void refreshHud() override;
    void refreshStorageBar() override;
    void refreshGuildBar() override;

    void callGoToStorageMenu(int storageType) override;
    void callLevelUpMenu() override;
    void callGuildExpMenu() override;
    void callNotEnoughResMenu(ProductionMenu* owner, const std::string& productId,
                              const std::vector<ConsumeItem>& missingItems,
                              eng::Node* actionTarget) override;
    void closeShopMenu() override;
};
