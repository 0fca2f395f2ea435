#pragma once

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/data/order_random.h"
#include "game/data/static_data_manager.h"
#include "game/data/truck_mission.h"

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
class TruckOrderGenerator {
public:
    // Item categories; METAL is the category without items whose bounds
    // ALL names.
    static constexpr int CROP = 0;
    static constexpr int RAWPRODUCT = 1;
    static constexpr int FRUIT = 2;
    static constexpr int PRODUCT = 3;
    static constexpr int METAL = 4;
    static constexpr int ALL = 4;
    static constexpr int CATEGORY_COUNT = 5;
    // Order types: one to five lines.
    static constexpr int TYPE_COUNT = TruckMission::MAX_LINES;

    // The stored template counters of levels 4 and 5.
    static constexpr const char kLevel4CounterKey[] = "mission_4_ptr";
    static constexpr const char kLevel5CounterKey[] = "mission_5_ptr";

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
    struct TypeParameters {
        float mean = 0.0f;
        float sd = 0.0f;
        int min = 0;
        int max = 0;
        int unlockLevel = 0;
        std::array<float, CATEGORY_COUNT> quantityMin{};
        std::array<float, CATEGORY_COUNT> quantityMax{};
    };
    struct RewardParameters {
        float discountMean = 0.0f;
        float discountSd = 0.0f;
        float discountMin = 0.0f;
        float discountMax = 0.0f;
        float xpMean = 0.0f;
        float xpSd = 0.0f;
        float xpMin = 0.0f;
        float xpMax = 0.0f;
    };

    static std::unique_ptr<TruckMission> templateMission(int level, int index);
    int nextTemplateIndex(int level);
    void resetCandidates(int level);
    int getOrderTypeCount(int level) const;
    // Chooses `lines` distinct items for the quantity; false when a chosen
    // category has no item left.
    bool getCombination(int lines, int quantity, std::vector<TruckOrderTempItem>* chosen);
    std::vector<int> candidateCategories(int lines, int line, int quantity,
                                         const std::vector<int>& earlier) const;
    int drawCategory(const std::vector<int>& candidates) const;
    bool isEligible(int lines, int category, int quantity) const;
    // |mean + sd x z| drawn until it lies in [min, max].
    double drawInRange(float mean, float sd, float min, float max);
    const RewardParameters& rewardParametersOf(int category) const;

    std::array<TypeParameters, TYPE_COUNT> _types;
    // CROP, RAWPRODUCT and PRODUCT; FRUIT and METAL use RAWPRODUCT's.
    std::array<RewardParameters, CATEGORY_COUNT> _rewards;
    float _twoTypeOtherQuantityMax = 0.0f;

    std::array<std::vector<TruckOrderTempItem>, CATEGORY_COUNT> _allCandidates;
    std::array<std::vector<TruckOrderTempItem>, CATEGORY_COUNT> _candidates;

    OrderRandom::Engine _engine;
    std::vector<OrderRandom::Lognormal> _lognormals;
    std::normal_distribution<double> _normal;

    int _level4Counter = 0;
    int _level5Counter = 0;
    bool _ready = false;
};
