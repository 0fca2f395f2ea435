/*
 * Draws random order quantities and reads numeric game parameters by name. A mean and spread are
 * turned into a lognormal distribution once, and drawQuantity() then samples it and forces the
 * result into a range. The parameter reader gathers the names it could not find, so that they can
 * be logged together at the end.
 */
#include "game/data/order_random.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/data/json_access.h"

void OrderRandom::seedUniform() { srand48(static_cast<long>(eng::Clock::wallSeconds())); }

// lrand48() is never negative, so the result runs from 0 to n - 1. n must be above 0, since the
// remainder by zero is undefined.
int OrderRandom::uniformBelow(int n) { return static_cast<int>(lrand48() % n); }

// Takes the mean and spread wanted for the quantities themselves and converts them to those of the
// underlying normal distribution. Mean 10 and sd 5 give mu = ln(100 / sqrt(125)), about 2.19, and
// sigma = sqrt(ln 1.25), about 0.47. The mean must be above 0.
OrderRandom::Lognormal OrderRandom::lognormalOf(float mean, float sd) {
    const float mu = std::log(mean * mean / std::sqrt(sd * sd + mean * mean));
    const float sigma = std::sqrt(std::log(sd * sd / (mean * mean) + 1.0f));
    return Lognormal(mu, sigma);
}

// Rounds first, then clamps. With min 3 and max 8, a draw of 0.3 rounds to 0, becomes 1 and
// returns 3, while 9.6 rounds to 10 and returns 8. Lifting 0 to 1 matters only when min is 0 or
// less. min is tested first, so it wins if it exceeds max.
int OrderRandom::drawQuantity(Lognormal& distribution, Engine& engine, int min, int max) {
    int quantity = roundToInt(distribution(engine));
    if (quantity == 0) quantity = 1;
    if (quantity < min) return min;
    return quantity > max ? max : quantity;
}

int OrderRandom::roundToInt(float value) { return JsonAccess::truncateToInt(std::round(value)); }

float GameParameterReader::getFloat(const std::string& name) {
    auto found = _parameters.find(name);
    // A missing parameter reads as 0 and reading goes on, so one pass can collect all the gaps for
    // logMissing(). A name asked for twice is listed twice.
    if (found == _parameters.end()) {
        _missing.push_back(name);
        return 0.0f;
    }
    return found->second.value;
}

int GameParameterReader::getInt(const std::string& name) {
    return JsonAccess::truncateToInt(getFloat(name));
}

void GameParameterReader::logMissing(const char* owner) const {
    std::string names;
    for (const std::string& name : _missing) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    eng::log("%s: missing game parameters: %s", owner, names.c_str());
}
