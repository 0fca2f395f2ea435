/*
 * Sets up and clears away the game world that the order tests run in. SetUp feeds the shared
 * singletons, brings a scene up and hangs a recording truck and board under a map root; TearDown
 * unhooks that root before the director is reset and the pool is drained. The helpers read results
 * from two shared places: the text of the general action batch and the running scene.
 */
#include "tests/game/data/orders_fixture.h"

#include <cstdlib>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/data/static_data_fixture.h"

namespace farmtest {
namespace {

std::string packagedResources() {
    // A variable that is set but empty still wins over the default and gives "/res/".
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/";
}

}  // namespace

// The clock counts microseconds, hence the factor 1000 on kNowMs. It is declared before
// _installed, so it exists when its address is installed and outlives the installation.
OrdersTest::OrdersTest()
    : clock(kNowMs * 1000), _installed(&clock), _packagedLayouts(packagedResources()) {}

void OrdersTest::SetUp() {
    _previousAccount = account_user_id;
    account_user_id = "me";
    ServerTimeManager::getInstance()->setServerTime(kNowMs);
    StaticDataManager::getInstance()->setData(readDataFixture("orders_static_data.json"));
    ServerActionManager::getInstance()->setData(3);

    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    // This frame runs before the map root is created: the nodes below are autoreleased, and a
    // frame drains that pool.
    eng::Director::getInstance()->mainLoop(0.0f);
    _mapRoot = eng::Node::create();
    _truck = eng::createAutoreleased<RecordingTruck>();
    _mapRoot->addChild(_truck, 0, Truck::kNodeName);
    _board = eng::createAutoreleased<RecordingBoard>();
    _mapRoot->addChild(_board, 0, TruckOrderBoard::kNodeName);
    WorldObjectManager::getInstance()->setMapRoot(_mapRoot);
}

void OrdersTest::TearDown() {
    WorldObjectManager::getInstance()->setMapRoot(nullptr);
    WorldObjectManager::getInstance()->getWorldObjectList().clear();
    ServerActionManager::getInstance()->setData(3);
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->drain();
    account_user_id = _previousAccount;
    _debug = false;
    _isTouchable = false;
}

void OrdersTest::advanceSeconds(long long seconds) { clock.advanceMicros(seconds * 1000000); }

std::string OrdersTest::generalBatch() {
    const StringBuilder& batch = ServerActionManager::getInstance()->getGeneralBatch();
    return std::string(batch.getData(), static_cast<size_t>(batch.getSize()));
}

int OrdersTest::actionCount(const std::string& type) {
    const std::string text = generalBatch();
    // The closing quote is part of the key, so counting "sale" does not also count "sale-item".
    const std::string key = "\"type\":\"" + type + "\"";
    int count = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++count;
    return count;
}

NotEnoughResMenu* OrdersTest::openShortfallMenu() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene
               ? dynamic_cast<NotEnoughResMenu*>(scene->getChildByName(NotEnoughResMenu::kNodeName))
               : nullptr;
}

}  // namespace farmtest
