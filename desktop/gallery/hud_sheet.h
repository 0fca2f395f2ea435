#pragma once

#include "engine/scene/scene.h"

// The game scene over the offline demo farm with its HUD: the player's
// level, experience, coins and diamonds, the buttons with a shop badge, and
// the barn's fill bar held on the screen. With the level-up, the popup of
// kShownLevel stands over it.
namespace gallery {

constexpr int kShownLevel = 7;

// Null (logged) when the demo farm cannot be built.
eng::Scene* createHudSheet(bool withLevelUp);

}  // namespace gallery
