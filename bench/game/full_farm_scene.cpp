/*
 * Turns a planned farm's bundle into a running game scene and checks it against the plan's counts
 * before anything is shown. Data goes from the bundle text into the player's managers, then
 * through the farm map into the scene. The work rests on process-wide singletons, so both
 * functions leave their changes in place for whatever runs next.
 */
#include "bench/game/full_farm_scene.h"

#include <cstdio>
#include <memory>

#include "engine/http/http_client.h"
#include "engine/http/recording_http_transport.h"
#include "engine/scene/director.h"
#include "game/app/game_scene.h"
#include "game/data/player/user_data_manager.h"
#include "game/net/bundle_data_handler.h"
#include "game/net/server_link_settings.h"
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
    WorldObjectManager* world = WorldObjectManager::getInstance();
    eng::Node* farmMap = world->loadFarmMap();
    // The scene is made only on a loaded map, so a null map and a failed scene end in the same
    // error below.
    GameScene* game = farmMap ? GameScene::create(farmMap) : nullptr;
    if (!game) {
        std::fprintf(stderr, "full farm: the farm could not be built\n");
        return false;
    }
    const size_t records = world->getWorldObjectDatas().size();
    const size_t missing = recordsWithoutObject();
    const size_t objects = world->getWorldObjectList().size();
    // Counts must match exactly: with 480 records planned, 479 or 481 read both fail. The missing
    // count also catches a record without its object when the totals agree.
    if (records != farm.placedRecords || missing > 0 || objects != farm.worldObjects) {
        std::fprintf(stderr,
                     "full farm: %zu of %zu world records read, %zu without object, "
                     "%zu of %zu world objects\n",
                     records, farm.placedRecords, missing, objects, farm.worldObjects);
        return false;
    }
    eng::Director::getInstance()->replaceScene(game);
    // The layer is looked up in the director's running scene, so this call has to step the
    // director far enough to make the new scene current.
    frame();
    eng::Director* director = eng::Director::getInstance();
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    auto* layer = scene ? scene->getChildByName<GameplayLayer*>(GameplayLayer::kNodeName) : nullptr;
    if (!layer) {
        std::fprintf(stderr, "full farm: the game scene has no gameplay layer\n");
        return false;
    }
    // The player looks at the farm.
    layer->focusOn(Utils::convertToMapDrawingPosition(world->getMapLayer(),
                                                      eng::Vec2(static_cast<float>(kFarmCentre.x),
                                                                static_cast<float>(kFarmCentre.y))),
                   false);
    // These frames run after the camera has moved, making four calls of `frame` on success.
    for (int i = 0; i < 3; ++i) frame();
    return true;
}

void answerEveryRequestEmpty() {
    auto network = std::make_shared<eng::RecordingHttpTransport>();
    network->setResponder([](const eng::RecordedHttpRequest&) {
        return eng::ScriptedHttpReply::answer(200, R"({"state":{"code":0},"data":[]})");
    });
    // Later requests through the shared client get this responder's answer, whatever their URL.
    eng::HttpClient::getInstance()->setTransport(network);
    serverDomain = "http://127.0.0.1:9/";
}

}  // namespace benchfarm
