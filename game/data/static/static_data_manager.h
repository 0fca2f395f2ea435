#pragma once

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/static/static_data.h"

// The game's rules from the start-up bundle's "static-data": every item and
// world-object kind, the level settings, the game parameters, the
// achievements, the ticket prices of decorations and the instant-finish
// prices. Lookups of unknown ids answer 0, 0.0, "" or an empty list.
class StaticDataManager {
public:
    using ItemMap = std::map<std::string, std::unique_ptr<ItemStaticData>>;
    using WorldObjectMap = std::map<std::string, std::unique_ptr<WorldObjectStaticData>>;

    // The game's instance, made empty on first use.
    static StaticDataManager* getInstance();

    // Tests and tools may keep their own instances.
    StaticDataManager();
    StaticDataManager(const StaticDataManager&) = delete;
    StaticDataManager& operator=(const StaticDataManager&) = delete;

    // Refills every table from a "static-data" object. The ticket and
    // instant-finish tables are replaced key by key, so a key that later data
    // lacks keeps its earlier entry. Malformed parts are logged and skipped.
    void setData(const rapidjson::Value& value);
    // The same from JSON text; a text that does not parse empties the tables.
    void setData(const std::string& text);

    const ItemMap& getItemStaticDatas() const { return _items; }
    const std::map<std::string, GameParameter>& getGameParameters() const { return _parameters; }
    const std::map<std::string, AchievementStaticData>& getAchievementStaticDatas() const {
        return _achievements;
    }

    // Items.
    int getItemExp(const std::string& itemId) const;
    int getInstantBuyItemPremium(const std::string& itemId) const;
    float getItemPrice(const std::string& itemId) const;
    float getItemDiscountRate(const std::string& itemId) const;
    int getItemProduceDuration(const std::string& itemId) const;
    int getItemUnlockLevel(const std::string& itemId) const;
    // Crops, products, raw products and feeds: their ingredients; anything
    // else: an empty list.
    const std::vector<Ingredient>& getItemIngredients(const std::string& itemId) const;
    // Store codes: silo 0, barn 1, other 2 (coins, diamonds, tickets).
    static int getItemStorageType(const std::string& itemId);

    // World objects.
    int getWorldObjectExp(const std::string& modelId) const;
    int getWorldObjectConstructDuration(const std::string& modelId) const;
    int getWorldObjectUnlockLevel(const std::string& modelId) const;
    int getRanchCapacity(const std::string& modelId) const;
    int getProductinBuildingInitQueueNum(const std::string& modelId) const;
    // The ranch model housing an animal model, cached after the first look.
    std::string getProducerHomeModelId(const std::string& animalModelId);
    // How many objects of the model the player may own at the level.
    int getMaxWorldObjectNum(const std::string& modelId, int level) const;
    // The price of the next object of the model. The list is the manager's,
    // refilled by every call: copy what you need before the next one.
    const std::vector<CostInfo>& getWorldObjectConstructCost(const std::string& modelId,
                                                             int numberOwned);

    // Levels 1 to the number of level records; outside that, null or 0.
    const LevelUpStaticData* getLevelUpStaticData(int level) const;
    int getOrderAllowNum(int level) const;
    int getTrashOrderDuration(int level) const;
    int getInstantTrashOrderPremiunCoin(int level) const;

    // The cost of the entry for exactly these seconds; 0 when there is none.
    int getInstantFinishPremiumCost(int seconds) const;

private:
    void clearTables();
    // Fills the records of "data" into the tables, reusing the last load's
    // records of the same id and kind, and lists each record placed.
    void readRecords(const rapidjson::Value& data, std::vector<const void*>* placedItems,
                     std::vector<const void*>* placedWorldObjects);
    void readGameParameters(const rapidjson::Value& parameters);
    void readLevels(const rapidjson::Value& levels);
    void readAchievements(const rapidjson::Value& achievements);
    void readTicketCosts(const rapidjson::Value& tickets);
    void readMonetizationCosts(const rapidjson::Value& costs);
    void deriveUnlocks();

    // getMaxWorldObjectNum for a record already found.
    static int maxWorldObjectNum(const WorldObjectStaticData& record, const std::string& modelId,
                                 int level);
    const ItemStaticData* findItem(const std::string& itemId) const;
    const WorldObjectStaticData* findWorldObject(const std::string& modelId) const;

    ItemMap _items;
    WorldObjectMap _worldObjects;
    std::map<std::string, GameParameter> _parameters;
    std::vector<LevelUpStaticData> _levels;
    std::map<std::string, AchievementStaticData> _achievements;
    std::map<std::string, TicketCostArray> _ticketCosts;
    std::map<int, MonetizationCost> _monetizationCosts;

    std::vector<CostInfo> _constructCost;
    std::string _recordId;
    const std::vector<Ingredient> _noIngredients;
};
