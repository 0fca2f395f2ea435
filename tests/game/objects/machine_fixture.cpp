/*
 * Sets up and takes down the running scene in which the machine tests place their machines, and
 * gives them time, taps, records and jobs. Much of the state lives in singletons and globals that
 * outlast a test, so SetUp puts each into a known state and TearDown clears the world and the
 * guild again. Records belong to the test while the machines on the scene work on them directly,
 * so the nodes have to go first.
 */
#include "tests/game/objects/machine_fixture.h"

#include <fstream>
#include <sstream>

#include "engine/core/autorelease_pool.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bounds.h"
#include "game/data/social/guild_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/data/static/string_builder.h"
#include "game/net/mqtt_manager.h"
#include "game/net/server_action_manager.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/world/world_fixture.h"

namespace farmtest {

namespace {

eng::Director* director() { return eng::Director::getInstance(); }

// Copies by pointer and size, so the text does not depend on an end mark in the buffer.
std::string batchText() {
    const StringBuilder& batch = ServerActionManager::getInstance()->getGeneralBatch();
    return std::string(batch.getData(), static_cast<size_t>(batch.getSize()));
}

}  // namespace

void MachineTest::SetUp() {
    AssetTest::SetUp();
    // The game's loader, filled once for the process.
    AssetManager::getInstance();
    drain();
    // A static local is set up once per process, so the first test reads the file and later ones
    // share the data already loaded.
    static const bool staticDataRead = [] {
        std::ifstream file(sourceDir() + "res/staticData.txt");
        std::stringstream text;
        text << file.rdbuf();
        StaticDataManager::getInstance()->setData(text.str());
        return true;
    }();
    (void)staticDataRead;
    director()->runWithScene(eng::Scene::create());
    // One frame with a step of zero runs before the running scene is asked for below.
    director()->mainLoop(0.0f);
    map = loadSmallFarmMap();
    // A failure here leaves SetUp at once. GoogleTest then skips the test body but still calls
    // TearDown, which therefore has to cope with a half-built state.
    ASSERT_NE(map, nullptr);
    layer = map->getLayer("Tile Layer 1");
    director()->getRunningScene()->addChild(map);
    root = eng::Node::create();
    director()->getRunningScene()->addChild(root);
    WorldObjectManager::getInstance()->setMapRoot(root);
    _debug = false;
    _gameState = 3;
    account_user_id = "u1";
    _worldID = "u1-farm";
    setNow(kStart);
    // Level 8 lies above the level 6 at which the help tests still find help available.
    users.setUserLevel(UserDataManager::PLAYER, 8);
    MQTTManager* mqtt = MQTTManager::getInstance();
    mqtt->setJoinedGuild(true);
    GuildData* guild = mqtt->getGuildData();
    guild->guild_id = "G1";
    // Three helpers sharing 600 s make 200 s each, the amount the help tests pass for one helper.
    guild->helper_limit = 3;
    guild->total_boost_time = 600;
    // Taken last, so that anything written to the batch during the setup stays out of
    // newActions().
    batchStart = batchText().size();
}

void MachineTest::TearDown() {
    MQTTManager::getInstance()->setJoinedGuild(false);
    WorldObjectManager* world = WorldObjectManager::getInstance();
    // The list and the map root are emptied before the director is reset and the pool drained.
    // Only after that are the records freed, since a machine still alive would point into them.
    world->getWorldObjectList().clear();
    world->setMapRoot(nullptr);
    world->cleanWorldObjectData();
    director()->reset();
    eng::AutoreleasePool::getInstance()->drain();
    records.clear();
    AssetTest::TearDown();
}

void MachineTest::setNow(int64_t ms) {
    ServerTimeManager::getInstance()->setServerTime(static_cast<unsigned long long>(ms));
}

int64_t MachineTest::now() {
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
}

// The step drives the scene only; tests that need another server time call setNow().
void MachineTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) director()->mainLoop(dt);
}

void MachineTest::tap(const eng::Vec2& point) {
    director()->getEventDispatcher()->touchBegan(0, point);
    director()->getEventDispatcher()->touchEnded(0, point);
}

eng::Vec2 MachineTest::pointOnSkeleton(eng::SkeletonAnimation* skeleton) {
    if (!skeleton) return eng::Vec2::ZERO;
    eng::SkeletonBounds bounds;
    bounds.update(*skeleton->getSkeleton());
    // The middle of the points found, well inside the (convex) boxes.
    eng::Vec2 sum;
    // Tries a grid of 60 by 60 points, 10 apart, with x from -300 to 290 and y from 0 to 590,
    // against the boxes in the current pose. Hits at (0, 0), (10, 0) and (20, 0) would give (10,
    // 0).
    int found = 0;
    for (float y = 0; y < 600; y += 10) {
        for (float x = -300; x < 300; x += 10) {
            if (!bounds.containsPoint(x, y)) continue;
            sum += eng::Vec2(x, y);
            ++found;
        }
    }
    // Without a hit there is nothing to divide by.
    if (found == 0) return eng::Vec2::ZERO;
    return skeleton->convertToWorldSpace(sum / static_cast<float>(found));
}

// The batch must not become shorter than it was at the start, or substr throws.
std::string MachineTest::newActions() const { return batchText().substr(batchStart); }

ProductionBuildingData* MachineTest::storedRecord(const std::string& id, const std::string& model,
                                                  bool launched) {
    auto record = std::make_unique<ProductionBuildingData>();
    record->world_object_id = id;
    record->world_object_model_id = model;
    record->world_id = _worldID;
    record->sub_class = _productionBuildingSubClassName;
    record->capacity = 3;
    record->is_launched = launched ? 1 : 0;
    record->finish_time = kStart + 60'000;
    // The vector holds pointers, so a record keeps its address when the vector grows and the
    // returned pointer stays valid until TearDown.
    records.push_back(std::move(record));
    return records.back().get();
}

ProductionData* MachineTest::job(const std::string& id, const std::string& itemId,
                                 int64_t finishMs) {
    // The caller takes over the new job; the tests hand it straight to a record's queue.
    auto* production = new ProductionData();
    production->production_id = id;
    production->item_id = itemId;
    production->finish_time = finishMs;
    return production;
}

}  // namespace farmtest
