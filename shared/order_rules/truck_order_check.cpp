#include "shared/order_rules/truck_order_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "shared/order_rules/drawn_numbers.h"

namespace orderrules {
namespace {

// A closed range of real values.
struct Range {
    double lo = 0.0;
    double hi = 0.0;
};

// The client's single precision moves a value by a few parts in ten
// million; a bound this much wider keeps every honest rounding inside it.
double slack(double value) { return 1e-5 * std::max(1.0, std::fabs(value)); }

// The values that truncate to `n`.
Range truncatingTo(int n) {
    if (n > 0) return {static_cast<double>(n), n + 1.0};
    if (n < 0) return {n - 1.0, static_cast<double>(n)};
    return {-1.0, 1.0};
}

// `a` within `b`, with slack; false when they do not meet.
bool narrow(Range* a, const Range& b) {
    const double lo = std::max(a->lo, b.lo);
    const double hi = std::min(a->hi, b.hi);
    if (lo > hi + slack(hi)) return false;
    *a = {std::min(lo, hi), hi};
    return true;
}

// One line's pay, in terms of s = d x price, the coins its discount takes
// off one unit: the unit coin is price - s and the unit experience s / x.
struct LinePay {
    Range s;
    Range rate;
    int exp = 0;  // the line's truncated unit experience
};

// The most experience per unit of the order the lines can pay while their
// s add up to at most `budget`: s is raised first where experience grows
// fastest, up to where the line's unit experience would pass what its
// truncated value allows.
double mostExp(const std::vector<LinePay>& lines, double budget) {
    std::vector<const LinePay*> bySlope;
    double exp = 0.0;
    for (const LinePay& line : lines) {
        exp += std::min(line.exp + 1.0, line.s.lo / line.rate.lo);
        budget -= line.s.lo;
        bySlope.push_back(&line);
    }
    std::sort(bySlope.begin(), bySlope.end(),
              [](const LinePay* a, const LinePay* b) { return a->rate.lo < b->rate.lo; });
    for (const LinePay* line : bySlope) {
        const double room = std::min(line->s.hi, (line->exp + 1.0) * line->rate.lo) - line->s.lo;
        const double taken = std::max(0.0, std::min(room, budget));
        exp += taken / line->rate.lo;
        budget -= taken;
    }
    return exp;
}

// The least experience per unit while the s add up to at least `need`: s
// is raised first where experience does not grow (below the line's
// truncated value), then where it grows slowest.
double leastExp(const std::vector<LinePay>& lines, double need) {
    double exp = 0.0;
    std::vector<double> flat;
    for (const LinePay& line : lines) {
        exp += std::max(static_cast<double>(line.exp), line.s.lo / line.rate.hi);
        need -= line.s.lo;
    }
    for (const LinePay& line : lines) {
        const double room =
            std::clamp(line.exp * line.rate.hi - line.s.lo, 0.0, line.s.hi - line.s.lo);
        const double taken = std::max(0.0, std::min(room, need));
        flat.push_back(taken);
        need -= taken;
    }
    std::vector<size_t> bySlope(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) bySlope[i] = i;
    std::sort(bySlope.begin(), bySlope.end(),
              [&](size_t a, size_t b) { return lines[a].rate.hi > lines[b].rate.hi; });
    for (size_t i : bySlope) {
        const double room = lines[i].s.hi - lines[i].s.lo - flat[i];
        const double taken = std::max(0.0, std::min(room, need));
        exp += taken / lines[i].rate.hi;
        need -= taken;
    }
    return exp;
}

// Whether a total the generator rounds from a value within `sum` can be
// `reward`.
bool roundsFrom(const Range& sum, int reward) {
    return roundToInt(static_cast<float>(sum.lo - slack(sum.lo))) <= reward &&
           reward <= roundToInt(static_cast<float>(sum.hi + slack(sum.hi)));
}

std::string templateProblem(int level, const TruckOrder& order) {
    for (const TruckTemplate& fixed : templatesOf(level)) {
        if (fixed.coin != order.rewardCoin || fixed.exp != order.rewardExp ||
            fixed.lines.size() != order.lines.size()) {
            continue;
        }
        bool same = true;
        for (size_t i = 0; i < fixed.lines.size(); ++i) {
            const OrderLine& line = order.lines[i];
            same = same && line.itemId == fixed.lines[i].itemId &&
                   line.quantity == fixed.lines[i].quantity && line.rewardCoin == 0 &&
                   line.rewardExp == 0;
        }
        if (same) return "";
    }
    return "not one of the level's fixed orders";
}

// The lines' items, in turn, as the generator's category choice and its
// removal of drawn items allow.
std::string drawProblem(const TruckOrderParameters& parameters, const OrderCatalogue& catalogue,
                        int level, const TruckOrder& order) {
    const int lines = static_cast<int>(order.lines.size());
    if (lines < 1 || lines > parameters.typeCount(level)) {
        return "a number of lines not open at the level";
    }
    const int quantity = order.lines.front().quantity;
    const TruckTypeParameters& type = parameters.type(lines);
    if (!quantityCanBeDrawn(quantity, type.min, type.max)) {
        return "a quantity the generator does not draw";
    }
    ItemsLeft left{};
    for (const auto& entry : catalogue) {
        if (entry.second.unlockLevel <= level) ++left[entry.second.category];
    }
    std::set<std::string> named;
    std::vector<int> earlier;
    for (int i = 0; i < lines; ++i) {
        const OrderLine& line = order.lines[static_cast<size_t>(i)];
        auto item = catalogue.find(line.itemId);
        if (item == catalogue.end()) return "an item no order asks for";
        if (line.quantity != quantity) return "lines of different quantities";
        if (item->second.unlockLevel > level) return "an item locked at the level";
        if (!named.insert(line.itemId).second) return "an item named twice";
        const int category = item->second.category;
        if (!categoryCanBePicked(candidateCategories(parameters, lines, i, quantity, earlier, left),
                                 left, category)) {
            return "a line of a category the generator does not pick there";
        }
        --left[category];
        earlier.push_back(category);
    }
    return "";
}

// The pays: each line's discount d and rate x lie within their bounds, and
// its truncated unit coin and experience narrow them; the totals are Q
// times the sums of the unit pays, rounded. One discount makes both a
// line's coin and its experience, so the order's coin bounds how much its
// lines can discount, and that bounds its experience.
std::string payProblem(const TruckOrderParameters& parameters, const OrderCatalogue& catalogue,
                       const TruckOrder& order) {
    std::vector<LinePay> lines;
    double price = 0.0;  // of one unit of every line
    Range discounted;    // the sum of the lines' s
    for (const OrderLine& line : order.lines) {
        const OrderItem& item = catalogue.at(line.itemId);
        const TruckRewardParameters& bounds = parameters.rewardsOf(item.category);
        // The draws are absolute values kept within [min, max]; a rate near 0
        // would pay without bound.
        LinePay pay;
        pay.rate = {std::max(1e-9, static_cast<double>(bounds.xpMin)),
                    std::max(1e-9, static_cast<double>(bounds.xpMax))};
        pay.exp = line.rewardExp;
        pay.s = {std::max(0.0, static_cast<double>(bounds.discountMin)) * item.price,
                 static_cast<double>(bounds.discountMax) * item.price};
        const Range coin = truncatingTo(line.rewardCoin);
        if (!narrow(&pay.s, {item.price - coin.hi, item.price - coin.lo})) {
            return "a line's coin no discount gives";
        }
        const Range exp = truncatingTo(line.rewardExp);
        if (!narrow(&pay.s, {exp.lo * pay.rate.lo, exp.hi * pay.rate.hi})) {
            return "a line's experience no discount and rate give";
        }
        lines.push_back(pay);
        price += item.price;
        discounted.lo += pay.s.lo;
        discounted.hi += pay.s.hi;
    }
    const double quantity = order.lines.front().quantity;
    // The order's coin is Q x (price - the s added up), rounded.
    Range fromCoin{price - (order.rewardCoin + 0.5) / quantity,
                   price - (order.rewardCoin - 0.5) / quantity};
    if (!narrow(&fromCoin, discounted)) return "coins its lines do not add up to";
    const Range exp{quantity * leastExp(lines, fromCoin.lo),
                    quantity * mostExp(lines, fromCoin.hi)};
    if (!roundsFrom(exp, order.rewardExp)) return "experience its lines and coin do not allow";
    return "";
}

}  // namespace

std::string truckOrderProblem(const TruckOrderParameters& parameters,
                              const OrderCatalogue& catalogue, int level, const TruckOrder& order) {
    if (level < kFirstOrderLevel) return "no truck orders below level 4";
    if (usesTemplates(level)) return templateProblem(level, order);
    std::string problem = drawProblem(parameters, catalogue, level, order);
    return problem.empty() ? payProblem(parameters, catalogue, order) : problem;
}

}  // namespace orderrules
