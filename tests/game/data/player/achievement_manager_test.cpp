/*
 * Drives an achievement manager through loading, counting and claiming, with recorders in place of
 * the user, storage and action singletons. A test loads progress as JSON or counts it up, claims,
 * then compares the entry with the three records of what was paid. The recorders register
 * themselves when built and withdraw when destroyed, so they have to exist for as long as the
 * manager works.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/player/achievement_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"
#include "tests/game/data/static_data_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Stand-ins that answer the player's level and record what the claims pay.
class RecordingUserData : public UserDataManager {
public:
    RecordingUserData() { replaceInstance(this); }
    ~RecordingUserData() override { replaceInstance(nullptr); }
    int getUserLevel(DataOwner) override { return level; }
    // Payments are kept in call order with their owner, so a test sees both who was paid and how
    // often.
    void addExp(DataOwner owner, int n) override { exp.emplace_back(owner, n); }

    // High enough for achievements to work, so a test changes it just to check the level limit.
    int level = AchievementManager::kFirstLevel;
    std::vector<std::pair<DataOwner, int>> exp;
};

class RecordingStorage : public StorageDataManager {
public:
    RecordingStorage() { replaceInstance(this); }
    ~RecordingStorage() override { replaceInstance(nullptr); }
    bool addPremiumCoin(int n) override {
        premiumCoins.push_back(n);
        return true;
    }

    std::vector<int> premiumCoins;
};

class RecordingActions : public ServerActionManager {
public:
    RecordingActions() { replaceInstance(this); }
    ~RecordingActions() override { replaceInstance(nullptr); }
    void insertClaimAchievementAction(const std::string& id) override { claims.push_back(id); }

    std::vector<std::string> claims;
};

// The fixture's one achievement is the egg count: tier 1 targets 10 and is
// not persistent, tier 2 targets 10 and is, tier 3 targets 30.
const char* const kEgg = AchievementManager::COLLECT_EGG;

class AchievementManagerTest : public ::testing::Test {
protected:
    // The tiers, targets and rewards behind the expected numbers come from this data, loaded into
    // the shared manager before each test.
    void SetUp() override { farmtest::loadStaticDataFixture(StaticDataManager::getInstance()); }

    void setProgress(const std::string& json) {
        rapidjson::Document document;
        document.Parse(json.c_str());
        // A fatal assertion leaves this helper, not the calling test, but text that failed to
        // parse does not reach setData.
        ASSERT_FALSE(document.HasParseError()) << json;
        achievements.setData(document);
    }
    // The three numbers go in as quoted strings: setEgg(10, 1) writes "count":"10", "tier":"1" and
    // "is_claimed":"0", which the manager has to convert.
    void setEgg(int count, int tier, int claimed = 0) {
        setProgress(R"({"achievement-05":{"user_id":"u","count":")" + std::to_string(count) +
                    R"(","tier":")" + std::to_string(tier) + R"(","is_claimed":")" +
                    std::to_string(claimed) + R"("}})");
    }
    // Looked up anew on each call, so a check after a claim or a reload does not rest on an older
    // pointer.
    AchievementEntry* egg() { return achievements.getAchievementData()->getAchievementEntry(kEgg); }
    bool claimEgg() { return achievements.claimAchievementReward(kEgg, eng::Vec2(100, 200)); }
    bool nothingPaid() const {
        return user.exp.empty() && storage.premiumCoins.empty() && actions.claims.empty();
    }

    // Declared before the manager, the recorders are in place when it is built and still there
    // when it is destroyed.
    RecordingUserData user;
    RecordingStorage storage;
    RecordingActions actions;
    AchievementManager achievements;
};

// A count of 10 meets the tier 1 target, so the level alone stands in the way of the claim.
TEST_F(AchievementManagerTest, BelowLevelSixNothingCountsShowsOrPays) {
    user.level = AchievementManager::kFirstLevel - 1;
    setEgg(10, 1);
    achievements.increaseAchievementCount(kEgg, 3);
    EXPECT_EQ(egg()->count, 10);
    EXPECT_FALSE(achievements.hasAwardToClaim());
    EXPECT_FALSE(claimEgg());
    EXPECT_EQ(egg()->tier, 1);
    EXPECT_TRUE(nothingPaid());
}

// 7 is short of the target 10, so no award is due; 7 + 5 = 12 is cut to 10, which makes it due.
TEST_F(AchievementManagerTest, CountsStopAtTheTargetOfTheTierInForce) {
    achievements.increaseAchievementCount(kEgg, 7);
    EXPECT_FALSE(achievements.hasAwardToClaim());
    achievements.increaseAchievementCount(kEgg, 5);
    EXPECT_EQ(egg()->count, 10);
    EXPECT_TRUE(achievements.hasAwardToClaim());
}

// Tier 1 pays 5 experience and 1 premium coin. The action id ends in the claimed tier, 1, although
// the entry stands at tier 2 afterwards.
TEST_F(AchievementManagerTest, AClaimPaysTheClaimedTierAndMovesToTheNext) {
    setEgg(10, 1);
    EXPECT_TRUE(claimEgg());
    EXPECT_EQ(egg()->count, 0) << "tier 1 is not persistent";
    EXPECT_EQ(egg()->tier, 2);
    EXPECT_EQ(
        user.exp,
        (std::vector<std::pair<UserDataManager::DataOwner, int>>{{UserDataManager::PLAYER, 5}}));
    EXPECT_EQ(storage.premiumCoins, std::vector<int>{1});
    EXPECT_EQ(actions.claims, std::vector<std::string>{"achievement-05-1"});
    EXPECT_FALSE(achievements.hasAwardToClaim());
}

// The tier being claimed, here 2, decides whether the count survives. The kept 10 goes toward the
// next target of 30, so 20 more are needed.
TEST_F(AchievementManagerTest, APersistentTierKeepsItsCountForTheNextTarget) {
    setEgg(10, 2);
    EXPECT_TRUE(claimEgg());
    EXPECT_EQ(egg()->count, 10);
    EXPECT_EQ(egg()->tier, 3);
    EXPECT_FALSE(achievements.hasAwardToClaim()) << "tier 3 wants 30";
    EXPECT_EQ(actions.claims, std::vector<std::string>{"achievement-05-2"});
    EXPECT_EQ(storage.premiumCoins, std::vector<int>{2});
}

// With no tier 4 to move to, the entry stays at tier 3 and its count restarts at 0. The 40 added
// next is cut to 30, so the excess 10 is lost.
TEST_F(AchievementManagerTest, TheLastTierPaysAgainEachTimeItsTargetIsReached) {
    setEgg(30, 3);
    EXPECT_TRUE(claimEgg());
    EXPECT_EQ(egg()->tier, 3);
    EXPECT_EQ(egg()->count, 0);
    achievements.increaseAchievementCount(kEgg, 40);
    EXPECT_EQ(egg()->count, 30);
    EXPECT_TRUE(claimEgg());
    EXPECT_EQ(actions.claims, (std::vector<std::string>{"achievement-05-3", "achievement-05-3"}));
}

// Tier 0 is read as 1 and tier 7 as 3. The claim goes on from the corrected tier, so 0 ends at 2,
// not at 1.
TEST_F(AchievementManagerTest, TiersOutOfRangeAreReadAsTheNearestTier) {
    setEgg(10, 0);
    EXPECT_TRUE(claimEgg());
    EXPECT_EQ(actions.claims, std::vector<std::string>{"achievement-05-1"});
    EXPECT_EQ(egg()->tier, 2);
    setEgg(30, 7);
    EXPECT_TRUE(claimEgg());
    EXPECT_EQ(actions.claims.back(), "achievement-05-3");
    EXPECT_EQ(egg()->tier, 3);
}

// A claim needs a count at the target, which 9 of 10 fails, and a claimed flag of 0, which the
// second entry fails despite its full count.
TEST_F(AchievementManagerTest, ClaimsThatAreNotDueChangeNothing) {
    setEgg(9, 1);
    EXPECT_FALSE(claimEgg());
    setEgg(10, 1, 1);
    EXPECT_FALSE(claimEgg());
    EXPECT_FALSE(achievements.hasAwardToClaim()) << "claimed already";
    EXPECT_EQ(egg()->count, 10);
    EXPECT_EQ(egg()->tier, 1);

    // An achievement the static data lacks counts and pays nothing.
    farmtest::LogCapture log;
    achievements.increaseAchievementCount(AchievementManager::TRUNK_DELIVERY, 3);
    EXPECT_TRUE(log.contains("has no static tiers"));
    EXPECT_FALSE(
        achievements.claimAchievementReward(AchievementManager::TRUNK_DELIVERY, eng::Vec2()));
    EXPECT_TRUE(nothingPaid());
}

TEST_F(AchievementManagerTest, EntriesStartAtTierOneAndTheListHasTheSixShownIds) {
    AchievementData* data = achievements.getAchievementData();
    EXPECT_EQ(data->getAchievementList(),
              (std::vector<std::string>{"achievement-01", "achievement-02", "achievement-05",
                                        "achievement-06", "achievement-07", "achievement-15"}));
    // No progress was loaded, so this entry comes from the lookup itself. The second lookup has to
    // return the same pointer, or counts written through the first would be lost.
    AchievementEntry* fresh = data->getAchievementEntry("achievement-06");
    EXPECT_EQ(fresh->achievement_id, "achievement-06");
    EXPECT_EQ(fresh->count, 0);
    EXPECT_EQ(fresh->tier, 1);
    EXPECT_EQ(fresh->is_claimed, 0);
    EXPECT_EQ(data->getAchievementEntry("achievement-06"), fresh);
}

// Bad values are dropped one by one: the boolean count becomes 0, while the quoted tier and flag
// beside it are still read.
TEST_F(AchievementManagerTest, MalformedProgressIsSkippedOrReadAsDefaults) {
    farmtest::LogCapture log;
    setProgress(
        R"({"achievement-05":{"count":true,"tier":"2","is_claimed":"1"},"achievement-06":"x"})");
    EXPECT_EQ(egg()->count, 0);
    EXPECT_EQ(egg()->tier, 2);
    EXPECT_EQ(egg()->is_claimed, 1);
    EXPECT_TRUE(log.contains("\"achievement-06\" is not an object"));
    EXPECT_TRUE(log.contains("\"count\" has the wrong kind"));
    setProgress("[]");
    EXPECT_TRUE(log.contains("Achievements are not a JSON object"));
}

}  // namespace
