#pragma once

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/data/orders/order_random.h"
#include "game/data/orders/truck_mission.h"
#include "game/data/static/static_data_manager.h"
#include "shared/order_rules/truck_order_rules.h"

// A candidate item of a truck order, with what one draw made of it.
struct TruckOrderTempItem {
    std::string item_id;
    float xp = 0.0f;
    float price = 0.0f;
    int unlock_level = 0;
    float unit_xp = 0.0f;
    float unit_coin = 0.0f;
    float quantity = 0.0f;
    int category = 0;
};

// Makes truck orders: fixed templates at player levels 4 and 5, random
// orders above. A random order has one to five lines (its type), every line
// asks for the same lognormally drawn quantity of a different item, and each
// line's coins and experience come from a normally drawn discount and rate.
// The rules between the draws are orderrules', which the server checks
// reported orders against.
class TruckOrderGenerator {
public:
    // Item categories; METAL is the category without items whose bounds
    // ALL names.
    static constexpr int CROP = orderrules::kCrop;
    static constexpr int RAWPRODUCT = orderrules::kRawProduct;
    static constexpr int FRUIT = orderrules::kFruit;
    static constexpr int PRODUCT = orderrules::kProduct;
    static constexpr int METAL = orderrules::kOther;
    static constexpr int ALL = orderrules::kOther;
    static constexpr int CATEGORY_COUNT = orderrules::kCategoryCount;
    // Order types: one to five lines.
    static constexpr int TYPE_COUNT = orderrules::kTypeCount;

    // The stored template counters of levels 4 and 5.
    static constexpr const char kLevel4CounterKey[] = "mission_4_ptr";
    static constexpr const char kLevel5CounterKey[] = "mission_5_ptr";

    // The generator's category of an item kind; -1 for kinds no order asks for.
    static int categoryOfKind(int kind);

    // Seeds the uniform draws with the current time and reads the template
    // counters.
    TruckOrderGenerator();

    // Reads the tuning numbers and the candidate items. False (logged) when a
    // parameter is missing or a range is empty; the generator then makes no
    // orders.
    bool init(const std::map<std::string, GameParameter>& gameParameters,
              const StaticDataManager::ItemMap& itemStaticDatas);

    // A new order for the player's level, its lines and rewards filled; the
    // caller gives it its id and slot. Null (logged) when nothing can be
    // drawn: no order type or no item unlocked at the level.
    std::unique_ptr<TruckMission> getRandomTruckMission(int level);

private:
    static std::unique_ptr<TruckMission> templateMission(int level, int index);
    int nextTemplateIndex(int level);
    void resetCandidates(int level);
    // Chooses `lines` distinct items for the quantity; false when a chosen
    // category has no item left.
    bool getCombination(int lines, int quantity, std::vector<TruckOrderTempItem>* chosen);
    int drawCategory(const std::vector<int>& candidates, const orderrules::ItemsLeft& left) const;
    orderrules::ItemsLeft itemsLeft() const;
    // |mean + sd x z| drawn until it lies in [min, max].
    double drawInRange(float mean, float sd, float min, float max);

    orderrules::TruckOrderParameters _parameters;

    std::array<std::vector<TruckOrderTempItem>, CATEGORY_COUNT> _allCandidates;
    std::array<std::vector<TruckOrderTempItem>, CATEGORY_COUNT> _candidates;

    OrderRandom::Engine _engine;
    std::vector<OrderRandom::Lognormal> _lognormals;
    std::normal_distribution<double> _normal;

    int _level4Counter = 0;
    int _level5Counter = 0;
    bool _ready = false;
};
