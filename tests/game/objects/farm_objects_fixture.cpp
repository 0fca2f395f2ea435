/*
 * Builds a small running farm for the object tests and takes it down again: a test clock, static
 * data for two crops, a silo, a scene with a map, and the globals the game reads. Tests put
 * objects on the map with place, move time with seconds, and read results back as popup text,
 * tutorial messages or batch text. Much of this state sits in singletons and globals, so TearDown
 * has to undo what SetUp and the test left there before the next test starts.
 */
#include "tests/game/objects/farm_objects_fixture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bounds.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "engine/ui/text.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/world/asset_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/world/world_fixture.h"

namespace farmtest {
namespace {

eng::Director* director() { return eng::Director::getInstance(); }
WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

// The numbers are written as text. The durations are in seconds: a crop-01 sown now is ripe 5 *
// 1000 milliseconds later.
const char kStaticData[] = R"({"data": {
    "crop-01": {"item_id": "crop-01", "exp": "3", "duration": "5"},
    "crop-02": {"item_id": "crop-02", "exp": "1", "duration": "60"}}})";

}  // namespace

// The clock counts in microseconds and kNowMs in milliseconds, hence the factor of 1000.
FarmObjectsTest::FarmObjectsTest() : clock(kNowMs * 1000), _installed(&clock) {}

void FarmObjectsTest::SetUp() {
    AssetTest::SetUp();
    // The game's loader is made once per process; its skeletons stay.
    AssetManager::getInstance();
    drain();
    LanguageManager::getInstance()->changeLanguage("en");
    // Saved because the account is put back in TearDown; the other globals get fixed values
    // instead.
    _previousAccount = account_user_id;
    account_user_id = "me";
    _worldID = "me-farm";
    _debug = false;
    _gameState = 3;
    _isGameObjectTouched = false;
    // The same moment the clock starts from, so finish times can be worked out from kNowMs.
    ServerTimeManager::getInstance()->setServerTime(kNowMs);
    StaticDataManager::getInstance()->setData(std::string(kStaticData));
    ServerActionManager::getInstance()->setData(3);
    // Small, so that a test can fill the silo with a few items. The storage is given the address
    // of a fixture member, which is why TearDown sets it back to null.
    silo.capacity = 10;
    storage.setSiloInfo(&silo);
    setLevel(10);

    director()->runWithScene(eng::Scene::create());
    // A loop of zero length lets the director take up the scene without any game time passing.
    director()->mainLoop(0.0f);
    const SmallFarmOnStage farm = putSmallFarmOnStage();
    // A failure here ends SetUp and skips the test body, but TearDown still runs, so it must not
    // rely on layer or root.
    ASSERT_NE(farm.layer, nullptr);
    layer = farm.layer;
    root = farm.root;
    world()->setCurWorldUserType(WorldObjectManager::SELF);
    // Taken last, so that whatever set-up wrote to the batch is left out of newActions.
    _batchStart = generalBatch().size();
}

// The world lets go of its objects, records and map before the director is reset and the pool
// drained; otherwise its lists would still point to nodes that are being destroyed.
void FarmObjectsTest::TearDown() {
    world()->setCurMovingObj(WorldObjectManager::kNoMovingObject);
    world()->setCurWorldUserType(WorldObjectManager::SELF);
    world()->setMapRoot(nullptr);
    world()->getWorldObjectList().clear();
    world()->cleanWorldObjectData();
    world()->setMap(nullptr);
    world()->setWorldMapManager(0, 0);
    storage.setSiloInfo(nullptr);
    ServerActionManager::getInstance()->setData(3);
    director()->reset();
    eng::AutoreleasePool::getInstance()->drain();
    account_user_id = _previousAccount;
    _debug = false;
    _isTouchable = false;
    AssetTest::TearDown();
}

// Rounds to whole frames: 0.1 seconds are 6 frames and 1/60 is 1. The clock moves before the loop,
// so a frame sees its own time. The division gives 16666 microseconds, so 300 frames make
// 4,999,800 and not 5,000,000; a job of exactly 5 seconds needs a little more than seconds(5).
void FarmObjectsTest::seconds(float s) {
    const int frames = static_cast<int>(s * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
        clock.advanceMicros(1000000 / 60);
        director()->mainLoop(1.0f / 60.0f);
    }
}

// The last argument of addToMap makes the object occupy its tiles. The list of the world gets it
// too, as it would an object of the game.
void FarmObjectsTest::place(GameObject* object, const eng::Vec2& tile) {
    root->addChild(object);
    object->addToMap(world()->getMap(), layer, tile, true);
    object->setIsReady(true);
    world()->getWorldObjectList().pushBack(object);
}

eng::Vec2 FarmObjectsTest::pointOn(const eng::Vec2& tile, float above) const {
    return Utils::convertToMapDrawingPosition(layer, tile) + eng::Vec2(0, above);
}

// Updates the bounds from the skeleton's present pose and checks that the point lies in one of its
// boxes. A point beside them fails the test here, though the world position is still returned.
eng::Vec2 FarmObjectsTest::pointOnSkin(eng::SkeletonAnimation* skin, const eng::Vec2& inSkin) {
    eng::SkeletonBounds bounds;
    bounds.update(*skin->getSkeleton());
    EXPECT_NE(bounds.containsPoint(inSkin), nullptr);
    return skin->convertToWorldSpace(inSkin);
}

// A negative secondsLeft gives a job that is finished already; 10 gives one due 10,000
// milliseconds from now. The record's id and the job's id are fixed, so a second call in one test
// would add a record with the same ids.
ProductionBuildingData* FarmObjectsTest::recordWithJob(const std::string& itemId,
                                                       long long secondsLeft) {
    auto record = std::make_unique<ProductionBuildingData>();
    record->world_object_id = "me-productionbuilding-farm.1";
    record->world_object_model_id = "productionbuilding-farm";
    record->sub_class = _productionBuildingSubClassName;
    record->is_launched = 1;
    auto* job = new ProductionData();
    job->production_id = "p1";
    job->item_id = itemId;
    job->world_object_id = record->world_object_id;
    const long long now = static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
    job->finish_time = now + secondsLeft * 1000;
    record->pushBackProduction(job);
    // The world owns the record after the move, so this pointer is good until the world's records
    // are cleaned.
    ProductionBuildingData* kept = record.get();
    world()->addWorldObjectData(std::move(record));
    return kept;
}

// Gives everything since set-up, not since the last call. substr throws when the batch has become
// shorter than _batchStart, so actions are to be read before a push empties the batch.
std::string FarmObjectsTest::newActions() const { return generalBatch().substr(_batchStart); }

eng::Scene* FarmObjectsTest::scene() { return director()->getRunningScene(); }

std::string FarmObjectsTest::generalBatch() {
    const StringBuilder& batch = ServerActionManager::getInstance()->getGeneralBatch();
    // The size is passed along, so the text is taken by its length and not up to a closing zero.
    return std::string(batch.getData(), static_cast<size_t>(batch.getSize()));
}

// Empty when no popup is open, so a test can compare with "" to say that nothing was refused.
std::string FarmObjectsTest::popupText() {
    auto* popup = scene()->getChildByName<eng::ui::Text*>(UIAction::kPopupName);
    return popup ? popup->getString() : "";
}

std::string FarmObjectsTest::text(const std::string& key) {
    return LanguageManager::getInstance()->getStringForKey(key);
}

int FarmObjectsTest::messageCount(const std::string& key, const std::string& message) const {
    int n = 0;
    // Both the key and the message must match; the comparison adds 1 or 0.
    for (const auto& sent : tutorials.messages) n += sent.first == key && sent.second == message;
    return n;
}

void FarmObjectsTest::setLevel(int level) { users.setUserLevel(UserDataManager::PLAYER, level); }

}  // namespace farmtest
