/*
 * Draws from one shared std::mt19937, seeded from std::random_device on first use and reseeded by
 * setRandomSeed(). It has no lock, so concurrent callers must synchronise themselves.
 */
#include "engine/core/random.h"

#include <random>

namespace eng {

namespace {
std::mt19937& engine() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}
}  // namespace

void setRandomSeed(uint32_t seed) { engine().seed(seed); }

int randomInt(int low, int high) {
    if (high <= low) return low;
    std::uniform_int_distribution<int> distribution(low, high);
    return distribution(engine());
}

float randomFloat01() {
    std::uniform_real_distribution<float> distribution(0.0f, 1.0f);
    return distribution(engine());
}

}  // namespace eng
