// The machine menu's queue and the construction bar's speed-up, played
// through their widgets against the development server: what the client
// takes and shows, a fresh login shows too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/app/error_popup.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/machine_kinds.h"
#include "game/ui/farm/construction_progress_bar_menu.h"
#include "game/ui/farm/machine_on_click_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/answer_codes.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/server/game_client.h"
#include "tests/support/one_finger.h"

namespace {

using logintest::AnswerCodes;

// Drives a bakery's widgets by touch and checks that the client's own result matches the state a
// later login loads from the server. Each test logs in to get an account, edits its rows by SQL,
// then logs in again so the client loads those rows. A bakery node built from the loaded record
// opens the menu or bar to be tapped. The client's values are checked at once; then the queued
// actions are sent, their answer codes compared, and a last login on a new map repeats the checks.
constexpr const char kBread[] = "product-01-01";

StorageDataManager* storage() { return StorageDataManager::getInstance(); }
WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

// Works from the node's own size and converts the point to world space, where the drag ends: a
// node 100 by 60 gives its local point (50, 30).
eng::Vec2 middleOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

class MachineMenuFlowTest : public logintest::LoginTest, public farmtest::OneFinger {
protected:
    void SetUp() override {
        logintest::LoginTest::SetUp();
        const char* source = std::getenv("FARM_SOURCE_DIR");
        // The environment variable wins over the path compiled in; either way the resources come
        // from the res folder beneath it.
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res"});
        // The tests tap a spending button once and expect the diamonds to go at once, so the
        // setting must be off.
        AdvSettingManager::getInstance()->setEnable(AdvSettingManager::DOUBLE_TAP_ENABLE, false);
    }
    // The root is still null if a test stops before newMap. The map goes before the base fixture's
    // teardown, and the world's pointer to it is cleared too.
    void TearDown() override {
        if (root) root->removeFromParent();
        world()->setMapRoot(nullptr);
        eng::FileUtils::getInstance()->setSearchPaths({});
        logintest::LoginTest::TearDown();
    }
    // True means the batches were handled, not that the server accepted them; the tests read that
    // from the answer codes.
    bool sendEverything() {
        ServerActionManager::getInstance()->pushGeneralAction();
        return runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); });
    }
    void sql(const std::string& statement) { servertest::runSql(harness().dbPath(), statement); }
    // A bakery of the account's on the server: launched with two slots, or
    // a minute from built.
    void insertBakery(int seq, int x, int y, bool launched) {
        const std::string id = account_user_id + "-productionbuilding-01." + std::to_string(seq);
        // Times are in milliseconds, so 60000 puts the end of an unlaunched bakery's construction
        // one minute ahead.
        const long long finish =
            static_cast<long long>(ServerTimeManager::getInstance()->getServerTime()) +
            (launched ? 0 : 60000);
        // The seq column holds 100 plus the argument while the id ends in the argument itself:
        // bakery 1 is stored with seq 101 and an id ending in \".1\".
        sql("INSERT INTO world_objects (object_id, user_id, seq, model_id, sub_class, x, y, "
            "finish_ms, capacity, is_launched) VALUES ('" +
            id + "', '" + account_user_id + "', " + std::to_string(100 + seq) +
            ", 'productionbuilding-01', 'production_building', " + std::to_string(x) + ", " +
            std::to_string(y) + ", " + std::to_string(finish) + ", 2, " + (launched ? "1" : "0") +
            ")");
    }
    // The record the login brought and a bakery built from it on the map.
    Bakery* bakeryOf(int seq) {
        // Must be spelled exactly as in insertBakery, or no record matches and the result is null.
        const std::string id = account_user_id + "-productionbuilding-01." + std::to_string(seq);
        for (const auto& record : world()->getWorldObjectDatas()) {
            // The list holds world objects of several kinds; the cast yields null for those that
            // are not production buildings.
            auto* data = dynamic_cast<ProductionBuildingData*>(record.get());
            if (!data || data->world_object_id != id) continue;
            Bakery* bakery = Bakery::create();
            bakery->setPosition(eng::Vec2(300.0f + 300.0f * static_cast<float>(seq), 200));
            root->addChild(bakery);
            // The bakery is handed a plain pointer to a record the world manager holds, so tests
            // take a new bakery after each later login.
            bakery->createNewInstanceByDataClass(data);
            return bakery;
        }
        return nullptr;
    }
    // Needs a running scene, so it comes after a login. Removing the old root takes the bakeries
    // on it off the scene before a login brings new records.
    void newMap() {
        if (root) root->removeFromParent();
        root = eng::Node::create();
        eng::Director::getInstance()->getRunningScene()->addChild(root);
        world()->setMapRoot(root);
    }
    // The product dragged from its box onto the first free slot.
    bool queueBread(MachineOnClickMenu* menu) {
        // The icon's parent is the drop target. Without a free slot's icon nothing is touched and
        // the result is false.
        eng::Node* freeSlot = menu->getSlotIcon(menu->getCurSlot());
        return freeSlot &&
               dragMenuChild("ProductionMenu/item_box_2", middleOf(freeSlot->getParent()));
    }

    eng::Node* root = nullptr;
};

TEST_F(MachineMenuFlowTest, QueuedJobsABoughtSlotAndASpeedUpAgreeWithTheServer) {
    ASSERT_TRUE(login());
    // Changes only the server's row; the client learns of the level and the diamonds at the login
    // below.
    sql("UPDATE users SET user_level = 5, premium_coin = 200 WHERE user_id = '" + account_user_id +
        "'");
    sql("INSERT OR REPLACE INTO stocks VALUES ('" + account_user_id + "', 'crop-01', 20)");
    insertBakery(1, 22, 68, true);
    ASSERT_TRUE(login());
    newMap();
    Bakery* bakery = bakeryOf(1);
    ASSERT_NE(bakery, nullptr);
    ProductionBuildingData* record = bakery->getProductionBuildingInfo();
    bakery->callOnClickMenu();
    MachineOnClickMenu* menu = bakery->getSubMenu();
    ASSERT_NE(menu, nullptr);
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    // Taken before anything is spent, as the base for both later diamond checks.
    const int diamonds = storage()->getPremiumCoin();

    // Stands before the first drag so that the answers to all the actions below are collected.
    AnswerCodes answers({"produce", "upgrade-production-queue", "instant-finish"});
    ASSERT_TRUE(queueBread(menu));
    ASSERT_TRUE(queueBread(menu));
    ASSERT_EQ(record->getProductions().size(), 2u);
    // Two breads fill the two slots, so the third has to be bought; the capacity goes from 2 to 3
    // on the client before anything is sent.
    ASSERT_TRUE(tapMenuChild("ProductionMenu/slot_3/speedup_panel"));
    EXPECT_EQ(record->capacity, 3);
    ASSERT_TRUE(queueBread(menu));
    ASSERT_EQ(record->getProductions().size(), 3u);
    const int slotPrice = 6;

    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    // Read from the label after a frame with all three breads queued, so the sum below proves that
    // the price shown is the price charged.
    const int speedUpPrice = std::stoi(menu->getSpeedUpPriceText()->getString());
    ASSERT_TRUE(tapMenuChild("ProductionMenu/button_speedup"));
    EXPECT_EQ(record->getProductions().size(), 2u);
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - slotPrice - speedUpPrice);
    // The ids are copied out because the comparison comes after another login. Of three breads one
    // was finished, so two stay.
    std::vector<std::string> queued;
    for (const ProductionData* job : record->getProductions()) queued.push_back(job->item_id);

    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    // One answer for each bread; a missing or extra answer fails the comparison as much as a code
    // other than 0.
    EXPECT_EQ(answers.codes["produce"], (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(answers.codes["upgrade-production-queue"], std::vector<int>{0});
    EXPECT_EQ(answers.codes["instant-finish"], std::vector<int>{0});

    menu->closeMenu();
    newMap();
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - slotPrice - speedUpPrice);
    Bakery* again = bakeryOf(1);
    ASSERT_NE(again, nullptr);
    const ProductionBuildingData* fresh = again->getProductionBuildingInfo();
    EXPECT_EQ(fresh->capacity, 3);
    // The finished bread waits for its harvest on the server; the queue
    // behind it is the client's.
    std::vector<std::string> freshQueue;
    const auto now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    for (const ProductionData* job : fresh->getProductions()) {
        // A job whose finish time equals now counts as finished and is left out, which drops the
        // sped-up bread and keeps the two behind it.
        if (job->finish_time > now) freshQueue.push_back(job->item_id);
    }
    EXPECT_EQ(freshQueue, queued);
}

TEST_F(MachineMenuFlowTest, AConstructionFinishedForDiamondsAgreesWithTheServer) {
    ASSERT_TRUE(login());
    sql("UPDATE users SET premium_coin = 200 WHERE user_id = '" + account_user_id + "'");
    // Not launched and a minute from built, so there is construction time left to pay for.
    insertBakery(2, 22, 68, false);
    ASSERT_TRUE(login());
    newMap();
    Bakery* bakery = bakeryOf(2);
    ASSERT_NE(bakery, nullptr);
    bakery->callConstructionProgressBarMenu();
    auto* bar =
        eng::Director::getInstance()
            ->getRunningScene()
            ->getChildByName<ConstructionProgressBarMenu*>(ConstructionProgressBarMenu::kNodeName);
    ASSERT_NE(bar, nullptr);
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    const int diamonds = storage()->getPremiumCoin();
    const int price = bar->currentPrice();
    // With a price of 0 the diamond checks below would pass without anything being spent.
    ASSERT_GT(price, 0);

    AnswerCodes answers({"instant-construct"});
    ASSERT_TRUE(tapMenuChild("ProductionMenu/button_speedup"));
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - price);
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(answers.codes["instant-construct"], std::vector<int>{0});

    bar->closeMenu();
    newMap();
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - price);
    Bakery* again = bakeryOf(2);
    ASSERT_NE(again, nullptr);
    // The row was inserted with an end a minute ahead, so an end no later than now shows that the
    // server took the speed-up.
    EXPECT_LE(again->getProductionBuildingInfo()->finish_time,
              static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime()));
}

}  // namespace
