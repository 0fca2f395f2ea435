// The truck order generator's rules, apart from its random draws: its tuning
// numbers, the fixed orders of levels 4 and 5, which categories a line may
// take and what a line pays for a drawn discount and rate.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/order_rules/parameter_reader.h"

namespace orderrules {

// Orders start at this player level.
constexpr int kFirstOrderLevel = 4;

// Item categories; OTHER holds no items, only bounds of its own.
constexpr int kCrop = 0;
constexpr int kRawProduct = 1;
constexpr int kFruit = 2;
constexpr int kProduct = 3;
constexpr int kOther = 4;
constexpr int kCategoryCount = 5;
// Order types: one to five lines.
constexpr int kTypeCount = 5;

// The category's word in parameter names: "CROP", "RAW_PRODUCT", ...
const char* categoryWord(int category);

struct TruckTypeParameters {
    float mean = 0.0f;
    float sd = 0.0f;
    int min = 0;
    int max = 0;
    int unlockLevel = 0;
    std::array<float, kCategoryCount> quantityMin{};
    std::array<float, kCategoryCount> quantityMax{};
};

struct TruckRewardParameters {
    float discountMean = 0.0f;
    float discountSd = 0.0f;
    float discountMin = 0.0f;
    float discountMax = 0.0f;
    float xpMean = 0.0f;
    float xpSd = 0.0f;
    float xpMin = 0.0f;
    float xpMax = 0.0f;
};

class TruckOrderParameters {
public:
    // Reads the 97 tuning numbers; the names of missing ones go to the
    // reader. An empty discount or rate range is named in `problem`.
    void read(ParameterReader& reader, std::string* problem);

    // Types 1..typeCount(level) are open at the level; 0 when none is.
    int typeCount(int level) const;
    const TruckTypeParameters& type(int lines) const { return _types[lines - 1]; }
    // Whether `quantity` lies within the category's bounds for orders of
    // this many lines.
    bool isEligible(int lines, int category, int quantity) const;
    // Crops, raw products and products have their own; fruit and OTHER use
    // the raw products'.
    const TruckRewardParameters& rewardsOf(int category) const;
    // Above this quantity the first line of a two-line order is a crop.
    float twoTypeOtherQuantityMax() const { return _types[1].quantityMax[kOther]; }

private:
    std::array<TruckTypeParameters, kTypeCount> _types;
    std::array<TruckRewardParameters, kCategoryCount> _rewards;
};

struct TemplateLine {
    const char* itemId;
    int quantity;
};

struct TruckTemplate {
    std::vector<TemplateLine> lines;
    int coin;
    int exp;
};

// Levels 4 and 5 offer fixed orders only, in turn; other levels none.
bool usesTemplates(int level);
const std::vector<TruckTemplate>& templatesOf(int level);

// Items left to draw, by category.
using ItemsLeft = std::array<int, kCategoryCount>;

// The categories line `line` (from 0) of an order of `lines` lines of
// `quantity` each may be drawn from, after the lines of the categories
// `earlier`.
std::vector<int> candidateCategories(const TruckOrderParameters& parameters, int lines, int line,
                                     int quantity, const std::vector<int>& earlier,
                                     const ItemsLeft& left);
// The candidate whose running sum of items left first reaches `target`
// (1 to categoryWeight); the first candidate when none has items left, CROP
// when there is no candidate.
int pickCategory(const std::vector<int>& candidates, const ItemsLeft& left, int target);
// The sum of the candidates' items left.
int categoryWeight(const std::vector<int>& candidates, const ItemsLeft& left);
// Whether pickCategory returns `category` for some target.
bool categoryCanBePicked(const std::vector<int>& candidates, const ItemsLeft& left, int category);

// A line's unit pay for the discount d and the rate x drawn: (1 - d) x price
// coins and |d x price / x| experience, kept in single precision.
float unitCoin(double discount, float price);
float unitXp(double discount, float price, double rate);

}  // namespace orderrules
