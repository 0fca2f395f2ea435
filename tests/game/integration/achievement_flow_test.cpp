/*
 * Plays one achievement claim from the tap on the menu to the server and back through a fresh
 * login. The test writes the player's level and count straight into the server's database, logs in
 * again so the client's managers take them up, claims on the row, and sends the queued action. A
 * last login then shows whether the server holds the same tier, count and rewards as the client
 * showed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/error_popup.h"
#include "game/data/player/achievement_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/player/achievement_menu.h"
#include "tests/game/integration/answer_codes.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/server/game_client.h"
#include "tests/support/one_finger.h"
#include "tests/support/scoped_search_path.h"

namespace {

class AchievementFlowTest : public logintest::LoginTest, public farmtest::OneFinger {
protected:
    void SetUp() override {
        logintest::LoginTest::SetUp();
        _padPhone = "phone";
    }
    void TearDown() override {
        eng::Director::getInstance()->getRunningScene()->removeChildByName(
            AchievementMenu::kClassName);
        logintest::LoginTest::TearDown();
        eng::AutoreleasePool::getInstance()->drain();
    }
    // Looks the entry up at each call, so no pointer taken before a login is used after it.
    static AchievementEntry* truckDeliveries() {
        return AchievementManager::getInstance()->getAchievementData()->getAchievementEntry(
            AchievementManager::TRUNK_DELIVERY);
    }

    // Being a member, it is built before SetUp runs and destroyed after TearDown, so it spans the
    // whole test.
    farmtest::ScopedSearchPath layouts{std::string(FARM_SOURCE_DIR) + "/res/"};
};

// A level-6 player whose truck deliveries reached the first tier's goal
// claims it on the achievement menu's claim button: the server takes the
// claim, and the next start-up shows the diamonds and the next tier.
TEST_F(AchievementFlowTest, AGoalReachedAtLevelSixIsClaimedOnItsRowAndTheNextLoginAgrees) {
    ASSERT_TRUE(login());
    // An UPDATE that matches no row changes nothing, so the account has to exist by now; hence the
    // login above.
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET user_level = 6 WHERE user_id = '" + account_user_id + "'");
    servertest::runSql(harness().dbPath(), "UPDATE achievements SET count = 5 WHERE user_id = '" +
                                               account_user_id +
                                               "' AND achievement_id = 'achievement-01'");
    ASSERT_TRUE(login());
    ASSERT_EQ(truckDeliveries()->count, 5);
    // Both baselines are read before the claim, since the last checks expect exactly 2 diamonds
    // and 10 experience more.
    const int diamonds = StorageDataManager::getInstance()->getPremiumCoin();
    const int exp = UserDataManager::getInstance()->getUserExp(UserDataManager::PLAYER);

    logintest::AnswerCodes answers({"claim-achievement"});
    AchievementMenu::tryOpen();
    ASSERT_TRUE(runUntil([] { return findPopup<AchievementMenu>() != nullptr; }, 2.0));
    ASSERT_TRUE(tapMenuChild("AchievementMenu/achievement-01/claim_button"));
    // Checked before the test pushes the batch, so this is the client's own step to tier 2.
    EXPECT_EQ(truckDeliveries()->tier, 2);

    ServerActionManager::getInstance()->pushGeneralAction();
    ASSERT_TRUE(
        runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); }));
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    // One code and no more: a claim answered twice would give {0, 0} and fail here.
    EXPECT_EQ(answers.codes["claim-achievement"], std::vector<int>{0});

    ASSERT_TRUE(login());
    EXPECT_EQ(StorageDataManager::getInstance()->getPremiumCoin(), diamonds + 2);
    EXPECT_EQ(UserDataManager::getInstance()->getUserExp(UserDataManager::PLAYER), exp + 10);
    EXPECT_EQ(truckDeliveries()->tier, 2);
    // The 5 deliveries do not carry over into tier 2; its count starts again from 0.
    EXPECT_EQ(truckDeliveries()->count, 0);
}

}  // namespace
