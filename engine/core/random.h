#pragma once

#include <cstdint>

namespace eng {

// The engine's seedable random engine, for uniform choices of game objects
// (animal moods, wander offsets). Not for security.
void setRandomSeed(uint32_t seed);
// A uniform integer in [low, high], both included; low when high < low.
int randomInt(int low, int high);
// A uniform float in [0, 1).
float randomFloat01();

}  // namespace eng
