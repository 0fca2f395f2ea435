#pragma once

#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "game/data/seams/seam.h"

namespace eng {
class Node;
}  // namespace eng

struct ConsumeItem;
class ProductionMenu;

// What the shared feedback (UIAction, Utils) asks of the HUD and of the
// small menus around it, which live on the ui floor above: where a flying
// reward lands, the refreshes its landing makes, and the openers behind
// UIAction's. The ui floor's implementation fills it at start-up through the
// floors' wiring. Unfilled, every call does nothing (logged once) and no
// target is shown, so the icons land at their fallback places.
class HudPort : public SeamSlot<HudPort> {
public:
    // The places a flying reward icon lands on.
    enum class Target {
        EXP,           // the HUD's level and experience display
        COIN,          // the HUD's coin counter
        PREMIUM_COIN,  // the HUD's diamond counter
        SHOP_BUTTON,   // the HUD's shop button
        STORAGE_BAR,   // the storage fill bar's icon
        GUILD_BAR,     // the guild experience bar's icon
    };

    virtual ~HudPort() = default;

    // The target's world position, when it is shown in the running scene.
    virtual bool findTarget(Target target, eng::Vec2* position) const;
    // Each refreshes its node from the current data when it is shown.
    virtual void refreshHud();
    virtual void refreshStorageBar();
    virtual void refreshGuildBar();

    // The openers, as UIAction's of the same names describe them.
    virtual void callGoToStorageMenu(int storageType);
    virtual void callLevelUpMenu();
    virtual void callGuildExpMenu();
    virtual void callNotEnoughResMenu(ProductionMenu* owner, const std::string& productId,
                                      const std::vector<ConsumeItem>& missingItems,
                                      eng::Node* actionTarget);
    virtual void closeShopMenu();
};
