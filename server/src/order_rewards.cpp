#include "server/src/order_rewards.h"

#include "server/src/data_set.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace farmsrv {
namespace {

struct TemplateLine {
    const char* itemId;
    int quantity;
};

struct OrderTemplate {
    int level;
    std::vector<TemplateLine> lines;
    int coin;
    int exp;
};

// The client's fixed orders of levels 4 and 5, which pay more than a drawn order would.
const std::vector<OrderTemplate>& templates() {
    static const std::vector<OrderTemplate> table = {
        {4, {{"rawproduct-01", 2}}, 16, 14},
        {4, {{"rawproduct-01", 1}, {"crop-01", 4}}, 16, 11},
        {4, {{"crop-01", 3}, {"crop-02", 2}}, 10, 7},
        {5, {{"product-01-01", 1}}, 11, 11},
        {5, {{"crop-01", 7}}, 14, 7},
        {5, {{"rawproduct-01", 3}}, 24, 21},
        {5, {{"product-01-01", 1}, {"crop-02", 2}}, 15, 15},
    };
    return table;
}

bool sameLines(const OrderTemplate& t, const std::vector<MissionItem>& lines) {
    if (t.lines.size() != lines.size()) {
        return false;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].itemId != t.lines[i].itemId || lines[i].quantity != t.lines[i].quantity) {
            return false;
        }
    }
    return true;
}

// The generator's parameter group of an item: crops, products, and the raw
// products' group for every other item it asks for.
std::optional<std::string> categoryWord(const ItemModel& item) {
    switch (item.kind) {
        case ItemKind::Crop:
            return std::string("CROP");
        case ItemKind::Product:
            return std::string("PRODUCT");
        case ItemKind::RawProduct:
            return std::string("RAW_PRODUCT");
        default:
            return std::nullopt;
    }
}

// The largest unit coin, (1 - d) x price, and unit experience, d x price / x,
// with the discount d and the rate x drawn inside their parameter bounds.
std::optional<std::pair<double, double>> unitBound(const DataSet& data, const std::string& itemId) {
    const ItemModel* item = data.item(itemId);
    std::optional<std::string> word = item ? categoryWord(*item) : std::nullopt;
    if (!word) {
        return std::nullopt;
    }
    const double discountMin = data.parameter(*word + "_DISCOUNT_MIN").value_or(0);
    const double discountMax = data.parameter(*word + "_DISCOUNT_MAX").value_or(0);
    const double xpMin = data.parameter(*word + "_XP_MIN").value_or(0);
    return std::make_pair((1.0 - discountMin) * item->price,
                          xpMin > 0 ? discountMax * item->price / xpMin : 0.0);
}

// The client works in single precision: one unit of slack keeps its rounding inside the bound.
int64_t withSlack(double value) { return static_cast<int64_t>(std::floor(value + 0.5)) + 1; }

}  // namespace

std::optional<OrderRewardLimit> lineRewardLimit(const DataSet& data, const std::string& itemId) {
    std::optional<std::pair<double, double>> unit = unitBound(data, itemId);
    if (!unit) {
        return std::nullopt;
    }
    return OrderRewardLimit{withSlack(unit->first), withSlack(unit->second)};
}

std::optional<OrderRewardLimit> orderRewardLimit(const DataSet& data, int level,
                                                 const std::vector<MissionItem>& lines) {
    double coin = 0;
    double exp = 0;
    for (const MissionItem& line : lines) {
        std::optional<std::pair<double, double>> unit = unitBound(data, line.itemId);
        if (!unit) {
            return std::nullopt;
        }
        coin += unit->first * line.quantity;
        exp += unit->second * line.quantity;
    }
    OrderRewardLimit limit{withSlack(coin), withSlack(exp)};
    for (const OrderTemplate& t : templates()) {
        if (t.level == level && sameLines(t, lines)) {
            limit.coin = std::max<int64_t>(limit.coin, t.coin);
            limit.exp = std::max<int64_t>(limit.exp, t.exp);
        }
    }
    return limit;
}

}  // namespace farmsrv
