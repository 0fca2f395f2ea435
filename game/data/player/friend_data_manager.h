#pragma once

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A user in one of the player's friend lists.
class FriendData {
public:
    std::string facebook_id;
    std::string user_id;
    // The farm name.
    std::string name;
    int user_level = 0;
};

// The player's two friend lists, keyed by user id: "followed by" holds the
// users the player follows, "followers" the users who follow the player. The
// lists only grow from server data: an entry the server stops listing stays
// until the process ends. The built-in character is in neither list.
class FriendDataManager {
public:
    using FriendMap = std::map<std::string, std::unique_ptr<FriendData>>;

    static FriendDataManager* getInstance();

    // Tests may keep their own instances.
    FriendDataManager() = default;
    FriendDataManager(const FriendDataManager&) = delete;
    FriendDataManager& operator=(const FriendDataManager&) = delete;

    // Each element of the array ({"facebook_id", "user_id", "name",
    // "user_level"}) replaces the entry of its user id; malformed elements and
    // elements without a user id are logged and skipped.
    void setFollowers(const rapidjson::Value& array);
    void setFollowedBy(const rapidjson::Value& array);

    // Adds the entry unless its id is there already (that one is kept as it
    // is).
    void addFollowedBy(const std::string& userId, const std::string& name,
                       const std::string& socialId, int level);
    void addFollower(const std::string& userId, const std::string& name,
                     const std::string& socialId, int level);
    void removeFollowedBy(const std::string& userId);
    void removeFollower(const std::string& userId);
    // Whether the player follows the user.
    bool isFollowedBy(const std::string& userId) const;

    // The list's entries in user-id order. The vector is the manager's: the
    // next call for the same list, and any removal from it, refill it.
    const std::vector<FriendData*>& getFollowedBys();
    const std::vector<FriendData*>& getFollowers();

private:
    static void readList(const rapidjson::Value& array, const char* listName, FriendMap& into);
    static void addUnlessPresent(FriendMap& into, const std::string& userId,
                                 const std::string& name, const std::string& socialId, int level);
    static const std::vector<FriendData*>& refill(const FriendMap& from,
                                                  std::vector<FriendData*>& into);

    FriendMap _followedBy;
    FriendMap _followers;
    std::vector<FriendData*> _followedByList;
    std::vector<FriendData*> _followerList;
};
