#include "game/ui/farm/obstacle_on_click_menu.h"

#include "engine/render/sprite.h"
#include "game/objects/actions/clearing_actions.h"
#include "game/objects/obstacle.h"
#include "game/services/ui_action.h"

ObstacleOnClickMenu* ObstacleOnClickMenu::create(Obstacle* owner) {
    return eng::createAutoreleased<ObstacleOnClickMenu>(owner);
}

bool ObstacleOnClickMenu::init(Obstacle* owner) {
    if (!owner || !ProductionMenu::init()) return false;
    // Kept only as an AttachedNode: a plain owner pointer could outlive it.
    _obstacle.reset(owner);
    setName(kNodeName);
    if (eng::Sprite* tool = UIAction::createProdIcon(owner->getToolID(), "")) addChild(tool);
    return true;
}

eng::Node* ObstacleOnClickMenu::getOwner() const { return _obstacle.get(); }

bool ObstacleOnClickMenu::addNewJob(const std::string& toolId, const bool&) {
    Obstacle* obstacle = getObstacle();
    const ActionResult cleared = player_actions::clearObstacle(obstacle, toolId);
    // The tool is taken without a target, so the purchase repeats
    // addNewJob(tool, true) on this menu's obstacle.
    offerMissing(toolId, cleared, nullptr);
    return cleared.ok;
}
