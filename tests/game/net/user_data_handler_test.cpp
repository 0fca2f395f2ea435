/*
 * Feeds account answers to UserDataHandler and checks both the outcome and what reaches the
 * singleton managers. A good answer is spread over the user, storage, achievement, friend and
 * broker managers. A null user stops after the state code and token, and an answer without usable
 * data changes no session at all. Parts of the wrong kind inside a good answer are passed over one
 * by one.
 */
#include "game/net/user_data_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/player/achievement_manager.h"
#include "game/data/player/friend_data_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/item_data.h"
#include "game/net/connect_server_manager.h"
#include "game/net/mqtt_manager.h"
#include "tests/game/net/connect_fixture.h"
#include "tests/support/log_capture.h"

namespace {

UserDataHandler::Outcome handle(const std::string& text) {
    return UserDataHandler::handle(text.data(), text.size());
}

class UserDataHandlerTest : public nettest::ConnectTest {};

TEST_F(UserDataHandlerTest, AKnownAccountIsReadIntoTheManagersThatKeepItsParts) {
    // Has to exist before the answer is handled, as the last check searches the lines logged in
    // between for the token.
    farmtest::LogCapture log;
    // An earlier session is set so that the check below proves a replacement and not just a first
    // value.
    connect()->setUserSession("old");
    ASSERT_EQ(handle(nettest::readNetFixture("user_data.json")), UserDataHandler::LOADED);

    EXPECT_EQ(connect()->getUserSession(), "tok3n-Secret");
    EXPECT_EQ(connect()->getErrorCode(), 0);
    UserDataManager* users = UserDataManager::getInstance();
    EXPECT_EQ(users->getFarmName(UserDataManager::PLAYER), "Sunny Acres");
    EXPECT_EQ(users->getUserLevel(UserDataManager::PLAYER), 6);
    EXPECT_EQ(users->getUserAdditionalProperty(UserDataManager::PLAYER).help_others, 3);

    StorageDataManager* storage = StorageDataManager::getInstance();
    // Stocks are kept in three places, and each getter looks in one of them, so these checks also
    // show that an item was sorted into the right one.
    EXPECT_EQ(storage->getSiloItemQtyByID("crop-01"), 4);
    EXPECT_EQ(storage->getBarnItemQtyByID("feed-01"), 6);
    EXPECT_EQ(storage->getOtherItemQtyByID("ticket-01"), 2);
    // The currencies come from the player's record.
    EXPECT_EQ(storage->getCoin(), 250);
    EXPECT_EQ(storage->getPremiumCoin(), 31);

    // The entry is used without a null check, so the fixture data must hold achievement-01;
    // otherwise the test crashes instead of failing.
    EXPECT_EQ(AchievementManager::getInstance()
                  ->getAchievementData()
                  ->getAchievementEntry("achievement-01")
                  ->count,
              3);
    EXPECT_TRUE(FriendDataManager::getInstance()->isFollowedBy("f1"));
    EXPECT_EQ(users->getAmazonSNS(), "");  // null: the server holds none
    EXPECT_EQ(users->getABTest().ab_test_id, "guild_size");
    EXPECT_EQ(users->getABTest().group, "b");

    // The broker login is made for the account; its password, the token,
    // appears in no log line.
    EXPECT_EQ(MQTTManager::getInstance()->getRequestTopic(),
              "private/command/" + account_user_id + "/server/request");
    EXPECT_FALSE(log.contains("tok3n-Secret"));
}

TEST_F(UserDataHandlerTest, AnUnknownAccountLeavesEverythingButCodeAndToken) {
    StorageDataManager::getInstance()->addSiloItemQtyByID("crop-01", 9);
    // The stocks arrive together with a null user and must not be applied: crop-01 keeps its 9 and
    // crop-02 stays at 0, while code 7 is still stored.
    ASSERT_EQ(
        handle(R"({"state":{"code":7},"data":{"token":"","user":null,"stocks":{"crop-02":"1"}}})"),
        UserDataHandler::UNKNOWN_ACCOUNT);
    EXPECT_EQ(connect()->getErrorCode(), 7);
    EXPECT_EQ(connect()->getUserSession(), "");
    EXPECT_EQ(StorageDataManager::getInstance()->getSiloItemQtyByID("crop-01"), 9);
    EXPECT_EQ(StorageDataManager::getInstance()->getSiloItemQtyByID("crop-02"), 0);
}

TEST_F(UserDataHandlerTest, AnAnswerWithoutItsDataFails) {
    // The same session has to survive each text in turn, which shows that the token is not touched
    // before the answer is known to hold its data.
    connect()->setUserSession("kept");
    // The last one nests far deeper than the parser may recurse.
    const std::string texts[] = {"",
                                 "nope",
                                 "[]",
                                 "{}",
                                 R"({"state":{"code":0}})",
                                 R"({"data":"user"})",
                                 R"({"data":null})",
                                 std::string(1000000, '[')};
    for (const std::string& text : texts) {
        // Cut to 40 characters, as the nested text alone would put a million brackets into a
        // failure message.
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(handle(text), UserDataHandler::MALFORMED);
        EXPECT_EQ(connect()->getUserSession(), "kept");
    }
}

TEST_F(UserDataHandlerTest, PartsOfTheWrongKindAreSkipped) {
    const std::string text = R"({"state":{"code":0},"data":{"token":"t2",
        "user":{"user_id":"u1","coin":"12","premium_coin":"3","user_level":"2","name":"N"},
        "stocks":[1], "achievements":"x", "followers":{}, "followed_by":7,
        "sns_arn":42, "ab_test":{"guild_size":null}}})";
    // Only the user record is usable, and that is enough for LOADED. Its numbers arrive as text,
    // so "12" becomes 12 coins, while the stocks array leaves the silo empty and the numeric
    // sns_arn leaves the endpoint unset.
    ASSERT_EQ(handle(text), UserDataHandler::LOADED);
    EXPECT_EQ(StorageDataManager::getInstance()->getCoin(), 12);
    EXPECT_EQ(StorageDataManager::getInstance()->getNumOfItem(ItemData::SILO), 0);
    EXPECT_EQ(UserDataManager::getInstance()->getAmazonSNS(), "");
}

}  // namespace
