/*
 * Drives UserDataManager through parsing the user response, day counting, level rises and the list
 * of guild experience icons. Each owner, such as player, friend or NPC, has a record of its own,
 * and the calls take the owner as an argument. Level targets come from StaticDataManager and the
 * current time from ServerTimeManager. Both are singletons that outlive a test, so the tests load
 * what they need first, and some put the state back at the end.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "engine/core/clock.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "tests/game/data/player_state_fixture.h"
#include "tests/game/data/static_data_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Numbers under "user" are decimal text, while those under "user_statistic" are JSON numbers, so
// the two parts need different reading. The statistics all differ, so swapped fields would show.
const char kUserResponse[] = R"({"state":{"code":0},"data":{
    "user":{"user_id":"u1","facebook_id":"fb1","exp":"35","coin":"1200","premium_coin":"18",
            "user_level":"4","register_timestamp":"2017-05-03 14:07:09",
            "latest_free_ad_timestamp":"1493791629000","next_drop_item":"supply-01-a",
            "drop_count":"3","email":"a@b.c","name":"Sunny Farm","train_score":"12",
            "drop_convertion_rate":"0.25"},
    "user_statistic":{"help_requested":1,"help_completed":2,"help_others":3,
                      "help_requested_24":4,"help_completed_24":5,"help_others_24":6}}})";

// Many callers pass the result straight on as a temporary that is gone after the statement. The
// records are read later, so they have to hold their own copies of the strings.
rapidjson::Document parse(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    return document;
}

// Static data whose levels 1-13 need 10 x level experience; level 14 has a
// record too, which the top level must never use.
std::string fourteenLevels() {
    // Keys are an underscore and the level, so level 3 becomes "_3" with a target of 30. The comma
    // goes before each entry but the first, as JSON allows no trailing one.
    std::string levels;
    for (int level = 1; level <= 14; ++level) {
        if (level > 1) levels += ",";
        levels += "\"_" + std::to_string(level) + "\":{\"level_up_exp\":\"" +
                  std::to_string(10 * level) + "\",\"items\":[]}";
    }
    return "{\"data\":{},\"game_parameter\":{},\"level_setting\":{" + levels + "}}";
}

// _debug is a global that one test switches on. Resetting it in TearDown also covers a test that
// ends early, since otherwise later tests would skip the statistics.
class UserDataManagerTest : public ::testing::Test {
protected:
    void TearDown() override { _debug = false; }

    farmtest::FreshUserData users;
    const UserDataManager::DataOwner player = UserDataManager::PLAYER;
};

TEST_F(UserDataManagerTest, ReadsTheWholeUserResponse) {
    users.setData(parse(kUserResponse), player);
    const UserData& record = users.getUserData(player);
    EXPECT_EQ("u1", users.getUserID(player));
    EXPECT_EQ("fb1", record.facebook_id);
    EXPECT_EQ(35, users.getUserExp(player));
    EXPECT_EQ(1200, users.getUserCoin(player));
    EXPECT_EQ(18, users.getUserPremiumCoin(player));
    EXPECT_EQ(4, users.getUserLevel(player));
    EXPECT_EQ(1493791629000LL, users.getLatestFreeAdEndTime(player));
    EXPECT_EQ("supply-01-a", users.getNextDropItemId(player));
    EXPECT_FLOAT_EQ(0.25f, users.getNextDropConvertionRate(player));
    EXPECT_EQ(3, record.drop_count);
    EXPECT_EQ("a@b.c", record.email);
    EXPECT_EQ("Sunny Farm", users.getFarmName(player));
    EXPECT_EQ(12, record.train_score);
    // 2017-05-03 14:07:09 in the server's zone is 06:07:09 UTC.
    EXPECT_EQ(1493791629LL, users.getUserRegisterTimeInScecond(player));

    const UserAdditionalProperty& help = users.getUserAdditionalProperty(player);
    EXPECT_EQ(1, help.help_requested);
    EXPECT_EQ(2, help.help_completed);
    EXPECT_EQ(3, help.help_others);
    EXPECT_EQ(4, help.help_requested_24);
    EXPECT_EQ(5, help.help_completed_24);
    EXPECT_EQ(6, help.help_others_24);

    // The other owners' records are untouched.
    EXPECT_EQ("", users.getUserID(UserDataManager::FRIEND));
    // A level of 0 and an empty id are what an unfilled record reads as.
    EXPECT_EQ(0, users.getUserLevel(UserDataManager::NPC));
}

TEST_F(UserDataManagerTest, AnAbsentRateKeepsTheEarlierOne) {
    // Seeds both a rate and an item. The item is overwritten by the response, but the rate,
    // removed from the JSON below, must keep its 0.5.
    users.setNextDropItemData(player, "feed-01", 0.5);
    rapidjson::Document user = parse(kUserResponse);
    rapidjson::Value& record = user["data"]["user"];
    record.RemoveMember("drop_convertion_rate");
    farmtest::LogCapture log;
    users.setUserData(record, player);
    EXPECT_FLOAT_EQ(0.5f, users.getNextDropConvertionRate(player));
    EXPECT_EQ("supply-01-a", users.getNextDropItemId(player));
    EXPECT_TRUE(log.lines().empty()) << "the rate is optional";
}

TEST_F(UserDataManagerTest, DemoModeSkipsTheStatisticsAndVisitsFillTheirOwnRecord) {
    _debug = true;
    users.setData(parse(kUserResponse), UserDataManager::FRIEND);
    EXPECT_EQ("Sunny Farm", users.getFarmName(UserDataManager::FRIEND));
    // The response says 3 here, so 0 shows that the statistics were passed over in this mode while
    // the user part was still read.
    EXPECT_EQ(0, users.getUserAdditionalProperty(UserDataManager::FRIEND).help_others);
    EXPECT_EQ("", users.getFarmName(player));
}

TEST_F(UserDataManagerTest, MalformedResponsesAreLoggedAndChangeNothing) {
    users.setFarmName(player, "Kept");
    // The four shapes fail at different depths: data that is an array, a null user, a root that is
    // an array, and no data member at all.
    for (const char* json :
         {R"({"data":[]})", R"({"data":{"user":null}})", R"([1,2])", R"({"state":{}})"}) {
        // A new capture for each text, so each one has to produce its own log line.
        farmtest::LogCapture log;
        users.setData(parse(json), player);
        EXPECT_EQ("Kept", users.getFarmName(player)) << json;
        EXPECT_FALSE(log.lines().empty()) << json;
    }
    // A user object with members of the wrong kind reads defaults, logged.
    farmtest::LogCapture log;
    // Unlike the shapes above, this is an object, so it is accepted and overwrites the record with
    // defaults. The registration time is missing and reads as 0.
    users.setUserData(parse(R"({"user_id":7,"exp":[],"user_level":"x"})"), player);
    EXPECT_EQ("", users.getUserID(player));
    EXPECT_EQ(0, users.getUserExp(player));
    EXPECT_EQ(0, users.getUserRegisterTimeInScecond(player));
    EXPECT_TRUE(log.contains("user_id"));
}

TEST_F(UserDataManagerTest, DaysSinceInstallAreWholeDaysOfServerTime) {
    users.setData(parse(kUserResponse), player);
    // The registration moment in milliseconds, whereas the getter for it returns seconds.
    const unsigned long long registered = 1493791629000ULL;
    struct Case {
        long long hoursLater;
        int days;
    };
    // Days are cut off, not rounded: 23 hours give 0, 36 give 1, and 400 days plus 5 hours give
    // 400.
    const Case cases[] = {{0, 0}, {23, 0}, {24, 1}, {36, 1}, {48, 2}, {24 * 400 + 5, 400}};
    for (const Case& c : cases) {
        ServerTimeManager::getInstance()->setServerTime(registered + c.hoursLater * 3600000ULL);
        EXPECT_EQ(c.days, users.getDaySineInstall(player)) << c.hoursLater << " h";
    }
    // Back to the device's time, where the server clock starts.
    ServerTimeManager::getInstance()->setServerTime(eng::Clock::wallSeconds() * 1000);
}

TEST_F(UserDataManagerTest, ExperienceCountsTowardTheNextLevelOnly) {
    // Loads targets of 10 times the level, which the sums below rely on.
    StaticDataManager::getInstance()->setData(fourteenLevels());
    users.setUserLevel(player, 1);

    // Exactly the target: one level, nothing left over.
    users.addExp(player, 10);
    EXPECT_EQ(10, users.getLevelUpExp(player));
    EXPECT_TRUE(users.tryLevelUp(player));
    EXPECT_EQ(2, users.getUserLevel(player));
    // Rising takes the target off the experience: 10 - 10 = 0.
    EXPECT_EQ(0, users.getUserExp(player));
    EXPECT_FALSE(users.tryLevelUp(player));

    // Enough for two levels (20 + 30) rises one level per call.
    users.addExp(player, 55);
    // From level 2 with 55, the first call takes 20 and leaves 35, the second takes 30 and leaves
    // 5. That is below level 4's target of 40, so the third call refuses. A caller wanting all the
    // rises has to loop until false.
    EXPECT_TRUE(users.tryLevelUp(player));
    EXPECT_EQ(3, users.getUserLevel(player));
    EXPECT_EQ(35, users.getUserExp(player));
    EXPECT_TRUE(users.tryLevelUp(player));
    EXPECT_EQ(4, users.getUserLevel(player));
    EXPECT_EQ(5, users.getUserExp(player));
    EXPECT_FALSE(users.tryLevelUp(player));

    // 13 is the last level that rises; 14 is the top whatever the experience.
    users.setUserLevel(player, 13);
    users.setExp(player, 1000);
    EXPECT_TRUE(users.tryLevelUp(player));
    EXPECT_EQ(UserDataManager::MAX_USER_LEVEL, users.getUserLevel(player));
    // 1000 less level 13's target of 130.
    EXPECT_EQ(870, users.getUserExp(player));
    // The loaded data does hold 140 for level 14, but the top level reports no target, so the
    // remaining 870 cannot raise it further.
    EXPECT_EQ(0, users.getLevelUpExp(player));
    EXPECT_FALSE(users.tryLevelUp(player));
    EXPECT_EQ(14, users.getUserLevel(player));
}

TEST_F(UserDataManagerTest, ALevelWithoutATargetNeverRises) {
    // The fixture has levels 1-3 only, and a record with target 0 is no target.
    farmtest::loadStaticDataFixture(StaticDataManager::getInstance());
    users.setExp(player, 500);
    // None of these levels has a record, and 500 experience would meet any small target. The
    // refusal comes from the missing target, not from a lack of experience.
    for (int level : {0, 4, 9}) {
        users.setUserLevel(player, level);
        EXPECT_EQ(0, users.getLevelUpExp(player)) << level;
        EXPECT_FALSE(users.tryLevelUp(player)) << level;
        EXPECT_EQ(level, users.getUserLevel(player));
    }
    // With a target of 0, a plain comparison of 500 against 0 would pass and the level would rise
    // on each call. Zero must count as no target, and the experience stays untouched.
    StaticDataManager::getInstance()->setData(
        R"({"data":{},"game_parameter":{},"level_setting":{"_1":{"level_up_exp":"0","items":[]}}})");
    users.setUserLevel(player, 1);
    EXPECT_FALSE(users.tryLevelUp(player));
    EXPECT_EQ(500, users.getUserExp(player));
    // Puts the shared fixture data back, since the singleton keeps what was loaded last.
    farmtest::loadStaticDataFixture(StaticDataManager::getInstance());
}

TEST_F(UserDataManagerTest, GuildExperienceIconsInFlight) {
    // Popping an empty list must do nothing, here and once more after the two pushed icons are
    // gone.
    users.popGxpCollecting();
    users.pushGxpCollecting();
    users.pushGxpCollecting();
    ASSERT_EQ(2u, users.getGxpCollecting().size());
    // The push takes no argument: each entry is the same icon name, so the list in effect counts
    // the icons in flight.
    EXPECT_EQ(_gxpIconName, users.getGxpCollecting().front());
    users.popGxpCollecting();
    users.popGxpCollecting();
    users.popGxpCollecting();
    EXPECT_TRUE(users.getGxpCollecting().empty());
}

TEST_F(UserDataManagerTest, AnOwnerOutsideTheEnumerationIsThePlayer) {
    // 7 matches no owner. Writes made with it land in the player's record, and the reads below use
    // the proper owner to show that.
    const auto stray = static_cast<UserDataManager::DataOwner>(7);
    users.setFarmName(stray, "Stray");
    users.addExp(stray, 3);
    EXPECT_EQ("Stray", users.getFarmName(player));
    EXPECT_EQ(3, users.getUserExp(player));
}

}  // namespace
