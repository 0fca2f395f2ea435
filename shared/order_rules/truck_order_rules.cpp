/*
 * Keeps the truck orders' tuning tables and answers what an order may hold and what it pays.
 * TruckOrderParameters::read has to fill the tables before a lookup means anything. For each line,
 * candidateCategories lists the categories open to it and pickCategory chooses one of them,
 * weighted by the items left. categoryCanBePicked answers for the same choice without knowing the
 * target, so the two must change together.
 */
#include "shared/order_rules/truck_order_rules.h"

#include <algorithm>
#include <cmath>

namespace orderrules {
namespace {

// Both word lists are indexed by number, by lines - 1 and by category constant, and build the
// parameter names, so their order must follow the constants: index 1 and kOther give
// "TWO_TYPE_OTHER_QUANTITY_MAX".
const char* const kTypeWords[kTypeCount] = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};
const char* const kCategoryWords[kCategoryCount] = {"CROP", "RAW_PRODUCT", "FRUIT", "PRODUCT",
                                                    "OTHER"};

}  // namespace

const char* categoryWord(int category) { return kCategoryWords[category]; }

// The types take 5 x 5 numbers plus 24 pairs of quantity bounds, 73 in all, and the three reward
// categories 8 each, which makes 97.
void TruckOrderParameters::read(ParameterReader& reader, std::string* problem) {
    for (int k = 0; k < kTypeCount; ++k) {
        const std::string type = std::string(kTypeWords[k]) + "_TYPE_";
        TruckTypeParameters& parameters = _types[k];
        parameters.mean = reader.getFloat(type + "LOGNORMAL_MEAN");
        parameters.sd = reader.getFloat(type + "LOGNORMAL_SD");
        parameters.min = reader.getInt(type + "LOGNORMAL_MIN");
        parameters.max = reader.getInt(type + "LOGNORMAL_MAX");
        parameters.unlockLevel = reader.getInt(type + "UNLOCK_LEVEL");
        for (int c = 0; c < kCategoryCount; ++c) {
            // One-line orders have no bounds for the category without items.
            if (k == 0 && c == kOther) continue;
            parameters.quantityMin[c] = reader.getFloat(type + kCategoryWords[c] + "_QUANTITY_MIN");
            parameters.quantityMax[c] = reader.getFloat(type + kCategoryWords[c] + "_QUANTITY_MAX");
        }
    }
    // The reward slots of fruit and OTHER stay zero, so readers must go through rewardsOf rather
    // than index the array.
    for (int c : {kCrop, kRawProduct, kProduct}) {
        const std::string category = std::string(kCategoryWords[c]) + "_";
        TruckRewardParameters& rewards = _rewards[c];
        rewards.discountMean = reader.getFloat(category + "DISCOUNT_MEAN");
        rewards.discountSd = reader.getFloat(category + "DISCOUNT_SD");
        rewards.discountMin = reader.getFloat(category + "DISCOUNT_MIN");
        rewards.discountMax = reader.getFloat(category + "DISCOUNT_MAX");
        rewards.xpMean = reader.getFloat(category + "XP_MEAN");
        rewards.xpSd = reader.getFloat(category + "XP_SD");
        rewards.xpMin = reader.getFloat(category + "XP_MIN");
        rewards.xpMax = reader.getFloat(category + "XP_MAX");
        // The first empty range is kept, as is a problem the caller already holds. Equal bounds
        // pass, as a range of one value.
        if (problem->empty() &&
            (rewards.discountMin > rewards.discountMax || rewards.xpMin > rewards.xpMax)) {
            *problem = std::string("empty discount or XP range of ") + kCategoryWords[c];
        }
    }
}

// Gives the highest type unlocked, not how many are: if THREE opens at 10 and TWO at 20, level 10
// gives 3.
int TruckOrderParameters::typeCount(int level) const {
    int count = 0;
    for (int k = 0; k < kTypeCount; ++k) {
        if (_types[k].unlockLevel <= level) count = k + 1;
    }
    return count;
}

// Both bounds are inclusive and may be fractions: a maximum of 4.5 admits 4 but not 5. `lines`
// must be 1 to 5, as it indexes the types.
bool TruckOrderParameters::isEligible(int lines, int category, int quantity) const {
    const TruckTypeParameters& parameters = type(lines);
    const float q = static_cast<float>(quantity);
    return parameters.quantityMin[category] <= q && q <= parameters.quantityMax[category];
}

const TruckRewardParameters& TruckOrderParameters::rewardsOf(int category) const {
    if (category == kCrop || category == kProduct) return _rewards[category];
    return _rewards[kRawProduct];
}

bool usesTemplates(int level) { return level == 4 || level == 5; }

// Coins and experience are for the whole order: three rawproduct-01 pay 24 and 21 together. The
// tables are static, so the returned references stay valid.
const std::vector<TruckTemplate>& templatesOf(int level) {
    static const std::vector<TruckTemplate> level4 = {
        {{{"rawproduct-01", 2}}, 16, 14},
        {{{"rawproduct-01", 1}, {"crop-01", 4}}, 16, 11},
        {{{"crop-01", 3}, {"crop-02", 2}}, 10, 7},
    };
    static const std::vector<TruckTemplate> level5 = {
        {{{"product-01-01", 1}}, 11, 11},
        {{{"crop-01", 7}}, 14, 7},
        {{{"rawproduct-01", 3}}, 24, 21},
        {{{"product-01-01", 1}, {"crop-02", 2}}, 15, 15},
    };
    static const std::vector<TruckTemplate> none;
    if (level == 4) return level4;
    return level == 5 ? level5 : none;
}

std::vector<int> candidateCategories(const TruckOrderParameters& parameters, int lines, int line,
                                     int quantity, const std::vector<int>& earlier,
                                     const ItemsLeft& left) {
    std::vector<int> candidates;
    // Adds categories in ascending order, which pickCategory's running sum follows. No category is
    // -1, so passing that leaves none out.
    auto everyCategoryWithItemsLeft = [&](int except) {
        for (int c = 0; c < kCategoryCount; ++c) {
            if (c != except && left[c] > 0) candidates.push_back(c);
        }
    };
    const bool last = line == lines - 1;
    if (last && lines == 1) {
        for (int c : {kCrop, kRawProduct, kFruit, kProduct}) {
            if (parameters.isEligible(lines, c, quantity) && left[c] > 0) candidates.push_back(c);
        }
    } else if (last) {
        // Needs `earlier` filled by the caller; the last line of a longer order has at least one
        // before it.
        const int previous = earlier.back();
        const bool same = std::all_of(earlier.begin(), earlier.end(),
                                      [&](int category) { return category == earlier.front(); });
        if (!same) {
            everyCategoryWithItemsLeft(-1);
        } else if (!parameters.isEligible(lines, previous, quantity)) {
            // The earlier lines share a category whose bounds exclude this quantity, so the last
            // line must break the run.
            everyCategoryWithItemsLeft(previous);
        } else if (parameters.isEligible(lines, kOther, quantity)) {
            everyCategoryWithItemsLeft(-1);
        } else {
            // Neither rule lets the order mix, so the run must go on. The category is added even
            // with no items left; pickCategory then returns it as the first candidate.
            candidates.push_back(previous);
        }
    } else if (lines == 2 && static_cast<float>(quantity) > parameters.twoTypeOtherQuantityMax()) {
        // Such a quantity is also above OTHER's maximum when the last line is chosen, so that line
        // is a crop if crops are eligible and another category if not.
        candidates.push_back(kCrop);
    } else {
        everyCategoryWithItemsLeft(-1);
    }
    return candidates;
}

int categoryWeight(const std::vector<int>& candidates, const ItemsLeft& left) {
    int sum = 0;
    for (int c : candidates) sum += left[c];
    return sum;
}

// With 3 crops and 2 raw products left, targets 1 to 3 give the crop and 4 to 5 the raw product. A
// target above the sum falls through to the last candidate.
int pickCategory(const std::vector<int>& candidates, const ItemsLeft& left, int target) {
    if (candidates.empty()) return kCrop;
    if (categoryWeight(candidates, left) == 0) return candidates.front();
    int running = 0;
    for (int c : candidates) {
        running += left[c];
        if (running >= target) return c;
    }
    return candidates.back();
}

bool categoryCanBePicked(const std::vector<int>& candidates, const ItemsLeft& left, int category) {
    if (candidates.empty() || categoryWeight(candidates, left) == 0) {
        // Here the target has no say in the result, so one call with 1 settles it. Otherwise a
        // candidate with items left owns at least one target.
        return pickCategory(candidates, left, 1) == category;
    }
    return left[category] > 0 &&
           std::find(candidates.begin(), candidates.end(), category) != candidates.end();
}

// Computed in double and narrowed once at the end; a discount of 0.25 on a price of 8 gives 6.
float unitCoin(double discount, float price) {
    return static_cast<float>((1.0 - discount) * price);
}

// The rate must not be 0. A discount of 0.25 on a price of 8 at a rate of 0.5 gives 4.
float unitXp(double discount, float price, double rate) {
    return static_cast<float>(std::fabs(discount * price / rate));
}

}  // namespace orderrules
