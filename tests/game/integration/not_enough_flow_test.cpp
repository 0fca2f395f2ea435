// A visitor's request the player cannot fill, bought through the
// not-enough-resources menu's button and served, against the development
// server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/error_popup.h"
#include "game/data/orders/request_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/answer_codes.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/server/game_client.h"
#include "tests/support/one_finger.h"

namespace {

using logintest::AnswerCodes;

// Leaves a player one item short of a visitor's request, buys that item through the menu's button
// and checks that the same tap also serves the visitor. The shortage is set up on the server by
// SQL and on the client through its managers, so no second login is needed before the request.
// Client totals are checked right after the tap, the actions are sent, and a new login must show
// the same totals.
WorldObjectManager* world() { return WorldObjectManager::getInstance(); }
StorageDataManager* storage() { return StorageDataManager::getInstance(); }

class NotEnoughFlowTest : public logintest::LoginTest, public farmtest::OneFinger {
protected:
    void SetUp() override {
        logintest::LoginTest::SetUp();
        const char* source = std::getenv("FARM_SOURCE_DIR");
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res"});
    }
    void TearDown() override {
        // Null when the test has already taken the map down itself, or stopped before making one.
        if (root) root->removeFromParent();
        world()->setMapRoot(nullptr);
        eng::FileUtils::getInstance()->setSearchPaths({});
        logintest::LoginTest::TearDown();
    }
    // Reports only that the batches were handled; whether the server accepted them is read from
    // the answer codes.
    bool sendEverything() {
        ServerActionManager::getInstance()->pushGeneralAction();
        return runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); });
    }
    void sql(const std::string& statement) { servertest::runSql(harness().dbPath(), statement); }

    eng::Node* root = nullptr;
};

TEST_F(NotEnoughFlowTest, AShortRequestBoughtThroughTheButtonIsServedAndTheServerAgrees) {
    ASSERT_TRUE(login());
    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    world()->setMapRoot(root);
    // Visitors come from level 4.
    sql("UPDATE users SET user_level = 4 WHERE user_id = '" + account_user_id + "'");
    // The SQL above reaches only the server, so the client's level is raised separately; the two
    // must agree.
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, 4);
    RequestManager* requests = RequestManager::getInstance();
    // One step slightly longer than the interval makes the manager's update due at once, without
    // waiting in real time.
    requests->update(RequestManager::UPDATE_INTERVAL + 0.1f);
    const RequestData* request = requests->getRequestData(0);
    ASSERT_NE(request, nullptr);
    // Copied now because the request is gone from its slot once served, while these values are
    // needed to the end.
    const std::string itemId = request->item_id;
    const int quantity = request->quantity;
    const int reward = request->price;

    // One short on both sides, and exactly the diamonds it costs.
    const int stock = quantity - 1;
    // For a request of 3 the stock is 2: the purchase makes it 3, and serving the visitor brings
    // it to 0.
    sql("INSERT OR REPLACE INTO stocks VALUES ('" + account_user_id + "', '" + itemId + "', " +
        std::to_string(stock) + ")");
    storage()->setItemQtyByID(itemId, stock);
    const int price = StaticDataManager::getInstance()->getInstantBuyItemPremium(itemId);
    ASSERT_GT(price, 0);
    const int diamonds = storage()->getPremiumCoin();
    ASSERT_GE(diamonds, price) << "a new account can afford one item";
    const int coins = storage()->getCoin();

    AnswerCodes answers({"instant-buy", "complete-request"});
    // The refusal is expected: it is what opens the menu looked up next.
    EXPECT_FALSE(requests->tryFinishRequest(0));
    auto* menu = eng::Director::getInstance()->getRunningScene()->getChildByName<NotEnoughResMenu*>(
        NotEnoughResMenu::kNodeName);
    ASSERT_NE(menu, nullptr);
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    ASSERT_NE(menu->getBuyButton(), nullptr);
    ASSERT_TRUE(tapMenuChild("NotEnoughResMenu/increase_storage_button"));

    EXPECT_EQ(requests->getRequestData(0), nullptr) << "the repeat served the visitor";
    // Only the one missing item is paid for, whatever the quantity requested.
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - price);
    EXPECT_EQ(storage()->getItemQtyByID(itemId), 0);
    EXPECT_EQ(storage()->getCoin(), coins + reward);
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    // A single 0 for each action also shows that the tap neither bought nor served twice.
    EXPECT_EQ(answers.codes["instant-buy"], std::vector<int>{0});
    EXPECT_EQ(answers.codes["complete-request"], std::vector<int>{0});

    root->removeFromParent();
    // Cleared so that TearDown does not remove the same node again.
    root = nullptr;
    world()->setMapRoot(nullptr);
    ASSERT_TRUE(login());
    // These values now come from the login, so they confirm that the server reached the client's
    // totals.
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - price);
    EXPECT_EQ(storage()->getItemQtyByID(itemId), 0);
    EXPECT_EQ(storage()->getCoin(), coins + reward);
}

}  // namespace
