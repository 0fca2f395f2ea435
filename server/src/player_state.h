// One player's stored state, loaded whole for a batch or command, changed in
// memory by the game rules and written back in the same transaction.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace farmsrv {

struct Production {
    std::string id;
    std::string itemId;
    int64_t finishMs = 0;
    int duration = 0;  // seconds
};

struct HelpRequest {
    std::string id;
    std::string guildId;
    std::string type;  // "construction" or "production"
    std::vector<std::string> productionIds;
    std::vector<std::string> helperIds;
    int64_t createdMs = 0;
    int64_t completedMs = 0;
};

struct WorldObject {
    std::string id;
    std::string modelId;
    std::string
        subClass;  // "production_building", "storage", "ranch_building", "producer", "decoration"
    int x = 0;
    int y = 0;
    int rotated = 0;
    int64_t finishMs = 0;  // construction end of a machine
    int capacity = 0;      // queue slots, or the storage capacity
    int isLaunched = 0;
    int64_t helpCooldownMs = 0;
    std::string homeId;                   // animals: their ranch
    std::vector<Production> productions;  // queue order, front first
    std::optional<HelpRequest> help;
};

struct MissionItem {
    std::string itemId;
    int quantity = 0;
    int rewardCoin = 0;
    int rewardExp = 0;
};

struct Mission {
    std::string id;
    std::string holder;
    std::string rewardTicket;
    int position = 0;  // 0-8 on the board, -1 waiting at the truck
    int rewardCoin = 0;
    int rewardExp = 0;
    int levelWhenCreate = 0;
    int64_t trashEndMs = 0;
    std::vector<MissionItem> items;
};

struct VisitorRequest {
    std::string id;
    std::string itemId;
    std::string characterModelId;
    int quantity = 0;
    int price = 0;
};

struct AchievementProgress {
    int count = 0;
    int tier = 1;
    int isClaimed = 0;
};

struct UserRecord {
    std::string id;
    std::string facebookId;
    std::string email;
    std::string name;
    int64_t exp = 0;
    int64_t coin = 0;
    int64_t premiumCoin = 0;
    int level = 1;
    int64_t registerMs = 0;
    int64_t latestFreeAdMs = 0;
    std::string nextDropItem;
    double dropRate = 0;
    int dropCount = 0;
    int trainScore = 0;
    int paintCount = 0;
    int marketCapacity = 0;
    std::optional<std::string> snsArn;
    std::string abGroup = "a";
};

// The server's own bookkeeping of a player, never sent to a client: what keeps
// the rules from being replayed or timed from a made-up clock.
struct PlayerGuards {
    int64_t lastActionMs = 0;  // the timestamp of the latest accepted action
    bool dropEarned = false;   // experience was earned since the next drop was drawn
    // "npc_a", "npc_b", "npc_c": when the visitor's slot may ask again.
    std::map<std::string, int64_t> visitorRestEndMs;
};

struct PlayerState {
    UserRecord user;
    PlayerGuards guards;
    std::map<std::string, int64_t> stocks;
    std::vector<WorldObject> objects;
    std::vector<std::string> destructions;
    std::vector<Mission> missions;
    std::vector<VisitorRequest> requests;
    std::map<std::string, AchievementProgress> achievements;
    std::set<std::string> following;

    std::string worldId() const { return user.id + "-farm"; }
    std::string marketId() const { return user.id + "-market-1"; }

    WorldObject* findObject(const std::string& id);
    const WorldObject* findObject(const std::string& id) const;
    // The object and the index of its job with this production id.
    WorldObject* findProduction(const std::string& productionId, size_t* index);
    Mission* findMission(const std::string& id);
    VisitorRequest* findRequest(const std::string& id);
    int countObjects(const std::string& modelId) const;

    int64_t stock(const std::string& itemId) const;
    void addStock(const std::string& itemId, int64_t delta);
};

}  // namespace farmsrv
