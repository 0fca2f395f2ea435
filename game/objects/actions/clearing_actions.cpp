/*
 * Spends one tool to clear an obstacle: all checks come first, then the tool leaves storage, the
 * action is queued for the server and the removal starts.
 */
#include "game/objects/actions/clearing_actions.h"

#include <vector>

#include "game/data/static/game_globals.h"
#include "game/net/server_action_manager.h"
#include "game/objects/actions/door_steps.h"
#include "game/objects/obstacle.h"
#include "game/services/utils.h"

namespace player_actions {

ActionResult clearObstacle(Obstacle* obstacle, const std::string& toolId) {
    // The removal test keeps a second call, made while the obstacle is on its way out, from
    // spending another tool.
    if (!obstacle || obstacle->getIsRemoving())
        return ActionResult::refused("no obstacle to clear");
    if (toolId != obstacle->getToolID())
        return ActionResult::refused("not the tool for the obstacle");
    const std::vector<ActionResult::ItemCount> tool{{toolId, 1}};
    ActionResult stock = checkStock(tool);
    if (!stock) return stock;
    takeItems(tool);
    if (!_debug) {
        ServerActionManager::getInstance()->insertDestructAction(
            Utils::generateUUID(), obstacle->getName(), toolId, _worldID,
            obstacle->getWorldObjectModelID());
    }
    obstacle->onDestory();
    return ActionResult::done();
}

}  // namespace player_actions
