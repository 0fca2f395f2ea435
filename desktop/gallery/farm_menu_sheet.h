#pragma once

#include "engine/scene/scene.h"

// The demo farm's game scene with one of its popups opened the way the
// player opens it: the build shop from the HUD's button, on its machine
// page with new-item badges and rows still locked at the player's level;
// the barn's stock from a tap on the barn; the silo's upgrade page from a
// tap on the silo and then on its page button; the exit menu from the back
// key.
namespace gallery {

enum class FarmPopup { Shop, BarnStock, SiloUpgrade, Exit };

// Null (logged) when the demo farm cannot be built.
eng::Scene* createFarmMenuSheet(FarmPopup popup);

}  // namespace gallery
