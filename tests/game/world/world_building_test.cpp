/*
 * Builds whole farms from the fixture map and checks the result by node name, grid tile, class,
 * record and log line. A test first fills the world's record and destruction lists, by hand or
 * from a bundle, then calls initGameObjects for the player's farm or initOtherWorld for a visited
 * one, and reads the outcome through the shared world manager. The lists have to be filled before
 * the build, because objects are created from them there. Several tests build both farms, to show
 * that a visit leaves the player's objects, counts and storage info alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/render/draw_node.h"
#include "engine/render/texture2d.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/objects/building.h"
#include "game/objects/decoration.h"
#include "game/objects/farm_slot.h"
#include "game/objects/machine_kinds.h"
#include "game/objects/ranch.h"
#include "game/objects/storage_building.h"
#include "game/objects/truck.h"
#include "game/objects/world_object_kinds.h"
#include "game/world/virtual_3d_bounding.h"
#include "tests/game/world/world_building_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// A missing listener and a disabled one both count as taking no touches.
bool takesTouches(const GameObject* object) {
    return object->getTouchListener() && object->getTouchListener()->isEnabled();
}

// The model follows from the kind and the suffix from the parsed tile: "12,20" of kind 8 gives
// "obstacle-02-c.12,20", and " 9, 16 " loses its blanks to become "9,16". Kinds 1 and 3 share one
// model. The order matters, since one test compares it exactly with the order of the root's
// children.
const std::vector<std::string> kObstacles = {
    // "Tile Layer 2", without touch
    "BG-obstacle-02-b.4,40", "BG-obstacle-02-a.3,50",
    // the map's own properties, in file order
    "obstacle-01-a.5,10", "obstacle-02-c.12,20", "obstacle-02-b.8,14", "obstacle-01-b.9,16",
    "obstacle-01-a.12,30", "obstacle-02-c.7,9", "obstacle-02-a.5,6", "obstacle-01-a.10,30"};
// Listed in the order they join the map root, after the obstacles.
const std::vector<std::string> kFixed = {"home",           "roadsideShop", "truckOrderBoard",
                                         "newspaperStand", "truck",        "GuildHouse"};

// The first list is taken by value, so the shared constant passed in stays unchanged.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(WorldBuildingTest, TheMapIsLoadedWithoutItsEditingAidsAndWithItsDrawingOrder) {
    ASSERT_TRUE(world()->initGameObjects());
    eng::Node* root = world()->getMapRoot();
    eng::TileMap* map = world()->getMap();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildByName("big_map"), map);
    EXPECT_EQ(world()->getMapLayer(), map->getLayer("Tile Layer 1"));
    // 40 columns x 192 + half a tile; 90 rows x 96 / 2 + half a tile.
    EXPECT_EQ(root->getContentSize(), eng::Size(7776, 4368));
    EXPECT_EQ(map->getContentSize(), eng::Size(7776, 4368));
    EXPECT_EQ(root->getAnchorPoint(), eng::Vec2(0, 0));
    // The ground system stands on the drawn size, not on one measured again
    // from the map's content size (which is that size already).
    EXPECT_EQ(Virtual3DBounding::getOrigin(), eng::Vec2(7776, 4 * 4368));
    for (const char* aid : {"Bounding", "home", "cut_tree", "stone", "pond", "bg_tree"}) {
        // Two booleans are compared: for "stone" no world object may be found, while for "home"
        // one must be.
        EXPECT_EQ(dynamic_cast<GameObject*>(root->getChildByName(aid)) == nullptr,
                  std::string(aid) != "home")
            << aid;  // "home" is now the fixed building
    }
    for (const char* gone : {"map_make", "grid_preview", "Tile Layer 2", "tile_can_use"}) {
        EXPECT_EQ(map->getChildByName(gone), nullptr) << gone;
    }
    // This lies below each scenery value checked next, the lowest of which is -8000, so the ground
    // is drawn first.
    EXPECT_EQ(world()->getMapLayer()->getGlobalZOrder(), -10000);
    struct Scenery {
        const char* node;
        std::vector<float> z;
    };
    // Children of one group count up from the group's base, as road does from -3000 to -2998. The
    // bases lie far enough apart that the groups do not mix.
    for (const Scenery& s :
         {Scenery{"cliff", {-1000, -999}}, Scenery{"road", {-3000, -2999, -2998}},
          Scenery{"sea", {-4000}}, Scenery{"tracks", {-8000}}}) {
        std::vector<float> z;
        for (eng::Node* child : root->getChildByName(s.node)->getChildren()) {
            z.push_back(child->getGlobalZOrder());
        }
        EXPECT_EQ(z, s.z) << s.node;
    }
    eng::Texture2D* ground = world()->getMapLayer()->getTexture();
    ASSERT_NE(ground, nullptr);
    // The minifying filter checked below reads mipmap levels, and OpenGL treats a texture without
    // them as incomplete under such a filter.
    EXPECT_TRUE(ground->hasMipmaps());
    EXPECT_EQ(ground->getTexParameters(),
              (eng::Texture2D::TexParams{eng::gl::LINEAR_MIPMAP_NEAREST, eng::gl::LINEAR,
                                         eng::gl::CLAMP_TO_EDGE, eng::gl::CLAMP_TO_EDGE}));
    EXPECT_TRUE(world()->getIsWorldReady());
    EXPECT_EQ(world()->getCurWorldUserType(), WorldObjectManager::SELF);
}

TEST_F(WorldBuildingTest, ObstaclesFollowTheParsingRulesAndFixedObjectsStandAtTheirTiles) {
    ASSERT_TRUE(world()->initGameObjects());
    eng::Node* root = world()->getMapRoot();
    // An exact match in order, so an obstacle entry that must place nothing would show up here as
    // an extra name.
    EXPECT_THAT(objectNames(root), ElementsAreArray(concat(kObstacles, kFixed)));
    EXPECT_EQ(world()->getWorldObjectList().size(), kObstacles.size() + kFixed.size());

    for (const std::string& name : kObstacles) {
        auto* obstacle = root->getChildByName<GameObject*>(name);
        // Obstacles of the background layer carry the "BG-" prefix and are the ones that must not
        // react to touch.
        EXPECT_EQ(takesTouches(obstacle), name.compare(0, 3, "BG-") != 0) << name;
        // Background obstacles hold their tile in the grid just as the others do.
        EXPECT_EQ(occupant(static_cast<int>(obstacle->getMapTileCoord().x),
                           static_cast<int>(obstacle->getMapTileCoord().y)),
                  obstacle)
            << name;
    }
    // The pond takes 3 x 3 tiles: up-left and up-right of its anchor.
    auto* pond = root->getChildByName<GameObject*>("obstacle-02-c.12,20");
    // Two rows up in the same column is one whole tile straight up on a staggered grid. From the
    // anchor (12, 20), row 18 is therefore the middle of the 3 x 3 block and row 16 its far
    // corner.
    EXPECT_EQ(occupant(12, 18), pond);
    EXPECT_EQ(occupant(12, 16), pond);

    struct Fixed {
        const char* name;
        int x, y;
    };
    // The truck is missing from this table because it is checked by its position in pixels, not by
    // a tile.
    for (const Fixed& f :
         {Fixed{"home", 28, 65}, Fixed{"roadsideShop", 18, 79}, Fixed{"truckOrderBoard", 25, 66},
          Fixed{"newspaperStand", 20, 83}, Fixed{"GuildHouse", 15, 46}}) {
        auto* object = root->getChildByName<GameObject*>(f.name);
        ASSERT_NE(object, nullptr) << f.name;
        EXPECT_EQ(object->getMapTileCoord(), eng::Vec2(f.x, f.y)) << f.name;
        EXPECT_EQ(occupant(f.x, f.y), object) << f.name;
        EXPECT_TRUE(object->getIsReady()) << f.name;
    }
    auto* home = root->getChildByName<Building*>("home");
    ASSERT_NE(home->getBuildingInfo(), nullptr);
    // The fixed home gets a record although none was added by this test, and its world id is the
    // one set up by the fixture.
    EXPECT_EQ(home->getBuildingInfo()->world_object_id, "Home.1");
    EXPECT_EQ(home->getBuildingInfo()->world_object_model_id, "home_building");
    EXPECT_EQ(home->getBuildingInfo()->sub_class, "building_model");
    EXPECT_EQ(home->getBuildingInfo()->world_id, "u1-farm");
    EXPECT_EQ(root->getChildByName<Building*>("roadsideShop")->getBuildingInfo()->world_object_id,
              "roadsideshop.1");
    // The board keeps no world record: only the empty one it makes itself.
    const WorldObjectData* board =
        root->getChildByName<Building*>("truckOrderBoard")->getBuildingInfo();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->world_object_id.empty());
    EXPECT_EQ(root->getChildByName<Truck*>("truck")->getPosition(), Truck::kHomePosition);
}

TEST_F(WorldBuildingTest, RecordsBecomeObjectsOrStoredDecorationsAndClearedObstaclesGo) {
    // Coordinates (0, 0) mean different things by class: a machine stands on that tile, while a
    // decoration with them is kept in the store.
    auto* mill = addRecord<ProductionBuildingData>("u1-productionbuilding-02.1",
                                                   "productionbuilding-02", 0, 0);
    auto* help = new HelpRequestData();
    help->type = "production";
    help->completed = 1493795229000;
    mill->setHelpRequestData(help);
    auto* stored = addRecord<DecorationData>("u1-decoration-001.1", "decoration-001", 0, 0);
    // Same model as the stored one but with a real tile, so one record goes to the store and the
    // other onto the map.
    auto* placed = addRecord<DecorationData>("u1-decoration-001.2", "decoration-001", 20, 20);
    addRecord<WorldObjectData>("u1-tractor.1", "tractor-01", 22, 22);
    // Built where a cleared obstacle stood: clearing must not free its tile.
    auto* field = addRecord<ProductionBuildingData>("u1-productionbuilding-farm.1",
                                                    "productionbuilding-farm", 5, 10);
    // A field's record can carry a request too, but only machines ask for help.
    auto* fieldHelp = new HelpRequestData();
    fieldHelp->type = "construction";
    fieldHelp->completed = 1493795229000;
    field->setHelpRequestData(fieldHelp);
    // The model id decides the class, so this becomes a pen although the record is a storage
    // building's. The mismatch is logged and the record is not attached.
    addRecord<StorageBuildingData>("u1-storage-a.1", "ranchbuilding-01", 30, 30);  // wrong kind
    // Three cases: an obstacle whose tile has been built over, one whose tile must become free,
    // and a name that matches nothing and is only logged.
    world()->setDestructionList({"obstacle-01-a.5,10", "obstacle-01-a.10,30", "no-such-object"});

    // Capturing starts before the build because the messages checked below are written during it.
    LogCapture log;
    ASSERT_TRUE(world()->initGameObjects());
    eng::Node* root = world()->getMapRoot();

    auto* machine = root->getChildByName<Machine*>("u1-productionbuilding-02.1");
    ASSERT_NE(machine, nullptr);
    EXPECT_NE(dynamic_cast<Feedmill*>(machine), nullptr);
    EXPECT_EQ(machine->getProductionBuildingInfo(), mill);
    EXPECT_EQ(occupant(0, 0), machine);  // a machine at (0, 0) stands there
    auto* decoration = root->getChildByName<Decoration*>("u1-decoration-001.2");
    ASSERT_NE(decoration, nullptr);
    EXPECT_EQ(decoration->getDecorationInfo(), placed);
    EXPECT_EQ(occupant(20, 20), decoration);
    EXPECT_EQ(root->getChildByName("u1-decoration-001.1"), nullptr);
    EXPECT_EQ(root->getChildByName("u1-tractor.1"), nullptr);
    EXPECT_TRUE(log.contains("Check point"));
    EXPECT_TRUE(log.contains("obst name no-such-object"));
    EXPECT_TRUE(log.contains("World record u1-storage-a.1 does not fit"));
    // The pen keeps the empty record of its own.
    EXPECT_EQ(root->getChildByName<Ranch*>("u1-storage-a.1")->getRanchInfo()->world_object_id, "");

    // The count has to be read first, since getDecorationFromStore takes the record out: the
    // second call for the same model finds nothing.
    EXPECT_EQ(world()->getNumOfDecorationInStore("decoration-001"), 1);
    EXPECT_EQ(world()->getDecorationFromStore("decoration-001"), stored);
    EXPECT_EQ(world()->getDecorationFromStore("decoration-001"), nullptr);
    // Placed objects count themselves; stored decorations do not.
    EXPECT_EQ(world()->getNumOfObject("productionbuilding-02"), 1);
    // Two records of this model exist, but only the placed one is counted.
    EXPECT_EQ(world()->getNumOfObject("decoration-001"), 1);
    EXPECT_EQ(world()->getNumOfObject("productionbuilding-farm"), 1);

    for (const char* cleared : {"obstacle-01-a.5,10", "obstacle-01-a.10,30"}) {
        EXPECT_EQ(root->getChildByName(cleared), nullptr) << cleared;
    }
    auto* slot = root->getChildByName<GameObject*>("u1-productionbuilding-farm.1");
    // Clearing the obstacle at (5, 10) must leave the field as occupant, whereas (10, 30) had no
    // new owner and ends up empty.
    EXPECT_EQ(occupant(5, 10), slot);
    EXPECT_EQ(occupant(10, 30), nullptr);
    EXPECT_EQ(dynamic_cast<FarmSlot*>(slot)->getProductionBuildingInfo(), field);
    for (GameObject* object : world()->getWorldObjectList()) {
        EXPECT_EQ(object->getParent(), root) << object->getName();
    }

    // The machine's production help request runs until its completed time.
    ServerTimeManager::getInstance()->setServerTime(1493795228000ULL);
    EXPECT_TRUE(world()->isObjHelpActive("production"));
    // The field's construction request has the same completed time and has not run out either, yet
    // it does not count because a field is no machine.
    EXPECT_FALSE(world()->isObjHelpActive("construction"));
    // The end is exclusive: at exactly 1493795229000 the request is over, one second after the
    // check that found it active.
    ServerTimeManager::getInstance()->setServerTime(1493795229000ULL);
    EXPECT_FALSE(world()->isObjHelpActive("production"));
}

TEST_F(WorldBuildingTest, TheOwnBundleBuildsThePlayersFarm) {
    applyNetBundle("own_bundle.json", 0);
    ASSERT_TRUE(world()->initGameObjects());
    eng::Node* root = world()->getMapRoot();
    expectOwnBundleObjectsStand();
    auto* ranch = root->getChildByName<ChickenRanch*>("u1-ranchbuilding-01.1");
    ASSERT_NE(ranch, nullptr);
    ASSERT_NE(ranch->getRanchInfo(), nullptr);
    // The pen's animals arrive nested in its bundle record, so this shows that the record was
    // attached together with its contents.
    EXPECT_EQ(ranch->getRanchInfo()->getAnimals().size(), 1u);
    EXPECT_EQ(root->getChildByName<Silo*>("u1-storage-b.1")->getStorageBuildingInfo()->capacity,
              75);
    EXPECT_EQ(world()->getNumOfDecorationInStore("decoration-005"), 1);
    EXPECT_EQ(world()->getNumOfObject("storage-a"), 1);
    EXPECT_EQ(world()->getNumOfObject("ranchbuilding-01"), 1);
    // The bundle's destruction list names these two obstacles, and removing them must also free
    // their tiles.
    EXPECT_EQ(root->getChildByName("obstacle-01-a.12,30"), nullptr);
    EXPECT_EQ(root->getChildByName("obstacle-02-c.7,9"), nullptr);
    EXPECT_EQ(occupant(7, 9), nullptr);
    EXPECT_NE(root->getChildByName("obstacle-01-a.5,10"), nullptr);
    // The bundle's "Home.1" record has no creator; the fixed home keeps its own.
    EXPECT_EQ(objectNames(root).size(), kObstacles.size() - 2 + kFixed.size() + 4);
}

TEST_F(WorldBuildingTest, TheOfflineDemoFarmIgnoresTheRecords) {
    // The flag is read while building, so it must be set before initGameObjects; TearDown switches
    // it off again.
    _debug = true;
    // A valid record on a free tile, which an ordinary build would place; its absence below shows
    // that the demo skips the records.
    addRecord<StorageBuildingData>("u1-storage-a.9", "storage-a", 10, 10);
    ServerTimeManager::getInstance()->setServerTime(1500000000000ULL);
    ASSERT_TRUE(world()->initGameObjects());
    eng::Node* root = world()->getMapRoot();
    EXPECT_EQ(root->getChildByName("u1-storage-a.9"), nullptr);

    auto* barn = root->getChildByName<Barn*>("Barn.1");
    auto* silo = root->getChildByName<Silo*>("Silo.1");
    auto* mill = root->getChildByName<Feedmill*>("productionbuilding-02.1");
    auto* field = root->getChildByName<GameObject*>("productionbuilding-farm.1");
    ASSERT_TRUE(barn && silo && mill && field);
    EXPECT_EQ(occupant(31, 61), barn);
    EXPECT_EQ(occupant(32, 63), silo);
    EXPECT_EQ(occupant(22, 68), mill);
    EXPECT_EQ(occupant(29, 72), field);
    // The same pointers are expected, not equal copies: the storage manager and the buildings work
    // on one record.
    EXPECT_EQ(StorageDataManager::getInstance()->getBarnInfo(), barn->getStorageBuildingInfo());
    EXPECT_EQ(StorageDataManager::getInstance()->getSiloInfo(), silo->getStorageBuildingInfo());
    EXPECT_EQ(barn->getStorageBuildingInfo()->capacity, 50);
    const ProductionBuildingData* info = mill->getProductionBuildingInfo();
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(info->getProductions().size(), 1u);
    EXPECT_EQ(info->getProductions().front()->production_id, "p001");
    EXPECT_EQ(info->getProductions().front()->item_id, "feed-01");
    ASSERT_NE(info->getHelpRequestData(), nullptr);
    EXPECT_EQ(info->getHelpRequestData()->helper_user_ids.size(), 9u);
    EXPECT_EQ(world()->getNumOfObject("productionbuilding-02"), 1);
    // The tile outlines of the demo mode, in one node found by its name.
    auto* outlines =
        world()->getMap()->getChildByName<eng::DrawNode*>(WorldObjectManager::kTileOutlinesName);
    ASSERT_NE(outlines, nullptr);
    EXPECT_FALSE(outlines->getVertices().empty());
    // Shown only while an object is carried, a frame after it is picked up.
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    director->mainLoop(0.0f);
    director->getRunningScene()->addChild(root);
    director->mainLoop(0.0f);
    EXPECT_FALSE(outlines->isVisible());
    // Visibility follows the state at the next frame, so each change of state is followed by one
    // turn of the main loop before it is checked.
    _gameState = kCarryingObjectState;
    director->mainLoop(0.0f);
    EXPECT_TRUE(outlines->isVisible());
    // A state other than carrying hides the outlines again.
    _gameState = 3;
    director->mainLoop(0.0f);
    EXPECT_FALSE(outlines->isVisible());
    // The root is taken off the scene before the director is reset, as the world goes on to build
    // again.
    director->getRunningScene()->removeChild(root);
    director->reset();

    // Building again starts the demo farm afresh.
    ASSERT_TRUE(world()->initGameObjects());
    // Counts and records of the first build must have been dropped: a leftover would give 2 mills
    // here and more than the 4 records of barn, silo, mill and field below.
    EXPECT_EQ(world()->getNumOfObject("productionbuilding-02"), 1);
    EXPECT_EQ(world()->getWorldObjectDatas().size(), 4u);

    // The visited demo farm: barn, silo and feed mill, no help request, and
    // nothing registered or counted.
    StorageBuildingData* ownBarn = StorageDataManager::getInstance()->getBarnInfo();
    ASSERT_TRUE(world()->initOtherWorld());
    eng::Node* other = world()->getOtherWorldMapRoot();
    auto* visitedMill = other->getChildByName<Feedmill*>("productionbuilding-02.1");
    ASSERT_NE(visitedMill, nullptr);
    EXPECT_EQ(visitedMill->getProductionBuildingInfo()->getHelpRequestData(), nullptr);
    EXPECT_FALSE(takesTouches(other->getChildByName<GameObject*>("Barn.1")));
    EXPECT_NE(other->getChildByName("Silo.1"), nullptr);
    // The player's demo farm has this field; the visited one is built without it.
    EXPECT_EQ(other->getChildByName("productionbuilding-farm.1"), nullptr);
    EXPECT_EQ(StorageDataManager::getInstance()->getBarnInfo(), ownBarn);
    EXPECT_EQ(world()->getNumOfObject("storage-a"), 1);
}

TEST_F(WorldBuildingTest, AVisitedFarmIsBuiltBesideThePlayersAndRemoved) {
    applyNetBundle("own_bundle.json", 0);
    ASSERT_TRUE(world()->initGameObjects());
    // These three values are taken before the visit is built and compared after it, which is how a
    // leak into the player's list, grid or counts would be noticed.
    const size_t ownObjects = world()->getWorldObjectList().size();
    GameObject* ownHome = occupant(28, 65);
    const int ownRanches = world()->getNumOfObject("ranchbuilding-01");

    applyNetBundle("friend_bundle.json", 1);
    ASSERT_TRUE(world()->initOtherWorld());
    eng::Node* other = world()->getOtherWorldMapRoot();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, world()->getMapRoot());
    EXPECT_EQ(world()->getOtherWorldMap()->getChildByName("tile_can_use"), nullptr);
    EXPECT_EQ(other->getChildByName("truck"), nullptr);
    EXPECT_EQ(other->getChildByName("obstacle-02-a.5,6"), nullptr);  // the visit's destruction
    // The roadside shop is the one object on a visited farm that still reacts to touch; the loop
    // below requires the opposite of the others.
    EXPECT_TRUE(takesTouches(other->getChildByName<GameObject*>("roadsideShop")));
    for (GameObject* object : world()->getOtherWorldObjectList()) {
        EXPECT_EQ(object->getParent(), other);
        EXPECT_FALSE(object->getIsBelongToPlayer()) << object->getName();
        if (object->getName() != "roadsideShop") {
            EXPECT_FALSE(takesTouches(object)) << object->getName();
        }
    }
    size_t records = 0;
    for (const auto& record : world()->getOtherWorldObjectDatas()) {
        // A record at (0, 0) may be a stored decoration with no node on the map, so such records
        // are passed over.
        if (record->x == 0 && record->y == 0) continue;
        ++records;
        EXPECT_NE(other->getChildByName(record->world_object_id), nullptr)
            << record->world_object_id;
    }
    // Without this the loop above would also succeed if it had checked no record at all.
    EXPECT_GT(records, 0u);
    // Nothing of the visit reaches the player's farm.
    EXPECT_EQ(world()->getWorldObjectList().size(), ownObjects);
    EXPECT_EQ(occupant(28, 65), ownHome);
    EXPECT_EQ(world()->getNumOfObject("ranchbuilding-01"), ownRanches);

    // Leaving the visit: its objects leave the stage and their list.
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    director->mainLoop(0.0f);
    director->getRunningScene()->addChild(other);
    // Taken off a running scene, so the objects go through leaving the stage before the world lets
    // go of the root.
    director->getRunningScene()->removeChild(other);
    world()->setOtherWorldMapRoot(nullptr);
    world()->cleanOtherWorldObjectData();
    EXPECT_TRUE(world()->getOtherWorldObjectList().empty());
    // Emptying the visited list must not touch the player's, which still has its size from before
    // the visit.
    EXPECT_EQ(world()->getWorldObjectList().size(), ownObjects);
    director->reset();
}

// The player's farm and a visited one are built by the same steps: from the
// same bundle they hold the same objects, of the same classes, at the same
// tiles and places, and differ only where the owner does.
TEST_F(WorldBuildingTest, TheSameRecordsBuildTheSameFarmForThePlayerAndForAVisit) {
    // One bundle is read into both sets of lists; the two checks below make sure the farms really
    // start from equal input.
    applyNetBundle("own_bundle.json", 0);
    applyNetBundle("own_bundle.json", 1);
    ASSERT_EQ(world()->getOtherWorldObjectDatas().size(), world()->getWorldObjectDatas().size());
    ASSERT_EQ(world()->getOtherWorldDestructionList(), world()->getDestructionList());
    ASSERT_TRUE(world()->initGameObjects());
    ASSERT_TRUE(world()->initOtherWorld());
    eng::Node* own = world()->getMapRoot();
    eng::Node* visited = world()->getOtherWorldMapRoot();

    std::vector<std::string> ownNames = objectNames(own);
    // The truck exists only on the player's farm, so it is removed from the expected names and
    // accounts for the 1 in the size comparison.
    ownNames.erase(std::remove(ownNames.begin(), ownNames.end(), "truck"), ownNames.end());
    // The visited farm is depth-sorted once, which reorders the map root.
    EXPECT_THAT(objectNames(visited), UnorderedElementsAreArray(ownNames))
        << "the truck stays home";
    EXPECT_EQ(world()->getOtherWorldObjectList().size() + 1, world()->getWorldObjectList().size());
    for (const std::string& name : ownNames) {
        // Adds the object's name to the failures inside the loop, which otherwise would not tell
        // which object differs.
        SCOPED_TRACE(name);
        auto* mine = own->getChildByName<GameObject*>(name);
        auto* theirs = visited->getChildByName<GameObject*>(name);
        ASSERT_NE(theirs, nullptr);
        // typeid on the dereferenced pointers gives the actual class, so a plain base object
        // standing in for a derived one would be caught.
        EXPECT_EQ(typeid(*theirs), typeid(*mine));
        EXPECT_EQ(theirs->getWorldObjectModelID(), mine->getWorldObjectModelID());
        EXPECT_EQ(theirs->getMapTileCoord(), mine->getMapTileCoord());
        EXPECT_EQ(theirs->getPosition(), mine->getPosition());
        EXPECT_TRUE(mine->getIsBelongToPlayer());
        EXPECT_FALSE(theirs->getIsBelongToPlayer());
    }
    // Where the owner differs: the stored decoration is the player's alone.
    EXPECT_EQ(world()->getNumOfDecorationInStore("decoration-005"), 1);
}

TEST_F(WorldBuildingTest, AMissingMapFileBuildsNothing) {
    LogCapture log;
    // The root set by the fixture is replaced before any build, so neither farm finds its map
    // file; TearDown resets it.
    eng::FileUtils::getInstance()->setResourceRoot("/nonexistent");
    EXPECT_FALSE(world()->initGameObjects());
    EXPECT_FALSE(world()->initOtherWorld());
    // The failed build must not leave a half-made root behind or mark the world as ready.
    EXPECT_EQ(world()->getMapRoot(), nullptr);
    EXPECT_FALSE(world()->getIsWorldReady());
    EXPECT_TRUE(log.contains("could not be loaded"));
}

// The classes come from the objects floor at start-up; a program that never
// registered them still gets the map, and nothing stands on it.
TEST_F(WorldBuildingTest, WithoutRegisteredClassesOnlyTheMapIsBuilt) {
    LogCapture log;
    addRecord<ProductionBuildingData>("u1-productionbuilding-01.1", "productionbuilding-01", 20,
                                      40);
    // Empties the registry that the whole test program shares, so the classes have to be put back
    // before this test can end.
    world()->setObjectKinds({});
    const bool built = world()->initGameObjects();
    const std::vector<std::string> standing = objectNames(world()->getMapRoot());
    const size_t listed = world()->getWorldObjectList().size();
    // Results are collected above and checked only after the classes are registered again. A
    // failing ASSERT returns at once, and if it came earlier the tests that follow would build
    // farms without objects.
    initWorldObjectClassMap();

    ASSERT_TRUE(built);
    EXPECT_NE(world()->getMap(), nullptr);
    // front() is evaluated only when the check fails, that is when the list has an element, so it
    // is not called on an empty one.
    EXPECT_TRUE(standing.empty()) << standing.front();
    EXPECT_EQ(listed, 0u);
    EXPECT_EQ(occupant(20, 40), nullptr) << "the record builds nothing";
    EXPECT_TRUE(log.contains("No class is registered for the fixed object home"));
}

}  // namespace
}  // namespace farmtest
