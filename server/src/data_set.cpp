/*
 * Answers questions about the loaded game data from the tables that load fills, and works out
 * counts and prices that depend on a level or on the number owned. A lookup that finds nothing
 * gives nullptr, nullopt, 0 or an empty list, so callers test the result. Returned pointers lead
 * into the DataSet's own containers and last no longer than those do.
 */
#include "server/src/data_set.h"

#include <cmath>

namespace farmsrv {
namespace {

std::string kindWord(const std::string& id) {
    size_t dash = id.find('-');
    return dash == std::string::npos ? std::string() : id.substr(0, dash);
}

}  // namespace

const ItemModel* DataSet::item(const std::string& id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

const ObjectModel* DataSet::object(const std::string& id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
}

const Level* DataSet::level(int level) const {
    // Levels count from 1 and the vector from 0, so level 1 is levels_[0]; 0 and numbers past the
    // table are refused before the subtraction.
    if (level < 1 || level > levelCount()) {
        return nullptr;
    }
    return &levels_[static_cast<size_t>(level - 1)];
}

std::optional<std::pair<std::string, int>> DataSet::achievementTier(
    const std::string& modelId) const {
    auto it = tierIndex_.find(modelId);
    if (it == tierIndex_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<double> DataSet::parameter(const std::string& name) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        return std::nullopt;
    }
    return it->second;
}

int DataSet::instantFinishCost(int seconds) const {
    auto it = instantFinishCosts_.find(seconds);
    return it == instantFinishCosts_.end() ? 0 : it->second;
}

const std::vector<ItemAmount>* DataSet::ticketCost(const std::string& decorationId) const {
    auto it = ticketCosts_.find(decorationId);
    return it == ticketCosts_.end() ? nullptr : &it->second;
}

int DataSet::maxObjects(const std::string& modelId, int level) const {
    const ObjectModel* m = object(modelId);
    if (m == nullptr) {
        return 0;
    }
    if (m->kind == ObjectKind::Decoration) {
        return 99999;
    }
    if (m->kind == ObjectKind::Obstacle) {
        return 0;
    }
    if (modelId == "productionbuilding-farm") {
        // The client's field-plot table.
        if (level <= 48) {
            // Three more plots at each odd level: levels 1 and 2 give 1 * 3 + 3 = 6, level 3 gives
            // 9, level 48 gives 75.
            return static_cast<int>(std::ceil(level / 2.0) * 3 + 3);
        }
        if (level <= 100) {
            // The integer division adds two plots at every second level: 49 and 50 give 78, 51
            // gives 80, 100 gives 128.
            return 2 * ((level - 49) / 2) + 78;
        }
        return static_cast<int>(std::round(level * 0.5)) + 78;
    }
    int allowed = 0;
    // The entries must stand in rising order of unlock level, because the walk stops at the first
    // one still locked.
    for (const Cost& cost : m->costs) {
        if (level < cost.unlockLevel) {
            break;
        }
        allowed = cost.amount;
    }
    return allowed;
}

std::vector<ItemAmount> DataSet::constructCost(const std::string& modelId, int owned) const {
    const ObjectModel* m = object(modelId);
    if (m == nullptr || m->kind == ObjectKind::Obstacle) {
        return {};
    }
    if (modelId == "productionbuilding-farm") {
        return {{"coin", 1}};
    }
    if (m->kind == ObjectKind::Decoration) {
        if (const std::vector<ItemAmount>* tickets = ticketCost(modelId)) {
            return *tickets;
        }
        if (m->premiumCoin != 0) {
            return {{"premium-coin", m->premiumCoin}};
        }
        return {{"coin", m->initialPrice + owned * m->priceIncrease}};
    }
    // The first entry whose amount exceeds the count owned prices the next object: with amounts 1
    // and 3 and one owned, the second entry applies. Past the last entry, its cost stays in force.
    for (const Cost& cost : m->costs) {
        if (cost.amount > owned) {
            return {{"coin", cost.cost}};
        }
    }
    if (m->costs.empty()) {
        return {};
    }
    return {{"coin", m->costs.back().cost}};
}

const std::string* DataSet::obstacle(const std::string& nodeName) const {
    auto it = obstacles_.find(nodeName);
    return it == obstacles_.end() ? nullptr : &it->second.model;
}

Store DataSet::storeOf(const std::string& itemId) {
    const std::string word = kindWord(itemId);
    if (word.empty()) {
        return itemId == "coin" ? Store::Other : Store::Barn;
    }
    if (word == "crop" || word == "plant") {
        return Store::Silo;
    }
    // "premium-coin" is compared whole, since its kind word is "premium".
    if (word == "ticket" || word == "coin" || itemId == "premium-coin") {
        return Store::Other;
    }
    return Store::Barn;
}

}  // namespace farmsrv
