#include "bench/game/full_farm_scene.h"

#include <cstdio>

#include "engine/scene/director.h"
#include "game/app/game_scene.h"
#include "game/data/player/user_data_manager.h"
#include "game/net/bundle_data_handler.h"
#include "game/services/utils.h"
#include "game/world/gameplay_layer.h"
#include "game/world/world_object_manager.h"

namespace benchfarm {

namespace {

// The level a player reaches by the season's end: every building unlocked.
constexpr int kTopLevel = 14;

}  // namespace

bool showFullFarm(const FarmBundle& farm, const std::function<void()>& frame) {
    if (!BundleDataHandler::handle(farm.text.data(), farm.text.size(),
                                   ConnectServerManager::OWN_WORLD)) {
        std::fprintf(stderr, "full farm: the bundle was refused\n");
        return false;
    }
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, kTopLevel);
    if (!WorldObjectManager::getInstance()->initGameObjects()) {
        std::fprintf(stderr, "full farm: the farm could not be built\n");
        return false;
    }
    const size_t records = WorldObjectManager::getInstance()->getWorldObjectDatas().size();
    const size_t missing = recordsWithoutObject();
    if (records != farm.placedRecords || missing > 0) {
        std::fprintf(stderr, "full farm: %zu of %zu world records read, %zu without object\n",
                     records, farm.placedRecords, missing);
        return false;
    }
    eng::Director* director = eng::Director::getInstance();
    director->replaceScene(GameScene::create());
    frame();
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    auto* layer = scene ? scene->getChildByName<GameplayLayer*>(GameplayLayer::kNodeName) : nullptr;
    if (!layer) {
        std::fprintf(stderr, "full farm: the game scene has no gameplay layer\n");
        return false;
    }
    // The player looks at the farm.
    layer->focusOn(
        Utils::convertToMapDrawingPosition(
            WorldObjectManager::getInstance()->getMapLayer(),
            eng::Vec2(static_cast<float>(kFarmCentre.x), static_cast<float>(kFarmCentre.y))),
        false);
    for (int i = 0; i < 3; ++i) frame();
    return true;
}

}  // namespace benchfarm
