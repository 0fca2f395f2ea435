// The silo's storage menu played through its buttons against the
// development server: the three parts bought for diamonds and the upgrade,
// which a fresh login shows as the client did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/resources/file_utils.h"
#include "game/app/error_popup.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/item_data.h"
#include "game/data/static/static_data_manager.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/farm/storage_menu.h"
#include "shared/storage_rules/storage_steps.h"
#include "tests/game/integration/answer_codes.h"
#include "tests/game/integration/farm_flow_fixture.h"
#include "tests/server/game_client.h"

namespace {

using logintest::AnswerCodes;

StorageDataManager* storage() { return StorageDataManager::getInstance(); }

constexpr char kUpgradePage[] = "StorageMenu/popup_bg/storage_inside/increase_storage/";

class StorageUpgradeFlowTest : public logintest::FarmFlowTest {
protected:
    void SetUp() override {
        logintest::FarmFlowTest::SetUp();
        const char* source = std::getenv("FARM_SOURCE_DIR");
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res"});
        // One tap buys: the second-tap rule has its own tests.
        AdvSettingManager::getInstance()->setEnable(AdvSettingManager::DOUBLE_TAP_ENABLE, false);
    }
    void TearDown() override {
        tryClosePopup<StorageMenu>();
        eng::FileUtils::getInstance()->setSearchPaths({});
        logintest::FarmFlowTest::TearDown();
    }
    void sql(const std::string& statement) { servertest::runSql(harness().dbPath(), statement); }
    // Part kinds count from 1 up to StorageMenu::kPartKinds, as the menu's item panels do.
    static std::string siloPart(int k) { return storage_rules::partId("b", k); }
};

TEST_F(StorageUpgradeFlowTest, SiloPartsBoughtForDiamondsAndTheUpgradeHoldAfterAFreshLogin) {
    ASSERT_TRUE(login());
    // Parts are sold for diamonds from level 5.
    sql("UPDATE users SET user_level = 5, premium_coin = 300 WHERE user_id = '" + account_user_id +
        "'");
    // The level and diamonds were written straight into the database, so the client sees them
    // after logging in again. The login before that was needed for the account id.
    ASSERT_TRUE(login());
    registerStores();
    const int capacity = storage()->getSiloInfoCapacity();
    ASSERT_GT(capacity, 0);
    // The expected capacity and part count come from the shared storage rules, so the test follows
    // a change in them instead of fixing the numbers here.
    const int next = storage_rules::nextCapacity(capacity);
    const int need = storage_rules::partsRequired(next);
    int price = 0;
    for (int k = 1; k <= StorageMenu::kPartKinds; ++k) {
        ASSERT_EQ(storage()->getBarnItemQtyByID(siloPart(k)), 0) << "a new account has no parts";
        // Starting from no parts, one tap has to buy the full need of its kind, not a single part.
        // With a need of 3 and unit prices of 8, 8 and 9, say, the sum would be 24 + 24 + 27 = 75.
        price += StaticDataManager::getInstance()->getInstantBuyItemPremium(siloPart(k)) * need;
    }
    ASSERT_GT(price, 0);
    const int diamonds = storage()->getPremiumCoin();
    ASSERT_GE(diamonds, price);

    // Made before the first tap, so that it is in place when the answers to these two request
    // types arrive.
    AnswerCodes answers({"instant-buy", "upgrade-storage"});
    const auto silo = [](StorageMenu* menu) { menu->setType(ItemData::SILO); };
    // The extra brackets keep the comma between the template arguments from splitting the macro's
    // argument in two.
    ASSERT_NE((tryOpenPopup<StorageMenu, StorageMenuReader>(silo)), nullptr);
    frames(0.1f);
    ASSERT_TRUE(tapMenuChild("StorageMenu/popup_bg/button_change_page"));
    for (int k = 1; k <= StorageMenu::kPartKinds; ++k) {
        ASSERT_TRUE(tapMenuChild(std::string(kUpgradePage) + "item" + std::to_string(k) +
                                 "_panel/button_diamond/button_add"));
        EXPECT_EQ(storage()->getBarnItemQtyByID(siloPart(k)), need) << siloPart(k);
    }
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - price);
    // The client raises the capacity at once, before the server has answered; the menu is looked
    // for after some frames have run.
    ASSERT_TRUE(tapMenuChild(std::string(kUpgradePage) + "button_done"));
    EXPECT_EQ(storage()->getSiloInfoCapacity(), next);
    frames(0.1f);
    EXPECT_EQ(findPopup<StorageMenu>(), nullptr) << "the upgrade closes the menu";

    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    // The taps make one instant-buy request for a kind, however many parts it covers, so three
    // kinds give three answers of 0. The upgrade is a single request of its own.
    EXPECT_EQ(answers.codes["instant-buy"], (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(answers.codes["upgrade-storage"], std::vector<int>{0});

    ASSERT_TRUE(login());
    // The stores are registered again after the login, before the silo's capacity is read from the
    // storage manager.
    registerStores();
    EXPECT_EQ(storage()->getSiloInfoCapacity(), next);
    EXPECT_EQ(storage()->getPremiumCoin(), diamonds - price);
    for (int k = 1; k <= StorageMenu::kPartKinds; ++k)
        EXPECT_EQ(storage()->getBarnItemQtyByID(siloPart(k)), 0) << "the upgrade took them";
}

}  // namespace
