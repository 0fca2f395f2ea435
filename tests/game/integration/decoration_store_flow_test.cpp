// A decoration bought, put back into the store and placed again against
// the development server: each fresh login shows it where the client left
// it, and the second placing costs nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/app/error_popup.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/objects/decoration.h"
#include "game/ui/farm/decoration_long_press_menu.h"
#include "game/ui/farm/shop_placement.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/farm_flow_fixture.h"
#include "tests/server/game_client.h"

namespace {

constexpr char kKegs[] = "decoration-001";

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }
StorageDataManager* storage() { return StorageDataManager::getInstance(); }

class DecorationStoreFlowTest : public logintest::FarmFlowTest {
protected:
    // The player's record of the object after the last login; null when
    // there is none.
    static const WorldObjectData* recordOf(const std::string& id) {
        for (const auto& record : world()->getWorldObjectDatas()) {
            if (record->world_object_id == id) return record.get();
        }
        return nullptr;
    }
    // A fresh start-up with the farm built again.
    bool startAgain() {
        takeFarmDown();
        return login() && buildFarm();
    }
};

TEST_F(DecorationStoreFlowTest, AKegPutBackAndPlacedAgainFreeIsWhereTheNextStartsShowIt) {
    ASSERT_TRUE(login());
    // Kegs are sold from level 3.
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET user_level = 3, coin = 1000 WHERE "
                       "user_id = '" +
                           account_user_id + "'");
    ASSERT_TRUE(login());
    ASSERT_TRUE(buildFarm());

    std::string refusal;
    auto* keg =
        dynamic_cast<Decoration*>(shop_placement::buyAndPlace(kKegs, eng::Vec2(28, 76), &refusal));
    ASSERT_NE(keg, nullptr) << refusal;
    const std::string id = keg->getName();
    const int coins = storage()->getCoin();
    EXPECT_LT(coins, 1000);
    ASSERT_TRUE(DecorationLongPressMenu::create(keg)->retrieveDecoration());
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr) << "the server took the purchase and the put-back";

    ASSERT_TRUE(startAgain());
    EXPECT_EQ(world()->getNumOfDecorationInStore(kKegs), 1);
    EXPECT_EQ(root->getChildByName(id), nullptr) << "a stored keg is not on the farm";
    EXPECT_EQ(world()->getNumOfObject(kKegs), 0);

    GameObject* placed = shop_placement::placeFromStore(kKegs, eng::Vec2(29, 76), &refusal);
    ASSERT_NE(placed, nullptr) << refusal;
    EXPECT_EQ(placed->getName(), id);
    EXPECT_EQ(storage()->getCoin(), coins);
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr) << "the server took the placing";

    ASSERT_TRUE(startAgain());
    EXPECT_EQ(world()->getNumOfDecorationInStore(kKegs), 0);
    EXPECT_NE(root->getChildByName(id), nullptr);
    const WorldObjectData* record = recordOf(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->x, 29);
    EXPECT_EQ(record->y, 76);
    EXPECT_EQ(world()->getNumOfObject(kKegs), 1);
    EXPECT_EQ(storage()->getCoin(), coins);
    takeFarmDown();
}

}  // namespace
