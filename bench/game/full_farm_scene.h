#pragma once

#include <functional>

#include "bench/game/full_farm.h"

namespace benchfarm {

// Puts the full farm of `farm` on stage: the bundle read, the player at the
// season's top level, the world built, the game scene with its HUD shown
// and the camera on the farm's centre, after a few frames stepped by
// `frame`. False (with a line on stderr) when the bundle is refused, the
// farm cannot be built or a world record is left without its object.
bool showFullFarm(const FarmBundle& farm, const std::function<void()>& frame);

}  // namespace benchfarm
