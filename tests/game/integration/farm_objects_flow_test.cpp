#include <gtest/gtest.h>

#include <string>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/app/error_popup.h"
#include "game/data/game_globals.h"
#include "game/data/storage_data_manager.h"
#include "game/data/truck_order_manager.h"
#include "game/data/world_object_data.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/crop.h"
#include "game/objects/farm_slot.h"
#include "game/objects/truck.h"
#include "game/ui/farm/farm_slot_on_click_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/server/game_client.h"
#include "tests/support/one_finger.h"

namespace {

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }
StorageDataManager* storage() { return StorageDataManager::getInstance(); }

class FarmObjectsFlowTest : public logintest::LoginTest, public farmtest::OneFinger {
protected:
    void TearDown() override {
        if (root) root->removeFromParent();
        world()->setMapRoot(nullptr);
        storage()->setBarnInfo(nullptr);
        storage()->setSiloInfo(nullptr);
        logintest::LoginTest::TearDown();
    }
    // The first field of the player's world records.
    static ProductionBuildingData* firstFieldRecord() {
        for (const auto& record : world()->getWorldObjectDatas()) {
            if (record->world_object_model_id == FarmSlot::kModelID)
                return dynamic_cast<ProductionBuildingData*>(record.get());
        }
        return nullptr;
    }
    // The barn and the silo, which the farm's building would register.
    static void registerStores() {
        for (const auto& record : world()->getWorldObjectDatas()) {
            auto* store = dynamic_cast<StorageBuildingData*>(record.get());
            if (!store) continue;
            if (store->world_object_model_id == "storage-a") storage()->setBarnInfo(store);
            if (store->world_object_model_id == "storage-b") storage()->setSiloInfo(store);
        }
    }
    bool sendEverything() {
        ServerActionManager::getInstance()->pushGeneralAction();
        return runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); });
    }

    eng::Node* root = nullptr;
};

TEST_F(FarmObjectsFlowTest, AHarvestAReplantingAndADeliveredTruckOrderAreWhatTheNextStartShows) {
    ASSERT_TRUE(login());
    // Truck orders start at level 4; the first one asks for two eggs.
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET user_level = 4 WHERE user_id = '" + account_user_id + "'");
    servertest::runSql(harness().dbPath(), "INSERT OR REPLACE INTO stocks VALUES ('" +
                                               account_user_id + "', 'rawproduct-01', 2)");
    ASSERT_TRUE(login());
    registerStores();

    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    world()->setMapRoot(root);
    FarmSlot* field = FarmSlot::create();
    root->addChild(field);
    ASSERT_NE(firstFieldRecord(), nullptr);
    field->createNewInstanceByDataClass(firstFieldRecord());
    ASSERT_TRUE(runUntil([field] {
        auto* crop = field->getChildByName<Crop*>(FarmSlot::kCropName);
        return crop && crop->getIsReady();
    }));

    const int wheat = storage()->getItemQtyByID("crop-01");
    ASSERT_TRUE(field->harvestCrop());
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), wheat + 2);
    ASSERT_TRUE(runUntil([field] { return !field->getChildByName(FarmSlot::kCropName); }, 5.0));
    FarmSlotOnClickMenu* seeds = FarmSlotOnClickMenu::create(field);
    ASSERT_TRUE(seeds->addNewJob("crop-01", field, true));
    const std::string replantedField = field->getProductionBuildingInfo()->world_object_id;

    Truck* truck = Truck::create();
    root->addChild(truck, 0, Truck::kNodeName);
    truck->putTruckToHome(false);
    TruckOrderManager* orders = TruckOrderManager::getInstance();
    orders->update(TruckOrderManager::UPDATE_INTERVAL);
    ASSERT_NE(orders->getTruckOrderData()->getTruckMission(0), nullptr);
    const int reward = orders->getTruckOrderData()->getTruckMission(0)->reward_coin;
    ASSERT_TRUE(orders->tryFinishOrder(0));
    EXPECT_TRUE(truck->isTruckMoving());
    ASSERT_TRUE(runUntil([truck] { return !truck->isTruckMoving(); }, 35.0));

    const int coins = storage()->getCoin();
    tap(truck->getPosition() + eng::Vec2(20, 50));
    EXPECT_EQ(storage()->getCoin(), coins + reward);
    EXPECT_EQ(orders->getTruckOrderData()->getWaitToCollectMission(), nullptr);
    const int wheatNow = storage()->getItemQtyByID("crop-01");
    const int eggsNow = storage()->getItemQtyByID("rawproduct-01");

    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    root->removeFromParent();
    root = nullptr;
    world()->setMapRoot(nullptr);

    // The next start-up bundle agrees with what the player saw.
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getCoin(), coins + reward);
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), wheatNow);
    EXPECT_EQ(storage()->getItemQtyByID("rawproduct-01"), eggsNow);
    EXPECT_EQ(orders->getTruckOrderData()->getWaitToCollectMission(), nullptr);
    const ProductionBuildingData* replanted = nullptr;
    for (const auto& record : world()->getWorldObjectDatas()) {
        if (record->world_object_id == replantedField)
            replanted = dynamic_cast<const ProductionBuildingData*>(record.get());
    }
    ASSERT_NE(replanted, nullptr);
    ASSERT_EQ(replanted->getProductions().size(), 1u);
    EXPECT_EQ(replanted->getProductions().front()->item_id, "crop-01");
}

}  // namespace
