#include <gtest/gtest.h>

#include <string>

#include "game/data/world_object_data.h"
#include "game/world/game_object.h"
#include "game/world/world_object_manager.h"
#include "tests/game/objects/farm_objects_fixture.h"

namespace farmtest {
namespace {

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

class WorldRecordTest : public FarmObjectsTest {
protected:
    // A new object of the model as the build shop makes one: from the
    // creator table, on the map root, given its new record.
    GameObject* buy(const std::string& model) {
        GameObject* object = world()->getWorldObjectClassMap().at(model)();
        root->addChild(object);
        world()->getWorldObjectList().pushBack(object);
        object->createNewInstance();
        return object;
    }
    static const WorldObjectData* recordOf(const std::string& id) {
        for (const auto& record : world()->getWorldObjectDatas()) {
            if (record->world_object_id == id) return record.get();
        }
        return nullptr;
    }
};

// The count numbers the next id and sets the next price: a kind that
// forgets to count hands its second object the first one's id.
TEST_F(WorldRecordTest, EveryKindBoughtTwiceTakesTwoIdsAndCountsBoth) {
    for (const auto& creator : world()->getWorldObjectClassMap()) {
        const std::string& model = creator.first;
        // Animals are bought into a pen, which gives their ids.
        if (model.find("productproducer-") != std::string::npos) continue;
        SCOPED_TRACE(model);
        const GameObject* first = buy(model);
        const GameObject* second = buy(model);
        EXPECT_EQ(first->getName(), "me-" + model + ".1");
        EXPECT_EQ(second->getName(), "me-" + model + ".2");
        EXPECT_NE(recordOf(first->getName()), nullptr);
        EXPECT_NE(recordOf(second->getName()), nullptr);
        EXPECT_EQ(world()->getNumOfObject(model), 2);
    }
}

// Saved objects counted first: the bought one follows them.
TEST_F(WorldRecordTest, ABoughtObjectIsNumberedAfterTheSavedOnesOfItsModel) {
    world()->addNumOfObject("productionbuilding-farm", 3);
    EXPECT_EQ(buy("productionbuilding-farm")->getName(), "me-productionbuilding-farm.4");
    EXPECT_EQ(world()->getNumOfObject("productionbuilding-farm"), 4);
}

}  // namespace
}  // namespace farmtest
