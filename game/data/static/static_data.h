#pragma once

#include <string>
#include <vector>

// The records of the game's rules as the server sends them in the static
// data. Plain records with public fields; StaticDataManager owns them all.

// The "kind" at the head of every record: items 0-6, world objects 7-11.
enum StaticDataKind {
    KIND_CROP = 0,
    KIND_PRODUCT = 1,
    KIND_RAW_PRODUCT = 2,
    KIND_FRUIT = 3,
    KIND_SUPPLY = 4,
    KIND_FEED = 5,
    KIND_PARTS = 6,
    KIND_RANCH = 7,
    KIND_ANIMAL = 8,
    KIND_OBSTACLE = 9,
    KIND_PRODUCTION_BUILDING = 10,
    KIND_DECORATION = 11,
};

struct Ingredient {
    std::string ingredient_id;
    std::string item_id;
    int quantity = 0;
    std::string consist_of_item_id;
};

// The head of every item record (kinds 0-6); fruit and parts are the head
// alone.
class ItemStaticData {
public:
    virtual ~ItemStaticData() = default;

    int kind = 0;
    std::string item_id;
    float price = 0.0f;
    int premium_price = 0;
    int exp = 0;
    int unlock_level = 0;
    std::string sub_class;
    float discount_rate = 0.0f;
    // Production or growth time, seconds.
    int duration = 0;
    float train_ratio = 0.0f;
    float train_coin_discount = 0.0f;
    int train_quantity_min = 0;
    int train_quantity_max = 0;
    int train_score_min = 0;
    int train_score_max = 0;
};

class CropStaticData : public ItemStaticData {
public:
    std::vector<Ingredient> ingredients;
};

// Products, raw products and feeds.
class ProductStaticData : public ItemStaticData {
public:
    // The machine that makes it (products and feeds).
    std::string factory_model_id;
    std::vector<Ingredient> ingredients;
};

class SupplyStaticData : public ItemStaticData {
public:
    float drop_rate = 0.0f;
};

// One step of a world object's price and allowed number.
struct Cost {
    // The number of objects of this model the entry covers.
    int amount = 0;
    int unlock_level = 0;
    // Coins.
    int cost = 0;
};

// The head of every world-object record (kinds 7-11); obstacles are the
// head alone.
class WorldObjectStaticData {
public:
    virtual ~WorldObjectStaticData() = default;

    int kind = 0;
    std::string world_object_model_id;
    // Granted when its construction finishes or, for an obstacle, when it is
    // cleared.
    int exp = 0;
    std::string sub_class;
};

class RanchStaticData : public WorldObjectStaticData {
public:
    // Animals per ranch.
    int capacity = 0;
    // The animal it houses.
    std::string producer_model_id;
    std::vector<Cost> costs;
};

// A ranch animal.
class ProductproducerStaticData : public WorldObjectStaticData {
public:
    std::vector<Cost> costs;
    // The ranch model that houses it; "" until first looked up.
    std::string home_model_id;
};

class ProductionBuildingStaticData : public WorldObjectStaticData {
public:
    // Construction time, seconds.
    int duration = 0;
    // Production slots at purchase, and the most that can be bought.
    int queue_init = 0;
    int queue_max = 0;
    std::vector<Cost> costs;
};

class DecorationStaticData : public WorldObjectStaticData {
public:
    int initial_price = 0;
    int premium_coin = 0;
    int price_increasement = 0;
    int unlock_level = 0;
};

// A named tuning number.
struct GameParameter {
    std::string id;
    float value = 0.0f;
};

struct UnlockItem {
    int level = 0;
    std::string item_id;
    int quantity = 0;
};

// One level's settings; level L's record gives the experience needed to
// leave L and what reaching L grants.
struct LevelUpStaticData {
    int number_of_order = 0;
    int level_up_exp = 0;
    int trash_order_duration = 0;
    int trash_order_boost_premium_coin = 0;
    int number_of_drop_item_a = 0;
    int number_of_drop_item_b = 0;
    int number_of_drop_item_c = 0;
    int number_of_drop_item_d = 0;
    int coin = 0;
    int premium_coin = 0;
    // Granted on reaching the level.
    std::vector<UnlockItem> items;
    // Derived: items this level unlocks, and production buildings and field
    // plots whose allowed number grows at this level.
    std::vector<UnlockItem> item_unlocks;
    std::vector<UnlockItem> object_unlocks;
};

struct AchievementEntryStaticData {
    std::string achievement_model_id;
    int tier = 0;
    int exp = 0;
    int reward_coin = 0;
    int reward_premium_coin = 0;
    int sort_order = 0;
    // The target count.
    int amount = 0;
    int is_persistent = 0;
};

// Tiers 1-3, in that order.
struct AchievementStaticData {
    std::vector<AchievementEntryStaticData> tiers;
};

// One price line.
struct CostInfo {
    std::string item_id;
    int amount = 0;
};

// The ticket price of a decoration.
struct TicketCostArray {
    std::vector<CostInfo> costs;
};

// The premium price of finishing a job of this many seconds at once.
struct MonetizationCost {
    int second = 0;
    int cost = 0;
};
