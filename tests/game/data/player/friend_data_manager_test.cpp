/*
 * Feeds a friend manager with parsed server lists and single additions, then reads back its two
 * lists, the followed-by friends and the followers. The tests pin down how entries are merged,
 * ordered and removed, and that a change to one list leaves the other alone. Malformed input is
 * checked through the captured log as well as through what was kept.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "game/data/player/friend_data_manager.h"
#include "tests/support/log_capture.h"

namespace {

// The document passed to a setter is a temporary that dies with that statement, so what the
// manager keeps has to be its own copy.
rapidjson::Document parse(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    return document;
}

// Keeps the list's order, so comparing the result checks sorting as well as membership.
std::vector<std::string> idsOf(const std::vector<FriendData*>& friends) {
    std::vector<std::string> ids;
    for (const FriendData* entry : friends) ids.push_back(entry->user_id);
    return ids;
}

TEST(FriendDataManagerTest, ServerListsAreKeptByUserIdAndOnlyGrow) {
    FriendDataManager friends;
    friends.setFollowedBy(parse(R"([
        {"facebook_id":"f1","user_id":"zed","name":"Zed Farm","user_level":"9"},
        {"facebook_id":"","user_id":"amy","name":"Amy Farm","user_level":"4"}])"));
    EXPECT_EQ((std::vector<std::string>{"amy", "zed"}), idsOf(friends.getFollowedBys()))
        << "user-id order, not server order";
    const FriendData* zed = friends.getFollowedBys()[1];
    EXPECT_EQ("f1", zed->facebook_id);
    EXPECT_EQ("Zed Farm", zed->name);
    EXPECT_EQ(9, zed->user_level);

    // A later list that leaves "zed" out keeps him, and replaces "amy".
    friends.setFollowedBy(
        parse(R"([{"facebook_id":"","user_id":"amy","name":"Amy's","user_level":"5"}])"));
    // "zed" is in neither the new list nor lost from the old one: two entries remain, and "amy"
    // has gone from level 4 to 5.
    const std::vector<FriendData*>& list = friends.getFollowedBys();
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("Amy's", list[0]->name);
    EXPECT_EQ(5, list[0]->user_level);
    EXPECT_TRUE(friends.isFollowedBy("zed"));

    // The followers are a list of their own.
    EXPECT_TRUE(friends.getFollowers().empty());
    EXPECT_FALSE(friends.isFollowedBy("bob"));
    friends.setFollowers(
        parse(R"([{"facebook_id":"","user_id":"bob","name":"Bob","user_level":"2"}])"));
    EXPECT_EQ((std::vector<std::string>{"bob"}), idsOf(friends.getFollowers()));
    // "bob" is now a follower, yet this lookup searches the other list and still misses him.
    EXPECT_FALSE(friends.isFollowedBy("bob"));
}

// Adding a known id changes nothing, unlike a server list, which overwrites: the second call's
// name and level 12 are ignored.
TEST(FriendDataManagerTest, AddKeepsAnExistingEntryAndRemoveFreesIt) {
    FriendDataManager friends;
    friends.addFollowedBy("amy", "Amy Farm", "", 4);
    friends.addFollowedBy("amy", "Renamed", "fb", 12);
    ASSERT_EQ(1u, friends.getFollowedBys().size());
    EXPECT_EQ("Amy Farm", friends.getFollowedBys()[0]->name);
    EXPECT_EQ(4, friends.getFollowedBys()[0]->user_level);

    // The same id now stands in both lists, so the removal below can show that it touches just
    // one.
    friends.addFollower("amy", "Amy Farm", "", 4);
    // A list handed out before the removal no longer names the freed entry.
    const std::vector<FriendData*>& shown = friends.getFollowedBys();
    friends.removeFollowedBy("amy");
    EXPECT_TRUE(shown.empty());
    // Removing an unknown id has to be harmless.
    friends.removeFollowedBy("nobody");
    EXPECT_FALSE(friends.isFollowedBy("amy"));
    EXPECT_TRUE(friends.getFollowedBys().empty());
    EXPECT_EQ(1u, friends.getFollowers().size());
    friends.removeFollower("amy");
    EXPECT_TRUE(friends.getFollowers().empty());
}

TEST(FriendDataManagerTest, MalformedListsAreLoggedAndSkipped) {
    FriendDataManager friends;
    farmtest::LogCapture log;
    friends.setFollowedBy(parse(R"({"user_id":"amy"})"));
    friends.setFollowers(parse("null"));
    // The number 7 and the entry without an id are skipped, and the good entry after them is still
    // read. Its level "x" is no number and becomes 0.
    friends.setFollowedBy(parse(R"([7, {"name":"no id"},
        {"facebook_id":"","user_id":"amy","name":"Amy","user_level":"x"}])"));
    EXPECT_EQ((std::vector<std::string>{"amy"}), idsOf(friends.getFollowedBys()));
    EXPECT_EQ(0, friends.getFollowedBys()[0]->user_level);
    EXPECT_TRUE(friends.getFollowers().empty());
    EXPECT_TRUE(log.contains("not an array"));
    EXPECT_TRUE(log.contains("not an object"));
    EXPECT_TRUE(log.contains("no user id"));
}

}  // namespace
