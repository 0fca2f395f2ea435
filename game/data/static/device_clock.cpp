/*
 * Scales the engine's wall-clock seconds to milliseconds, so results move in steps of 1000.
 */
#include "game/data/static/device_clock.h"

#include "engine/core/clock.h"

long long deviceTimeInMillisecond() { return eng::Clock::wallSeconds() * 1000; }
