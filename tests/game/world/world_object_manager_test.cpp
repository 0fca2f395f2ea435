/*
 * Drives the world object manager through its public calls and checks the per-model counts, the
 * lookup of a player's objects under the map root, the table of creators and the store of put-away
 * decorations. The manager comes from getInstance(), so what one test adds would still be there in
 * the next. The fixture therefore sets the account id before a test, then drops the root, the
 * records and the id after it. The counts matter beyond their own test: they bound the lookup by
 * name and number newly bought objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "game/data/static/game_globals.h"
#include "game/objects/machine.h"
#include "game/objects/storage_building.h"
#include "game/world/world_object_manager.h"
#include "tests/support/log_capture.h"

namespace {

class WorldObjectManagerTest : public ::testing::Test {
protected:
    // The id is the prefix of the names the tests expect, as in "u1-productionbuilding-02.1" and
    // "u1-storage-a.2".
    void SetUp() override { account_user_id = "u1"; }

    // The manager lets go of the root before the pool is drained, because a root made with
    // create() and left without a parent is released by that drain.
    void TearDown() override {
        world->setMapRoot(nullptr);
        world->cleanWorldObjectData();
        account_user_id.clear();
        eng::AutoreleasePool::getInstance()->drain();
    }

    Machine* machineNamed(eng::Node* root, const std::string& name) {
        Machine* machine = Machine::create();
        machine->setName(name);
        root->addChild(machine);
        return machine;
    }

    WorldObjectManager* world = WorldObjectManager::getInstance();
};

TEST_F(WorldObjectManagerTest, CountsPerModelStartAtZeroAndGoWithTheRecords) {
    EXPECT_EQ(world->getNumOfObject("productionbuilding-01"), 0);
    world->addNumOfObject("productionbuilding-01", 2);
    world->addNumOfObject("decoration-001", 1);
    world->addNumOfObject("decoration-001", -1);  // put back into the store
    // A count may go below zero: 0 - 1 is kept as -1 and not clamped.
    world->addNumOfObject("decoration-002", -1);
    EXPECT_EQ(world->getNumOfObject("productionbuilding-01"), 2);
    EXPECT_EQ(world->getNumOfObject("decoration-001"), 0);
    EXPECT_EQ(world->getNumOfObject("decoration-002"), -1);

    world->cleanWorldObjectData();
    for (const char* model : {"productionbuilding-01", "decoration-001", "decoration-002"}) {
        EXPECT_EQ(world->getNumOfObject(model), 0) << model;
    }
}

TEST_F(WorldObjectManagerTest, PlayerObjectsOfAModelAreFoundByNameUpToTheCount) {
    const std::string model = "productionbuilding-02";
    // The count is set before the root, so the empty result below comes from the missing root and
    // not from a count of zero.
    world->addNumOfObject(model, 3);
    EXPECT_TRUE(world->getPlayerObjectsOfModel(model).empty());  // no map yet

    eng::Node* root = eng::Node::create();
    world->setMapRoot(root);
    Machine* third = machineNamed(root, "u1-productionbuilding-02.3");
    Machine* first = machineNamed(root, "u1-productionbuilding-02.1");
    machineNamed(root, "u2-productionbuilding-02.2");                      // another player's
    machineNamed(root, "u1-productionbuilding-02.4");                      // beyond the count
    root->addChild(eng::Node::create(), 0, "u1-productionbuilding-02.2");  // not an object
    // The result follows the number in the name, not the order of the children: number 3 was added
    // first but comes last.
    EXPECT_EQ(world->getPlayerObjectsOfModel(model), (std::vector<GameObject*>{first, third}));
    EXPECT_TRUE(world->getPlayerObjectsOfModel("productionbuilding-03").empty());
}

TEST_F(WorldObjectManagerTest, EveryCreatorBuildsAnObjectOfItsModel) {
    const auto& creators = world->getWorldObjectClassMap();
    // Pins the size of the table, so adding or removing a creator means changing this number too.
    EXPECT_EQ(creators.size(), 28u);
    for (const auto& [model, create] : creators) {
        GameObject* object = create();
        ASSERT_NE(object, nullptr) << model;
        EXPECT_EQ(object->getWorldObjectModelID(), model);
    }
    EXPECT_EQ(creators.count("decoration-007"), 0u);
}

TEST_F(WorldObjectManagerTest, ProductionYields) {
    struct Case {
        const char* item;
        int yield;
    };
    for (const Case& c : {Case{"product-01-01", 1}, Case{"product-07-01", 1}, Case{"feed-02", 3},
                          Case{"product-02-01", 0}, Case{"crop-01", 0}}) {
        EXPECT_EQ(world->getNumOfReward(c.item), c.yield) << c.item;
    }
}

// A bought object numbers itself after its model's count and hands its new
// record to the world's list, which owns it.
TEST_F(WorldObjectManagerTest, ABoughtObjectsRecordIsNumberedAndOwnedByTheWorld) {
    _worldID = "u1-farm";
    // With one storage-a already counted, the new one becomes number 1 + 1 = 2.
    world->addNumOfObject("storage-a", 1);
    Barn* barn = static_cast<Barn*>(world->getWorldObjectClassMap().at("storage-a")());
    // Must come before createNewInstance(), which copies the tile into the record's x and y.
    barn->setMapTileCoord(eng::Vec2(7, 9));
    barn->createNewInstance();
    ASSERT_EQ(world->getWorldObjectDatas().size(), 1u);
    const WorldObjectData* record = world->getWorldObjectDatas().back().get();
    EXPECT_EQ(barn->getStorageBuildingInfo(), record);
    EXPECT_EQ(record->world_object_id, "u1-storage-a.2");
    EXPECT_EQ(barn->getName(), "u1-storage-a.2");
    EXPECT_EQ(record->sub_class, "storage");
    EXPECT_EQ(record->world_id, "u1-farm");
    EXPECT_EQ(record->x, 7);
    EXPECT_EQ(record->y, 9);
    EXPECT_EQ(world->getNumOfObject("storage-a"), 2);
    _worldID.clear();
}

TEST_F(WorldObjectManagerTest, TheDecorationStoreKeepsOrderAndEmptiesWithTheRecords) {
    auto stored = [&](const std::string& id, const std::string& model) {
        auto record = std::make_unique<DecorationData>();
        record->world_object_id = id;
        record->world_object_model_id = model;
        // Taken before the move, which leaves the unique_ptr empty; the world owns the record
        // while the store hands out the same pointer.
        DecorationData* kept = record.get();
        world->addWorldObjectData(std::move(record));
        world->addDecorationToStore(kept);
        return kept;
    };
    farmtest::LogCapture log;
    DecorationData* first = stored("d1", "decoration-002");
    DecorationData* second = stored("d2", "decoration-002");
    stored("d3", "decoration-009");
    // The first decoration of a model and a later one are logged differently, so two of
    // decoration-002 give one line of each kind.
    EXPECT_EQ(log.count("Add Dec decoration-002"), 1u);
    EXPECT_EQ(log.count("Add num decoration-002"), 1u);
    EXPECT_EQ(world->getNumOfDecorationInStore("decoration-002"), 2);
    EXPECT_EQ(world->getNumOfDecorationInStore("decoration-001"), 0);
    EXPECT_EQ(world->getDecorationFromStore("decoration-002"), first);
    EXPECT_EQ(world->getDecorationFromStore("decoration-002"), second);
    EXPECT_EQ(world->getDecorationFromStore("decoration-002"), nullptr);
    EXPECT_EQ(world->getDecorationFromStore("decoration-001"), nullptr);

    // Record d3 is still in the store here, so the clean-up has both a stored decoration and a
    // count to remove.
    world->addNumOfObject("decoration-009", 1);
    world->cleanWorldObjectData();
    EXPECT_EQ(world->getNumOfDecorationInStore("decoration-009"), 0);
    EXPECT_EQ(world->getDecorationFromStore("decoration-009"), nullptr);
    EXPECT_EQ(world->getNumOfObject("decoration-009"), 0);
}

}  // namespace
