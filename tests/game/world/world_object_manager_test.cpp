#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "game/data/game_globals.h"
#include "game/objects/machine.h"
#include "game/world/world_object_manager.h"

namespace {

class WorldObjectManagerTest : public ::testing::Test {
protected:
    void SetUp() override { account_user_id = "u1"; }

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
    world->addNumOfObject(model, 3);
    EXPECT_TRUE(world->getPlayerObjectsOfModel(model).empty());  // no map yet

    eng::Node* root = eng::Node::create();
    world->setMapRoot(root);
    Machine* third = machineNamed(root, "u1-productionbuilding-02.3");
    Machine* first = machineNamed(root, "u1-productionbuilding-02.1");
    machineNamed(root, "u2-productionbuilding-02.2");                      // another player's
    machineNamed(root, "u1-productionbuilding-02.4");                      // beyond the count
    root->addChild(eng::Node::create(), 0, "u1-productionbuilding-02.2");  // not an object
    EXPECT_EQ(world->getPlayerObjectsOfModel(model), (std::vector<GameObject*>{first, third}));
    EXPECT_TRUE(world->getPlayerObjectsOfModel("productionbuilding-03").empty());
}

}  // namespace
