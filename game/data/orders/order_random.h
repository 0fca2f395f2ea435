#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/data/static/static_data.h"
#include "shared/order_rules/parameter_reader.h"

// What the truck-order and visitor-request generators share: their random
// sources, the lognormal quantity draw and the reading of their tuning
// numbers. The rules that turn draws into orders live in shared/order_rules,
// which the server judges reported orders by.
//
// Uniform choices use lrand48, seeded from the clock whenever a generator is
// made. Lognormal and normal draws use the minimal-standard engine (16807,
// 2^31 - 1) at its default seed 1, fresh in every generator, through the
// standard distributions (the polar method, keeping the second value for the
// next draw).
class OrderRandom {
public:
    using Engine = std::minstd_rand0;
    using Lognormal = std::lognormal_distribution<float>;

    // Seeds lrand48 with the current time in seconds.
    static void seedUniform();
    // lrand48() modulo n; n must be positive.
    static int uniformBelow(int n);

    // The lognormal whose own mean and standard deviation are these:
    // mu = ln(m^2 / sqrt(s^2 + m^2)), sigma = sqrt(ln(s^2 / m^2 + 1)).
    static Lognormal lognormalOf(float mean, float sd);
    // round(draw), halves away from zero, then orderrules::boundQuantity. A
    // draw that is not a number counts as 0.
    static int drawQuantity(Lognormal& distribution, Engine& engine, int min, int max);

    // The game parameters as the shared rules read them.
    static orderrules::ParameterLookup lookupIn(
        const std::map<std::string, GameParameter>& parameters);
    // Logs one line naming every missing parameter under the owner's name.
    static void logMissing(const char* owner, const std::vector<std::string>& missing);
};
