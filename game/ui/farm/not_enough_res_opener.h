#pragma once

#include <string>
#include <vector>

#include "game/ui/farm/production_menu.h"

class NotEnoughResMenu;
namespace eng {
class Scene;
}  // namespace eng

// The one way the not-enough-resources menu is built: loaded through its
// reader from the owner's layout path, given owner, layout path, product,
// shortfalls and target in that order, centred on the window at
// _onClickMenuZOrder + 10 under its name.
class NotEnoughResOpener {
public:
    // For a step just refused: nothing while the running scene shows such a
    // menu already, so a second refusal behind the offer changes nothing.
    // The product is "" for orders and requests. False when nothing opened.
    static bool open(ProductionMenu* owner, const std::string& productId,
                     const std::vector<ConsumeItem>& missing, eng::Node* actionTarget);
    // The same, replacing a menu that shows (its per-frame step stopped
    // first). False when nothing opened.
    static bool replace(ProductionMenu* owner, const std::string& productId,
                        const std::vector<ConsumeItem>& missing, eng::Node* actionTarget);

private:
    static NotEnoughResMenu* build(eng::Scene* scene, ProductionMenu* owner,
                                   const std::string& productId,
                                   const std::vector<ConsumeItem>& missing,
                                   eng::Node* actionTarget);
};
