/*
 * Everything is checked before anything changes, so a refused call leaves the building, the
 * experience and the action queue as they were.
 */
#include "game/objects/actions/painting_actions.h"

#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/server_action_manager.h"
#include "game/objects/paintable_building.h"
#include "game/services/utils.h"

namespace player_actions {

ActionResult paintPart(PaintableBuilding* building, int part) {
    if (!building || building->getIsLaunched())
        return ActionResult::refused("nothing left to paint");
    // Parts run from 1 to partCount inclusive: with a partCount of 4, parts 0 and 5 are refused.
    if (part < 1 || part > building->getPaintLook().partCount || building->isPartPainted(part))
        return ActionResult::refused("no unpainted part " + std::to_string(part));
    building->markPartPainted(part);
    UserDataManager::getInstance()->addExp(UserDataManager::PLAYER, 1);
    if (!_debug) ServerActionManager::getInstance()->insertPaintAction(1);
    Utils::levelUpProcess();
    return ActionResult::done();
}

}  // namespace player_actions
