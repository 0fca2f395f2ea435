// The game's data set: the static data every client receives, the new
// account's farm, the built-in character, the guilds and the server's own
// rules. Loaded once from the JSON files of one folder and checked as a whole,
// so that a data mistake stops the server at start-up instead of reaching a
// client as a record it cannot read.
#pragma once

#include "server/src/farm_map.h"
#include "shared/order_rules/request_rules.h"
#include "shared/order_rules/truck_order_check.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace farmsrv {

enum class ItemKind { Crop, Product, RawProduct, Supply, Feed, Parts };
enum class ObjectKind { Ranch, Animal, Obstacle, ProductionBuilding, Decoration };

// Where an item is kept, by the word before its first "-": the client's rule.
enum class Store { Silo = 0, Barn = 1, Other = 2 };

struct Ingredient {
    std::string itemId;
    int quantity = 0;
};

struct ItemModel {
    std::string id;
    ItemKind kind = ItemKind::Crop;
    double price = 0;
    double discountRate = 0;  // off the price when a visitor buys it
    int premiumPrice = 0;
    int exp = 0;
    int unlockLevel = 0;
    int duration = 0;
    // The machine that makes it; "productionbuilding-farm" for crops and the
    // animal's model for raw products.
    std::string factory;
    std::vector<Ingredient> ingredients;
};

struct Cost {
    int amount = 0;
    int unlockLevel = 0;
    int cost = 0;
};

struct ObjectModel {
    std::string id;
    ObjectKind kind = ObjectKind::Obstacle;
    int exp = 0;
    int duration = 0;   // production buildings: construction seconds
    int queueInit = 0;  // production buildings
    int queueMax = 0;
    int capacity = 0;         // ranches: animals per ranch
    std::string producer;     // ranches: the animal model they house
    std::vector<Cost> costs;  // ranches, animals, production buildings
    int initialPrice = 0;     // decorations
    int premiumCoin = 0;
    int priceIncrease = 0;
    int unlockLevel = 0;
    std::string tool;  // obstacles: the supply that clears them
};

struct ItemAmount {
    std::string itemId;
    int quantity = 0;
};

struct Level {
    int numberOfOrder = 0;
    int levelUpExp = 0;
    int trashOrderDuration = 0;
    int trashOrderBoostPremiumCoin = 0;
    int coin = 0;
    int premiumCoin = 0;
    std::vector<ItemAmount> items;
};

struct AchievementTier {
    std::string modelId;  // unique per tier; "claim-achievement" names it
    int exp = 0;
    int rewardCoin = 0;
    int rewardPremiumCoin = 0;
    int amount = 0;
    bool persistent = false;
};

// One object of a farm made by the server (a new account's or the built-in character's).
struct SeedObject {
    std::string model;
    int x = 0;
    int y = 0;
    int capacity = 0;      // storage
    std::string ripeCrop;  // fields: a crop ready to harvest
    int animals = 0;       // ranches: animals to put in
};

struct SeedUser {
    std::string userId;  // the built-in character only
    std::string name;
    int exp = 0;
    int coin = 0;
    int premiumCoin = 0;
    int level = 1;
    int marketCapacity = 0;
    std::string nextDropItem;
};

struct StartingFarm {
    SeedUser user;
    std::vector<ItemAmount> stocks;
    std::vector<SeedObject> objects;
};

struct DailyStoreEntry {
    std::string itemId;
    int quantity = 0;
    int price = 0;
};

struct NpcFarm {
    SeedUser user;
    std::vector<SeedObject> objects;
    std::vector<std::string> destructions;
    std::vector<DailyStoreEntry> dailyStore;  // refilled every server day, position = index
};

struct GuildSeed {
    std::string guildId;
    std::string name;
    int requireLevel = 0;
    int type = 0;
    int sizeLimit = 0;
    int helperLimit = 0;
    int totalBoostTime = 0;
    std::string pattern;
    std::string language;
    int level = 0;
};

// A clearable obstacle of the farm's map.
struct ObstacleSpot {
    std::string model;
    Tile tile;
};

struct DropEntry {
    std::string itemId;
    int weight = 0;
};

class DataSet {
public:
    // Reads static-data.json, starting-farm.json, npc-farm.json, guilds.json,
    // rules.json, obstacles.json and farm-map.json from `dir`. Every problem
    // found is listed in `errors`.
    bool load(const std::string& dir, std::vector<std::string>& errors);

    const ItemModel* item(const std::string& id) const;
    const ObjectModel* object(const std::string& id) const;

    int levelCount() const { return static_cast<int>(levels_.size()); }
    // Level 1 is the first record; nullptr outside the table.
    const Level* level(int level) const;
    // The highest level a player reaches (the table may hold one more record
    // only to list that level's unlocks).
    int topLevel() const { return topLevel_; }

    const std::map<std::string, std::vector<AchievementTier>>& achievements() const {
        return achievements_;
    }
    // The achievement and tier index (0-2) that a tier's model id names.
    std::optional<std::pair<std::string, int>> achievementTier(const std::string& modelId) const;

    std::optional<double> parameter(const std::string& name) const;

    // The client's order generators' tuning numbers and the items they ask for.
    const orderrules::TruckOrderParameters& truckOrderRules() const { return truckOrderRules_; }
    const orderrules::OrderCatalogue& orderCatalogue() const { return orderCatalogue_; }
    const orderrules::RequestParameters& requestRules() const { return requestRules_; }
    // The item as a visitor request sees it; nullptr when no visitor asks for it.
    const orderrules::RequestItem* requestItem(const std::string& id) const;
    // Premium cost of finishing a job or construction of exactly `seconds` at once; 0 when none.
    int instantFinishCost(int seconds) const;
    const std::vector<ItemAmount>* ticketCost(const std::string& decorationId) const;

    // The client's rules for counts and prices.
    int maxObjects(const std::string& modelId, int level) const;
    std::vector<ItemAmount> constructCost(const std::string& modelId, int owned) const;
    static Store storeOf(const std::string& itemId);

    const StartingFarm& startingFarm() const { return startingFarm_; }
    const NpcFarm& npcFarm() const { return npcFarm_; }
    const std::string& npcUserId() const { return npcFarm_.user.userId; }
    const std::vector<GuildSeed>& guilds() const { return guilds_; }
    // The model id of the farm's obstacle with this node name; nullptr when
    // the map has none there.
    const std::string* obstacle(const std::string& nodeName) const;
    // Every clearable obstacle by its node name.
    const std::map<std::string, ObstacleSpot>& obstacles() const { return obstacles_; }
    const FarmMap& farmMap() const { return farmMap_; }
    // The footprints every farm has: the fixed places and the obstacles that
    // are not in `cleared` (node names).
    TileOccupancy standingFootprints(const std::vector<std::string>& cleared) const;
    const std::vector<DropEntry>& drops() const { return drops_; }
    double dropConvertionRate() const { return dropConvertionRate_; }
    int advertLimit() const { return advertLimit_; }
    int maxMarketCapacity() const { return maxMarketCapacity_; }
    int maxBatchActions() const { return maxBatchActions_; }

    // The "static-data" object as clients read it, ready to embed in a bundle.
    const std::string& wireStaticData() const { return wireStaticData_; }
    // The same with the level table padded to `levels` records, for the offline
    // demo, which looks up level records up to 100.
    std::string wireStaticDataPadded(int levels) const;

private:
    // Every farm the data set makes, and every obstacle, stands on free tiles
    // without overlapping another footprint.
    void checkFarmTiles(std::vector<std::string>& errors) const;
    // Reads the order generators' rules from the game parameters and the
    // items; the problems found, missing parameters first.
    std::vector<std::string> readOrderRules();

    std::map<std::string, ItemModel> items_;
    std::map<std::string, ObjectModel> objects_;
    std::vector<Level> levels_;
    int topLevel_ = 14;
    std::map<std::string, std::vector<AchievementTier>> achievements_;
    std::map<std::string, std::pair<std::string, int>> tierIndex_;
    std::map<std::string, double> parameters_;
    orderrules::TruckOrderParameters truckOrderRules_;
    orderrules::OrderCatalogue orderCatalogue_;
    orderrules::RequestParameters requestRules_;
    std::map<std::string, orderrules::RequestItem> requestCatalogue_;
    std::map<int, int> instantFinishCosts_;
    std::map<std::string, std::vector<ItemAmount>> ticketCosts_;
    StartingFarm startingFarm_;
    NpcFarm npcFarm_;
    std::vector<GuildSeed> guilds_;
    std::map<std::string, ObstacleSpot> obstacles_;  // by node name
    FarmMap farmMap_;
    std::vector<DropEntry> drops_;
    double dropConvertionRate_ = 0;
    int advertLimit_ = 60;
    int maxMarketCapacity_ = 12;
    int maxBatchActions_ = 500;
    std::string staticSource_;
    std::string wireStaticData_;
};

}  // namespace farmsrv
