// Following other players: each follow puts the sender on the followed
// player's friends bar and market list, so the server keeps to the same
// limit as the client's follow button and refuses what no button sends.
#include "shared/social_rules/follow_limit.h"
#include "tests/server/game_client.h"
#include "tests/server/player_fixture.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace servertest {
namespace {

constexpr size_t kMostFollowed = socialrules::kMostFollowed;

class ServerFollows : public PlayerFixture {
protected:
    // Registers `count` more players the test's player may follow.
    void registerOthers(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            others.push_back(std::make_unique<Player>(*client, newAccountId()));
            ASSERT_TRUE(others.back()->registerAndLogin());
        }
    }

    static Action follow(const std::string& userId) {
        return Action("follow").text("followed_by", userId);
    }

    std::vector<std::string> followedIds() {
        std::vector<std::string> ids;
        // Held: a range over the temporary answer's document would outlive it.
        const Reply user = p->userData();
        for (const rapidjson::Value& f : user.data()["followed_by"].GetArray()) {
            ids.push_back(text(f["user_id"]));
        }
        return ids;
    }

    static bool listsUser(Reply list, const char* key, const std::string& userId) {
        for (const rapidjson::Value& f : list.data()[key].GetArray()) {
            if (text(f["user_id"]) == userId) return true;
        }
        return false;
    }

    std::vector<std::unique_ptr<Player>> others;
};

TEST_F(ServerFollows, OnlyAKnownOtherPlayerIsFollowed) {
    registerOthers(1);
    const std::string friendId = others[0]->id();
    struct Case {
        const char* what;
        std::string userId;
        int code;
    };
    const Case cases[] = {
        {"oneself", p->id(), 400},
        {"an unknown account", newAccountId(), 404},
        {"a registered player", friendId, 0},
        {"the same player again", friendId, 0},
    };
    std::vector<Action> actions;
    for (const Case& c : cases) actions.push_back(follow(c.userId));
    const std::vector<int> codes = Player::codes(p->batch(actions));
    ASSERT_EQ(codes.size(), std::size(cases));
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i], cases[i].code) << cases[i].what;

    EXPECT_EQ(followedIds(), std::vector<std::string>{friendId});
    EXPECT_TRUE(listsUser(others[0]->userData(), "followers", p->id()));
}

TEST_F(ServerFollows, NoFollowGoesPastTheLimitUntilOneIsUnfollowed) {
    registerOthers(kMostFollowed + 1);
    std::vector<Action> actions;
    for (size_t i = 0; i < kMostFollowed; ++i) actions.push_back(follow(others[i]->id()));
    ASSERT_EQ(Player::codes(p->batch(actions)), std::vector<int>(kMostFollowed, 0));

    const std::string last = others[kMostFollowed]->id();
    // Following one already followed adds no one, so it stays allowed.
    EXPECT_EQ(Player::codes(p->batch({follow(last), follow(others[0]->id())})),
              (std::vector<int>{409, 0}));
    EXPECT_EQ(followedIds().size(), kMostFollowed);
    EXPECT_FALSE(listsUser(others[kMostFollowed]->userData(), "followers", p->id()));

    EXPECT_EQ(Player::codes(p->batch(
                  {Action("unfollow").text("followed_by", others[0]->id()), follow(last)})),
              (std::vector<int>{0, 0}));
    EXPECT_TRUE(listsUser(others[kMostFollowed]->userData(), "followers", p->id()));
    EXPECT_EQ(followedIds().size(), kMostFollowed);
}

TEST_F(ServerFollows, ABatchOfManyFollowsStoresNoMoreThanTheLimit) {
    registerOthers(kMostFollowed + 4);
    std::vector<Action> actions;
    for (int round = 0; round < 5; ++round) {
        for (const auto& other : others) actions.push_back(follow(other->id()));
    }
    const std::vector<int> codes = Player::codes(p->batch(actions));
    ASSERT_EQ(codes.size(), actions.size());
    // The first round fills the list in order; every later follow of a new
    // player is refused, and a repeat of a followed one changes nothing.
    for (size_t i = 0; i < codes.size(); ++i) {
        const bool followedOne = i % others.size() < kMostFollowed;
        EXPECT_EQ(codes[i], followedOne ? 0 : 409) << i;
    }
    const std::vector<std::string> followed = followedIds();
    ASSERT_EQ(followed.size(), kMostFollowed);
    for (size_t i = kMostFollowed; i < others.size(); ++i) {
        EXPECT_FALSE(listsUser(others[i]->userData(), "followers", p->id())) << i;
    }
}

}  // namespace
}  // namespace servertest
