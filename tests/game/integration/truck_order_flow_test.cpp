// An order trashed from the truck order menu and refilled at once for
// diamonds, through the menu's buttons, against the development server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/error_popup.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/ui/trade/truck_order_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/answer_codes.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/server/game_client.h"
#include "tests/support/one_finger.h"

namespace {

using logintest::AnswerCodes;

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }
StorageDataManager* storage() { return StorageDataManager::getInstance(); }
TruckOrderManager* orders() { return TruckOrderManager::getInstance(); }

class TruckOrderFlowTest : public logintest::LoginTest, public farmtest::OneFinger {
protected:
    void SetUp() override {
        logintest::LoginTest::SetUp();
        const char* source = std::getenv("FARM_SOURCE_DIR");
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res"});
    }
    // Takes down what a test that stopped early leaves behind: the menu in the running scene, the
    // map root, and the world manager's pointer to that root. root is null once the test has
    // removed the node itself, so it is not removed twice.
    void TearDown() override {
        if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
            scene->removeChildByName(TruckOrderMenu::kNodeName);
        if (root) root->removeFromParent();
        world()->setMapRoot(nullptr);
        eng::FileUtils::getInstance()->setSearchPaths({});
        logintest::LoginTest::TearDown();
    }
    // Pushes the actions gathered so far and runs the game until the queue reports them all
    // handled; false means that did not happen in time.
    bool sendEverything() {
        ServerActionManager::getInstance()->pushGeneralAction();
        return runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); });
    }
    void sql(const std::string& statement) { servertest::runSql(harness().dbPath(), statement); }
    static void frame() { eng::Director::getInstance()->mainLoop(1.0f / 60.0f); }

    eng::Node* root = nullptr;
};

TEST_F(TruckOrderFlowTest, AnOrderTrashedAndRefilledAtOnceCostsWhatTheServerCharges) {
    ASSERT_TRUE(login());
    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    world()->setMapRoot(root);
    // Level 8's refill price (4) is neither level 10's nor the level-6 3.
    const int level = 8;
    sql("UPDATE users SET user_level = " + std::to_string(level) + " WHERE user_id = '" +
        account_user_id + "'");
    // The level is set on both sides without a second login, since the client works out the price
    // it shows and the server the one it charges. With one side left at the old level the two
    // could differ.
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, level);
    // Handing over the whole interval in one call makes the manager's periodic update fall due
    // now, so there are orders without waiting.
    orders()->update(TruckOrderManager::UPDATE_INTERVAL);
    ASSERT_NE(orders()->getTruckOrderData()->getTruckMission(0), nullptr);
    // Made before the first send, so the create-mission codes begin with the first orders and end
    // with the replacement, which is why back() is checked below.
    AnswerCodes answers({"create-mission", "trash-mission", "instant-trash-mission"});
    // The server has to know the orders just made before one of them is trashed.
    ASSERT_TRUE(sendEverything());
    // Copied as a string, because the refill puts another mission in this slot.
    const std::string trashedId = orders()->getTruckOrderData()->getTruckMission(0)->mission_id;
    const int diamonds = storage()->getPremiumCoin();
    const int price = TruckOrderMenu::instantTrashPrice();
    ASSERT_EQ(price, 4);
    ASSERT_GE(diamonds, price) << "a new account can afford a refill";

    TruckOrderMenu::tryOpen(false);
    frame();
    // The menu counts its tasks from 1 and the data from 0, so task_1 shows mission 0.
    ASSERT_TRUE(tapMenuChild("TruckOrderMenu/task_1/task_bg"));
    ASSERT_TRUE(tapMenuChild("TruckOrderMenu/task_detail/button_trash"));
    // With the second-tap setting on (a new device's default) the first tap
    // only arms the button.
    const bool secondTap =
        AdvSettingManager::getInstance()->isEnable(AdvSettingManager::DOUBLE_TAP_ENABLE);
    for (int tap = secondTap ? 2 : 1; tap > 0; --tap)
        ASSERT_TRUE(tapMenuChild("TruckOrderMenu/button_instant_trash/button_add"));
    // Asked for again after the refill: the new order must sit in the same slot, under another id
    // and not marked as trashed.
    const TruckMission* refilled = orders()->getTruckOrderData()->getTruckMission(0);
    ASSERT_NE(refilled, nullptr);
    EXPECT_NE(refilled->mission_id, trashedId);
    EXPECT_FALSE(refilled->isTrashed());
    const std::string refilledId = refilled->mission_id;
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - price);
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    EXPECT_EQ(answers.codes["trash-mission"], std::vector<int>{0});
    EXPECT_EQ(answers.codes["instant-trash-mission"], std::vector<int>{0});
    ASSERT_FALSE(answers.codes["create-mission"].empty());
    EXPECT_EQ(answers.codes["create-mission"].back(), 0) << "the replacement";

    // The menu and the map root go before the login, and the world manager stops pointing at the
    // removed node. Setting root to null tells TearDown that this is done.
    eng::Director::getInstance()->getRunningScene()->removeChildByName(TruckOrderMenu::kNodeName);
    root->removeFromParent();
    root = nullptr;
    world()->setMapRoot(nullptr);
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - price);
    // Comparing ids shows that the server kept this very order; some other order in the slot would
    // pass the null check too.
    const TruckMission* saved = orders()->getTruckOrderData()->getTruckMission(0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->mission_id, refilledId) << "the server keeps the replacement";
}

}  // namespace
