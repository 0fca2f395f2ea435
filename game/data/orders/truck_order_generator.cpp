/*
 * Makes truck orders, either from fixed templates or by random draws. init must succeed first: it
 * reads the parameters, prepares one quantity distribution per line count and sorts the items by
 * category. getRandomTruckMission then copies the items unlocked at the level into _candidates,
 * and getCombination uses these up as it picks, so they are rebuilt for every order. The finished
 * mission carries only items and rewards; its id, position, customer and other members keep their
 * defaults.
 */
#include "game/data/orders/truck_order_generator.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/resources/user_default.h"
#include "shared/order_rules/drawn_numbers.h"

namespace {

// A normal draw outside its range is drawn again; parameters that leave
// almost nothing inside the range would otherwise hold the game here.
constexpr int kMaxRedraws = 1000;

}  // namespace

// The result indexes the candidate lists, so init must drop items of any other kind, for which
// this gives -1.
int TruckOrderGenerator::categoryOfKind(int kind) {
    switch (kind) {
        case KIND_CROP:
            return CROP;
        case KIND_RAW_PRODUCT:
            return RAWPRODUCT;
        case KIND_FRUIT:
            return FRUIT;
        case KIND_PRODUCT:
            return PRODUCT;
        default:
            return -1;
    }
}

TruckOrderGenerator::TruckOrderGenerator() {
    OrderRandom::seedUniform();
    eng::UserDefault* settings = eng::UserDefault::getInstance();
    // The template counters are kept in the user settings, so the cycle of template orders carries
    // on after a restart.
    _level4Counter = settings->getIntegerForKey(kLevel4CounterKey, 0);
    _level5Counter = settings->getIntegerForKey(kLevel5CounterKey, 0);
}

bool TruckOrderGenerator::init(const std::map<std::string, GameParameter>& gameParameters,
                               const StaticDataManager::ItemMap& itemStaticDatas) {
    // Cleared first so that a failed repeat of init leaves the generator refusing orders instead
    // of working with half-replaced parameters.
    _ready = false;
    orderrules::ParameterReader reader(OrderRandom::lookupIn(gameParameters));
    std::string rangeProblem;
    _parameters.read(reader, &rangeProblem);
    if (!reader.missing().empty()) {
        OrderRandom::logMissing("TruckOrderGenerator", reader.missing());
        return false;
    }
    if (!rangeProblem.empty()) {
        eng::log("TruckOrderGenerator: %s", rangeProblem.c_str());
        return false;
    }

    _lognormals.clear();
    for (int lines = 1; lines <= TYPE_COUNT; ++lines) {
        const orderrules::TruckTypeParameters& type = _parameters.type(lines);
        // Entry 0 belongs to one-line orders, hence the lines - 1 when an order is drawn.
        _lognormals.push_back(OrderRandom::lognormalOf(type.mean, type.sd));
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
    resetCandidates(level);
    if (orderrules::usesTemplates(level)) {
        return templateMission(level, nextTemplateIndex(level));
    }

    const int typeCount = _parameters.typeCount(level);
    if (typeCount == 0) {
        eng::log("TruckOrderGenerator: no order type unlocked at level %d; no order made", level);
        return nullptr;
    }
    // Every unlocked line count is equally likely: a typeCount of 3 draws 0 to 2 and so gives 1 to
    // 3 lines.
    const int lines = OrderRandom::uniformBelow(typeCount) + 1;
    const orderrules::TruckTypeParameters& type = _parameters.type(lines);
    // Drawn once and used for every line, so all items of an order are asked for in the same
    // quantity.
    const int quantity =
        OrderRandom::drawQuantity(_lognormals[lines - 1], _engine, type.min, type.max);

    std::vector<TruckOrderTempItem> chosen;
    if (!getCombination(lines, quantity, &chosen)) return nullptr;

    auto mission = std::make_unique<TruckMission>();
    float coinSum = 0.0f;
    float expSum = 0.0f;
    for (TruckOrderTempItem& item : chosen) {
        const orderrules::TruckRewardParameters& rewards = _parameters.rewardsOf(item.category);
        const double discount = drawInRange(rewards.discountMean, rewards.discountSd,
                                            rewards.discountMin, rewards.discountMax);
        item.unit_coin = orderrules::unitCoin(discount, item.price);
        const double rate = drawInRange(rewards.xpMean, rewards.xpSd, rewards.xpMin, rewards.xpMax);
        // Uses the same discount draw as the coins, so an item's coins and experience vary
        // together.
        item.unit_xp = orderrules::unitXp(discount, item.price, rate);
        item.quantity = static_cast<float>(quantity);
        // The sums use the unrounded unit values, so the total can differ from the lines added up:
        // a unit_coin of 7.6 at quantity 3 shows 7 on the line but adds 22.8, which alone rounds
        // to 23 and not 21.
        coinSum += item.unit_coin * item.quantity;
        expSum += item.unit_xp * item.quantity;

        auto line = std::make_unique<TruckMissionItem>();
        line->item_id = item.item_id;
        line->reward_coin = orderrules::truncateToInt(item.unit_coin);
        line->reward_exp = orderrules::truncateToInt(item.unit_xp);
        line->quantity = quantity;
        mission->items.push_back(std::move(line));
    }
    mission->reward_coin = orderrules::roundToInt(coinSum);
    mission->reward_exp = orderrules::roundToInt(expSum);
    return mission;
}

// The reward is the template's fixed total; the lines' own reward shares stay 0. The index must
// lie within the level's template list, as nextTemplateIndex ensures.
std::unique_ptr<TruckMission> TruckOrderGenerator::templateMission(int level, int index) {
    const orderrules::TruckTemplate& chosen =
        orderrules::templatesOf(level)[static_cast<size_t>(index)];
    auto mission = std::make_unique<TruckMission>();
    mission->reward_coin = chosen.coin;
    mission->reward_exp = chosen.exp;
    for (const orderrules::TemplateLine& templateLine : chosen.lines) {
        auto line = std::make_unique<TruckMissionItem>();
        line->item_id = templateLine.itemId;
        line->quantity = templateLine.quantity;
        mission->items.push_back(std::move(line));
    }
    return mission;
}

// Steps through the level's templates in turn. With 4 templates, a counter of 6 gives index 2 and
// 7 is stored for the next order.
int TruckOrderGenerator::nextTemplateIndex(int level) {
    int& counter = level == 4 ? _level4Counter : _level5Counter;
    const int count = static_cast<int>(orderrules::templatesOf(level).size());
    // A stored counter that went bad starts the cycle again.
    if (counter < 0) counter = 0;
    const int index = counter % count;
    // Wraps to 0 at the largest int, since adding 1 there would overflow.
    counter = counter == std::numeric_limits<int>::max() ? 0 : counter + 1;
    eng::UserDefault::getInstance()->setIntegerForKey(
        level == 4 ? kLevel4CounterKey : kLevel5CounterKey, counter);
    return index;
}

// Works on copies, so _allCandidates stays complete while orders take items out of _candidates. An
// item unlocked exactly at the level is included.
void TruckOrderGenerator::resetCandidates(int level) {
    for (int c = 0; c < CATEGORY_COUNT; ++c) {
        _candidates[c].clear();
        for (const TruckOrderTempItem& item : _allCandidates[c]) {
            if (item.unlock_level <= level) _candidates[c].push_back(item);
        }
    }
}

// Picks a category and then an item for each line. On false, chosen may already hold some items,
// and the caller must discard it.
bool TruckOrderGenerator::getCombination(int lines, int quantity,
                                         std::vector<TruckOrderTempItem>* chosen) {
    std::vector<int> earlier;
    for (int line = 0; line < lines; ++line) {
        // Counted afresh for each line, because the previous pick shortened one of the lists.
        const orderrules::ItemsLeft left = itemsLeft();
        const int category = drawCategory(
            orderrules::candidateCategories(_parameters, lines, line, quantity, earlier, left),
            left);
        std::vector<TruckOrderTempItem>& list = _candidates[category];
        if (list.empty()) {
            eng::log(
                "TruckOrderGenerator: no %s item left for line %d of a %d-line order; no "
                "order made",
                orderrules::categoryWord(category), line + 1, lines);
            return false;
        }
        const int index = OrderRandom::uniformBelow(static_cast<int>(list.size()));
        // Taken out of the list so that one order never names an item twice.
        chosen->push_back(std::move(list[static_cast<size_t>(index)]));
        list.erase(list.begin() + index);
        earlier.push_back(category);
    }
    return true;
}

int TruckOrderGenerator::drawCategory(const std::vector<int>& candidates,
                                      const orderrules::ItemsLeft& left) const {
    // With a weight of 5 the draw is 1 to 5. A weight of 0 passes a plain 1, which avoids asking
    // for a random number below 0.
    const int sum = orderrules::categoryWeight(candidates, left);
    return orderrules::pickCategory(candidates, left,
                                    sum > 0 ? OrderRandom::uniformBelow(sum) + 1 : 1);
}

orderrules::ItemsLeft TruckOrderGenerator::itemsLeft() const {
    orderrules::ItemsLeft left{};
    for (int c = 0; c < CATEGORY_COUNT; ++c) left[c] = static_cast<int>(_candidates[c].size());
    return left;
}

double TruckOrderGenerator::drawInRange(float mean, float sd, float min, float max) {
    double value = 0.0;
    for (int attempt = 0; attempt < kMaxRedraws; ++attempt) {
        // fabs folds negative draws over to the positive side, so a draw of -0.3 is tested as 0.3.
        value = std::fabs(mean + sd * _normal(_engine));
        if (min <= value && value <= max) return value;
    }
    eng::log("TruckOrderGenerator: no draw of %f +- %f within [%f, %f]; the nearest bound is used",
             mean, sd, min, max);
    // The last draw decides the bound: for a range of 0.5 to 0.9, a final 0.2 gives 0.5 and a
    // final 1.4 gives 0.9.
    return value < min ? min : max;
}
