#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/create.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/obstacle.h"
#include "game/objects/roadside_shop.h"
#include "game/objects/truck_order_board.h"
#include "game/world/game_object.h"
#include "game/world/virtual_3d_bounding.h"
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

// Every object standing on whole tiles, bought, recorded or of the map, is
// depth-sorted by one box shape over its footprint: a kind with a box of
// its own overlaps its neighbours differently and draws out of order.
TEST_F(WorldRecordTest, EveryKindOnWholeTilesIsSortedByTheSameBoxOverItsFootprint) {
    std::vector<std::pair<std::string, std::function<GameObject*()>>> kinds;
    for (const auto& creator : world()->getWorldObjectClassMap()) {
        if (creator.first.find("productproducer-") == std::string::npos)
            kinds.emplace_back(creator.first, creator.second);
    }
    kinds.emplace_back("stone A", [] { return eng::createAutoreleased<ObstacleStoneA>(); });
    kinds.emplace_back("pond", [] { return eng::createAutoreleased<ObstaclePond>(); });
    kinds.emplace_back("roadside shop", [] { return eng::createAutoreleased<RoadsideShop>(); });
    kinds.emplace_back("order board", [] { return eng::createAutoreleased<TruckOrderBoard>(); });
    const float edge = Virtual3DBounding::getGridEdgeLength();
    ASSERT_GT(edge, 0.0f);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.first);
        const GameObject* object = kind.second();
        const Virtual3DBounding* box = object->getVirtual3DBounding();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getMargin(), 10.0f);
        EXPECT_EQ(box->getSize().x, object->getGridSize().width * edge);
        EXPECT_EQ(box->getSize().y, object->getGridSize().height * edge);
        EXPECT_EQ(box->getSize().z, 100.0f);
    }
}
}  // namespace
}  // namespace farmtest
