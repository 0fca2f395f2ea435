/*
 * Turns raw random numbers into bounded whole quantities and adapts the parameter map to the
 * shared rules' lookup. Apart from the process-wide lrand48 state it keeps nothing: callers own
 * the engine and the distribution, and so the progress of their draws.
 */
#include "game/data/orders/order_random.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "shared/order_rules/drawn_numbers.h"

void OrderRandom::seedUniform() { srand48(static_cast<long>(eng::Clock::wallSeconds())); }

int OrderRandom::uniformBelow(int n) { return static_cast<int>(lrand48() % n); }

OrderRandom::Lognormal OrderRandom::lognormalOf(float mean, float sd) {
    // For mean 10 and sd 5, mu is ln(100 / sqrt(125)), about 2.19, and sigma is sqrt(ln 1.25),
    // about 0.47. The mean must not be zero.
    const float mu = std::log(mean * mean / std::sqrt(sd * sd + mean * mean));
    const float sigma = std::sqrt(std::log(sd * sd / (mean * mean) + 1.0f));
    return Lognormal(mu, sigma);
}

int OrderRandom::drawQuantity(Lognormal& distribution, Engine& engine, int min, int max) {
    return orderrules::boundQuantity(orderrules::roundToInt(distribution(engine)), min, max);
}

orderrules::ParameterLookup OrderRandom::lookupIn(
    const std::map<std::string, GameParameter>& parameters) {
    // The map is captured by reference, so it must outlive the returned lookup.
    return [&parameters](const std::string& name) -> std::optional<float> {
        auto found = parameters.find(name);
        if (found == parameters.end()) return std::nullopt;
        return found->second.value;
    };
}

void OrderRandom::logMissing(const char* owner, const std::vector<std::string>& missing) {
    std::string names;
    for (const std::string& name : missing) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    eng::log("%s: missing game parameters: %s", owner, names.c_str());
}
