/*
 * Keeps two maps that own the friend records, and beside each a vector of plain pointers that is
 * handed to callers. Server arrays and single additions go into the maps alone; the vectors catch
 * up when a getter or a successful removal rebuilds them. The two directions share the same static
 * helpers, which are told which map and vector to work on.
 */
#include "game/data/player/friend_data_manager.h"

#include "engine/core/log.h"
#include "game/data/static/json_access.h"

FriendDataManager* FriendDataManager::getInstance() {
    static FriendDataManager* instance = new FriendDataManager();
    return instance;
}

// Merges the array into the map without clearing it first, so ids missing from the array keep
// their entries. One bad element costs just itself, the rest are still read.
void FriendDataManager::readList(const rapidjson::Value& array, const char* listName,
                                 FriendMap& into) {
    if (!array.IsArray()) {
        eng::log("Friends: \"%s\" is not an array", listName);
        return;
    }
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
        const rapidjson::Value& element = array[i];
        if (!element.IsObject()) {
            eng::log("Friends: element %u of \"%s\" is not an object, skipped", i, listName);
            continue;
        }
        auto entry = std::make_unique<FriendData>();
        entry->facebook_id = JsonAccess::getString(element, "facebook_id");
        entry->user_id = JsonAccess::getString(element, "user_id");
        entry->name = JsonAccess::getString(element, "name");
        entry->user_level = JsonAccess::getInt(element, "user_level");
        if (entry->user_id.empty()) {
            eng::log("Friends: element %u of \"%s\" has no user id, skipped", i, listName);
            continue;
        }
        const std::string userId = entry->user_id;
        // For a user id that occurs twice in the array the later element wins. The replaced record
        // is freed here, so callers must fetch the list again after new server data instead of
        // keeping its pointers.
        into[userId] = std::move(entry);
    }
}

void FriendDataManager::setFollowers(const rapidjson::Value& array) {
    readList(array, "followers", _followers);
}

void FriendDataManager::setFollowedBy(const rapidjson::Value& array) {
    readList(array, "followed_by", _followedBy);
}

void FriendDataManager::addUnlessPresent(FriendMap& into, const std::string& userId,
                                         const std::string& name, const std::string& socialId,
                                         int level) {
    // Unlike readList, the entry already there wins, so its name and level stay and pointers to it
    // remain valid.
    if (into.count(userId)) return;
    auto entry = std::make_unique<FriendData>();
    entry->facebook_id = socialId;
    entry->user_id = userId;
    entry->name = name;
    entry->user_level = level;
    into[userId] = std::move(entry);
}

void FriendDataManager::addFollowedBy(const std::string& userId, const std::string& name,
                                      const std::string& socialId, int level) {
    addUnlessPresent(_followedBy, userId, name, socialId, level);
}

void FriendDataManager::addFollower(const std::string& userId, const std::string& name,
                                    const std::string& socialId, int level) {
    addUnlessPresent(_followers, userId, name, socialId, level);
}

// The handed-out list is refilled at once, so no caller keeps a pointer to
// the freed entry.
void FriendDataManager::removeFollowedBy(const std::string& userId) {
    // erase returns how many entries went, 0 or 1, so an unknown id leaves the handed-out vector
    // as it was.
    if (_followedBy.erase(userId)) refill(_followedBy, _followedByList);
}

void FriendDataManager::removeFollower(const std::string& userId) {
    if (_followers.erase(userId)) refill(_followers, _followerList);
}

bool FriendDataManager::isFollowedBy(const std::string& userId) const {
    return _followedBy.count(userId) != 0;
}

// The vector borrows its pointers from the map, which stays the owner. Walking the std::map gives
// the user-id order.
const std::vector<FriendData*>& FriendDataManager::refill(const FriendMap& from,
                                                          std::vector<FriendData*>& into) {
    into.clear();
    for (const auto& entry : from) into.push_back(entry.second.get());
    return into;
}

const std::vector<FriendData*>& FriendDataManager::getFollowedBys() {
    return refill(_followedBy, _followedByList);
}

const std::vector<FriendData*>& FriendDataManager::getFollowers() {
    return refill(_followers, _followerList);
}
