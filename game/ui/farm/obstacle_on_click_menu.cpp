#include "game/ui/farm/obstacle_on_click_menu.h"

#include "engine/render/sprite.h"
#include "game/data/game_globals.h"
#include "game/net/server_action_manager.h"
#include "game/objects/obstacle.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"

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

bool ObstacleOnClickMenu::addNewJob(const std::string& toolId, const bool&) {
    Obstacle* obstacle = getObstacle();
    if (!obstacle || obstacle->getIsRemoving() || toolId != obstacle->getToolID()) return false;
    if (!consumeResourceItem(toolId, {ConsumeItem(toolId, 1)}, obstacle)) return false;
    if (!_debug) {
        ServerActionManager::getInstance()->insertDestructAction(
            Utils::generateUUID(), obstacle->getName(), toolId, _worldID,
            obstacle->getWorldObjectModelID());
    }
    obstacle->onDestory();
    return true;
}
