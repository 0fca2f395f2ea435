/*
 * Makes truck orders from tuning parameters and the item table. init must succeed first: it reads
 * the parameters and sorts the items into lists by category. Each request then copies the items
 * unlocked at the level into working lists; levels 4 and 5 take the next fixed template, while
 * other levels draw a line count, one quantity and, line by line, a category and an item. Chosen
 * items leave the working lists, so these serve a single order. Rewards are worked out last, from
 * each item's price.
 */
#include "game/data/truck_order_generator.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/resources/user_default.h"
#include "game/data/json_access.h"

namespace {

// Indexed by line count - 1. The words are parts of parameter names, such as
// TWO_TYPE_CROP_QUANTITY_MIN, so their spelling must match the parameter table.
const char* const kTypeWords[TruckOrderGenerator::TYPE_COUNT] = {"ONE", "TWO", "THREE", "FOUR",
                                                                 "FIVE"};
// Indexed by the category constants, so the order must follow CROP, RAWPRODUCT, FRUIT, PRODUCT,
// METAL; METAL's bounds are read under OTHER.
const char* const kCategoryWords[TruckOrderGenerator::CATEGORY_COUNT] = {
    "CROP", "RAW_PRODUCT", "FRUIT", "PRODUCT", "OTHER"};

// A normal draw outside its range is drawn again; parameters that leave
// almost nothing inside the range would otherwise hold the game here.
constexpr int kMaxRedraws = 1000;

struct TemplateLine {
    const char* itemId;
    int quantity;
};

// The coins and experience are for the whole mission, not for a line.
struct MissionTemplate {
    std::vector<TemplateLine> lines;
    int coin;
    int exp;
};

// The tables are static, so the returned reference stays valid. Any level but 4 gets the level 5
// table; getRandomTruckMission lets only 4 and 5 through.
const std::vector<MissionTemplate>& templatesOf(int level) {
    static const std::vector<MissionTemplate> level4 = {
        {{{"rawproduct-01", 2}}, 16, 14},
        {{{"rawproduct-01", 1}, {"crop-01", 4}}, 16, 11},
        {{{"crop-01", 3}, {"crop-02", 2}}, 10, 7},
    };
    static const std::vector<MissionTemplate> level5 = {
        {{{"product-01-01", 1}}, 11, 11},
        {{{"crop-01", 7}}, 14, 7},
        {{{"rawproduct-01", 3}}, 24, 21},
        {{{"product-01-01", 1}, {"crop-02", 2}}, 15, 15},
    };
    return level == 4 ? level4 : level5;
}

int categoryOfKind(int kind) {
    switch (kind) {
        case KIND_CROP:
            return TruckOrderGenerator::CROP;
        case KIND_RAW_PRODUCT:
            return TruckOrderGenerator::RAWPRODUCT;
        case KIND_FRUIT:
            return TruckOrderGenerator::FRUIT;
        case KIND_PRODUCT:
            return TruckOrderGenerator::PRODUCT;
        default:
            // init leaves out items of other kinds. No kind leads to METAL, so that list stays
            // empty.
            return -1;
    }
}

}  // namespace

TruckOrderGenerator::TruckOrderGenerator() {
    OrderRandom::seedUniform();
    eng::UserDefault* settings = eng::UserDefault::getInstance();
    // The counters outlive the session, so the template cycle goes on where it stopped.
    _level4Counter = settings->getIntegerForKey(kLevel4CounterKey, 0);
    _level5Counter = settings->getIntegerForKey(kLevel5CounterKey, 0);
}

bool TruckOrderGenerator::init(const std::map<std::string, GameParameter>& gameParameters,
                               const StaticDataManager::ItemMap& itemStaticDatas) {
    GameParameterReader reader(gameParameters);
    for (int k = 0; k < TYPE_COUNT; ++k) {
        const std::string type = std::string(kTypeWords[k]) + "_TYPE_";
        TypeParameters& parameters = _types[k];
        parameters.mean = reader.getFloat(type + "LOGNORMAL_MEAN");
        parameters.sd = reader.getFloat(type + "LOGNORMAL_SD");
        parameters.min = reader.getInt(type + "LOGNORMAL_MIN");
        parameters.max = reader.getInt(type + "LOGNORMAL_MAX");
        parameters.unlockLevel = reader.getInt(type + "UNLOCK_LEVEL");
        for (int c = 0; c < CATEGORY_COUNT; ++c) {
            // One-line orders have no bounds for the category without items.
            if (k == 0 && c == METAL) continue;
            parameters.quantityMin[c] = reader.getFloat(type + kCategoryWords[c] + "_QUANTITY_MIN");
            parameters.quantityMax[c] = reader.getFloat(type + kCategoryWords[c] + "_QUANTITY_MAX");
        }
    }
    // FRUIT and METAL keep zeroed rewards in the array, which is why lookups go through
    // rewardParametersOf.
    for (int c : {CROP, RAWPRODUCT, PRODUCT}) {
        const std::string category = std::string(kCategoryWords[c]) + "_";
        RewardParameters& rewards = _rewards[c];
        rewards.discountMean = reader.getFloat(category + "DISCOUNT_MEAN");
        rewards.discountSd = reader.getFloat(category + "DISCOUNT_SD");
        rewards.discountMin = reader.getFloat(category + "DISCOUNT_MIN");
        rewards.discountMax = reader.getFloat(category + "DISCOUNT_MAX");
        rewards.xpMean = reader.getFloat(category + "XP_MEAN");
        rewards.xpSd = reader.getFloat(category + "XP_SD");
        rewards.xpMin = reader.getFloat(category + "XP_MIN");
        rewards.xpMax = reader.getFloat(category + "XP_MAX");
    }
    // Comes from TWO_TYPE_OTHER_QUANTITY_MAX; a two-line order with a larger quantity has to start
    // with a crop.
    _twoTypeOtherQuantityMax = _types[1].quantityMax[METAL];
    // Withdrawn before the checks, because the parameters are already overwritten: if a repeated
    // init fails, no order may mix them with the earlier items and distributions.
    _ready = false;
    if (!reader.isComplete()) {
        reader.logMissing("TruckOrderGenerator");
        return false;
    }
    for (int c : {CROP, RAWPRODUCT, PRODUCT}) {
        const RewardParameters& rewards = _rewards[c];
        // With such a range no draw in drawInRange could succeed, and each one would run through
        // its whole redraw limit.
        if (rewards.discountMin > rewards.discountMax || rewards.xpMin > rewards.xpMax) {
            eng::log("TruckOrderGenerator: empty discount or XP range of %s", kCategoryWords[c]);
            return false;
        }
    }

    // Cleared so that a repeated init does not append to the old entries; position k must stay the
    // distribution of _types[k].
    _lognormals.clear();
    for (const TypeParameters& parameters : _types) {
        _lognormals.push_back(OrderRandom::lognormalOf(parameters.mean, parameters.sd));
    }
    for (auto& list : _allCandidates) list.clear();
    for (const auto& entry : itemStaticDatas) {
        const ItemStaticData& item = *entry.second;
        const int category = categoryOfKind(item.kind);
        if (category < 0) continue;
        TruckOrderTempItem candidate;
        candidate.item_id = entry.first;
        candidate.xp = static_cast<float>(item.exp);
        candidate.price = item.price;
        candidate.unlock_level = item.unlock_level;
        candidate.category = category;
        _allCandidates[category].push_back(std::move(candidate));
    }
    _ready = true;
    return true;
}

std::unique_ptr<TruckMission> TruckOrderGenerator::getRandomTruckMission(int level) {
    if (!_ready) {
        eng::log("TruckOrderGenerator: not initialised; no order made");
        return nullptr;
    }
    // The previous order took its items out of the working lists, so they are filled afresh for
    // each request.
    resetCandidates(level);
    if (level == 4 || level == 5) return templateMission(level, nextTemplateIndex(level));

    const int typeCount = getOrderTypeCount(level);
    if (typeCount == 0) {
        eng::log("TruckOrderGenerator: no order type unlocked at level %d; no order made", level);
        return nullptr;
    }
    // With three types unlocked this gives 1, 2 or 3 lines with equal chance.
    const int lines = OrderRandom::uniformBelow(typeCount) + 1;
    const TypeParameters& type = _types[lines - 1];
    const int quantity =
        OrderRandom::drawQuantity(_lognormals[lines - 1], _engine, type.min, type.max);

    std::vector<TruckOrderTempItem> chosen;
    // getCombination has already logged the reason.
    if (!getCombination(lines, quantity, &chosen)) return nullptr;

    auto mission = std::make_unique<TruckMission>();
    float coinSum = 0.0f;
    float expSum = 0.0f;
    for (TruckOrderTempItem& item : chosen) {
        const RewardParameters& rewards = rewardParametersOf(item.category);
        const double discount = drawInRange(rewards.discountMean, rewards.discountSd,
                                            rewards.discountMin, rewards.discountMax);
        // A price of 10 with a discount of 0.2 and a rate of 0.5 gives 8 coins and 0.2 x 10 / 0.5
        // = 4 experience per unit; a quantity of 3 adds 24 and 12 to the sums.
        item.unit_coin = static_cast<float>((1.0 - discount) * item.price);
        const double rate = drawInRange(rewards.xpMean, rewards.xpSd, rewards.xpMin, rewards.xpMax);
        item.unit_xp = static_cast<float>(std::fabs(discount * item.price / rate));
        item.quantity = static_cast<float>(quantity);
        coinSum += item.unit_coin * item.quantity;
        expSum += item.unit_xp * item.quantity;

        auto line = std::make_unique<TruckMissionItem>();
        line->item_id = item.item_id;
        // A line stores the reward of one unit, cut to a whole number, while the totals add up the
        // uncut values: 7.6 coins at quantity 3 count as 22.8, not as 3 x 7 = 21. The totals
        // therefore cannot be rebuilt from the lines.
        line->reward_coin = JsonAccess::truncateToInt(item.unit_coin);
        line->reward_exp = JsonAccess::truncateToInt(item.unit_xp);
        line->quantity = quantity;
        mission->items.push_back(std::move(line));
    }
    mission->reward_coin = OrderRandom::roundToInt(coinSum);
    mission->reward_exp = OrderRandom::roundToInt(expSum);
    return mission;
}

std::unique_ptr<TruckMission> TruckOrderGenerator::templateMission(int level, int index) {
    const MissionTemplate& chosen = templatesOf(level)[static_cast<size_t>(index)];
    auto mission = std::make_unique<TruckMission>();
    mission->reward_coin = chosen.coin;
    mission->reward_exp = chosen.exp;
    // The lines get only an item and a quantity, since a template's rewards belong to the mission.
    for (const TemplateLine& templateLine : chosen.lines) {
        auto line = std::make_unique<TruckMissionItem>();
        line->item_id = templateLine.itemId;
        line->quantity = templateLine.quantity;
        mission->items.push_back(std::move(line));
    }
    return mission;
}

// Returns the template whose turn it is and stores the advanced counter at once. At level 4, with
// three templates, a counter of 4 gives index 1 and is saved as 5.
int TruckOrderGenerator::nextTemplateIndex(int level) {
    int& counter = level == 4 ? _level4Counter : _level5Counter;
    const int count = static_cast<int>(templatesOf(level).size());
    // A stored counter that went bad starts the cycle again.
    if (counter < 0) counter = 0;
    const int index = counter % count;
    // Starts over at 0 instead of overflowing, which would make the next index negative.
    counter = counter == std::numeric_limits<int>::max() ? 0 : counter + 1;
    eng::UserDefault::getInstance()->setIntegerForKey(
        level == 4 ? kLevel4CounterKey : kLevel5CounterKey, counter);
    return index;
}

void TruckOrderGenerator::resetCandidates(int level) {
    for (int c = 0; c < CATEGORY_COUNT; ++c) {
        _candidates[c].clear();
        for (const TruckOrderTempItem& item : _allCandidates[c]) {
            // Copied, not moved: getCombination empties entries of the working list, and
            // _allCandidates must last for later orders.
            if (item.unlock_level <= level) _candidates[c].push_back(item);
        }
    }
}

int TruckOrderGenerator::getOrderTypeCount(int level) const {
    int count = 0;
    for (int k = 0; k < TYPE_COUNT; ++k) {
        // The highest unlocked type decides. Unlock levels 6, 9 and 12 give 2 at level 10; a lower
        // type with a later unlock level would be counted along with it.
        if (_types[k].unlockLevel <= level) count = k + 1;
    }
    return count;
}

// Picks a category and then an item for each line, noting the categories because the choice for
// the last line depends on them. After a failure chosen may hold the earlier lines, and the caller
// drops it.
bool TruckOrderGenerator::getCombination(int lines, int quantity,
                                         std::vector<TruckOrderTempItem>* chosen) {
    std::vector<int> earlier;
    for (int line = 0; line < lines; ++line) {
        const int category = drawCategory(candidateCategories(lines, line, quantity, earlier));
        std::vector<TruckOrderTempItem>& list = _candidates[category];
        if (list.empty()) {
            eng::log(
                "TruckOrderGenerator: no %s item left for line %d of a %d-line order; no "
                "order made",
                kCategoryWords[category], line + 1, lines);
            return false;
        }
        const int index = OrderRandom::uniformBelow(static_cast<int>(list.size()));
        // Taken out of the list so that one order never names an item twice.
        chosen->push_back(std::move(list[static_cast<size_t>(index)]));
        // Must follow the move above, as erasing shifts the later items down onto this index.
        list.erase(list.begin() + index);
        earlier.push_back(category);
    }
    return true;
}

// Lists the categories a line may draw from. Before the last line, any category with items will
// do, apart from the crop rule for large two-line orders. The last line decides whether the order
// stays within one category, which requires the quantity to lie within that category's bounds, or
// becomes mixed. With two lines, crop bounds 1..10 and METAL bounds 1..5, a quantity of 8 forces a
// crop first and leaves only CROP for the second line.
std::vector<int> TruckOrderGenerator::candidateCategories(int lines, int line, int quantity,
                                                          const std::vector<int>& earlier) const {
    std::vector<int> candidates;
    auto everyCategoryWithItemsLeft = [&](int except) {
        for (int c = 0; c < CATEGORY_COUNT; ++c) {
            // Categories start at 0, so an except of -1 leaves none out.
            if (c != except && !_candidates[c].empty()) candidates.push_back(c);
        }
    };
    const bool last = line == lines - 1;
    if (last && lines == 1) {
        for (int c : {CROP, RAWPRODUCT, FRUIT, PRODUCT}) {
            if (isEligible(lines, c, quantity) && !_candidates[c].empty()) candidates.push_back(c);
        }
    } else if (last) {
        // earlier is not empty here, since the last of several lines has at least one before it.
        const int previous = earlier.back();
        bool same = true;
        for (int category : earlier) same = same && category == earlier.front();
        // The order is mixed already, so the last line is free.
        if (!same) {
            everyCategoryWithItemsLeft(-1);
        } else if (!isEligible(lines, previous, quantity)) {
            // The quantity does not suit an order of this one category, so the last line must
            // bring in another.
            everyCategoryWithItemsLeft(previous);
        } else if (isEligible(lines, METAL, quantity)) {
            // The quantity suits both a single-category and a mixed order.
            everyCategoryWithItemsLeft(-1);
        } else {
            // Only a single-category order suits the quantity. The list may be empty by now;
            // getCombination then gives up.
            candidates.push_back(previous);
        }
    } else if (lines == 2 && static_cast<float>(quantity) > _twoTypeOtherQuantityMax) {
        candidates.push_back(CROP);
    } else {
        everyCategoryWithItemsLeft(-1);
    }
    return candidates;
}

// Weighs each category by its remaining items, so every item in the candidate categories is
// equally likely. With 3 crops and 1 fruit, targets 1 to 3 give CROP and 4 gives FRUIT.
int TruckOrderGenerator::drawCategory(const std::vector<int>& candidates) const {
    // A one-line order whose quantity fits no category with items falls back to a crop, if there
    // is one.
    if (candidates.empty()) return CROP;
    int sum = 0;
    for (int c : candidates) sum += static_cast<int>(_candidates[c].size());
    // Hands back a category without items, which getCombination then logs and refuses.
    if (sum == 0) return candidates.front();
    const int target = OrderRandom::uniformBelow(sum) + 1;
    int running = 0;
    for (int c : candidates) {
        running += static_cast<int>(_candidates[c].size());
        if (running >= target) return c;
    }
    return candidates.back();
}

// Both bounds are included. Passing METAL asks whether the quantity suits a mixed order of this
// many lines.
bool TruckOrderGenerator::isEligible(int lines, int category, int quantity) const {
    const TypeParameters& type = _types[lines - 1];
    const float q = static_cast<float>(quantity);
    return type.quantityMin[category] <= q && q <= type.quantityMax[category];
}

double TruckOrderGenerator::drawInRange(float mean, float sd, float min, float max) {
    double value = 0.0;
    for (int attempt = 0; attempt < kMaxRedraws; ++attempt) {
        // Negative draws are folded over, not rejected: mean 0.1, sd 0.2 and a normal draw of -1
        // give |-0.1| = 0.1.
        value = std::fabs(mean + sd * _normal(_engine));
        if (min <= value && value <= max) return value;
    }
    eng::log("TruckOrderGenerator: no draw of %f +- %f within [%f, %f]; the nearest bound is used",
             mean, sd, min, max);
    // Uses the last rejected draw: below the range gives min, otherwise max.
    return value < min ? min : max;
}

const TruckOrderGenerator::RewardParameters& TruckOrderGenerator::rewardParametersOf(
    int category) const {
    // Reading the zeroed entry of FRUIT directly would yield a rate of 0, by which the experience
    // is divided.
    if (category == CROP || category == PRODUCT) return _rewards[category];
    return _rewards[RAWPRODUCT];
}
