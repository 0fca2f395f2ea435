#pragma once

#include <functional>

#include "bench/game/full_farm.h"

namespace benchfarm {

// Puts the full farm of `farm` on stage as the loading screen does: the
// bundle read, the player at the season's top level, the farm map loaded
// and the game scene made on it (which builds the farm), with its HUD shown
// and the camera on the farm's centre, after a few frames stepped by
// `frame`. False (with a line on stderr) when the bundle is refused, the
// farm cannot be built, a world record is left without its object or the
// farm holds another number of world objects than planned.
bool showFullFarm(const FarmBundle& farm, const std::function<void()>& frame);

// No server: every request gets an empty answer, none changes the farm.
void answerEveryRequestEmpty();

}  // namespace benchfarm
