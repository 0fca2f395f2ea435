#pragma once

#include <string>

#include "game/data/seams/seam.h"

namespace eng {
class Node;
}  // namespace eng

// What the game-wide processes (Utils) ask of the game scene and its
// layers, which live in app/ on top. app/ fills the members at start-up
// through the floors' wiring.
struct ScenePort {
    // When the running scene is the game scene, starts the visit of the
    // user's farm; otherwise nothing.
    SeamCall<void(const std::string& userId)> loadOtherWorld{"ScenePort::loadOtherWorld"};
    // A new touch filter that swallows every touch while the game is frozen,
    // autoreleased; the caller names, orders and adds it.
    SeamCall<eng::Node*()> createFreezeNode{"ScenePort::createFreezeNode"};
    // Opens the exit menu unless it is open.
    SeamCall<void()> openExitMenu{"ScenePort::openExitMenu"};
    // Ends a visit: the game scene shows the player's own farm again;
    // nothing when it shows it already.
    SeamCall<void()> changeToPlayerWorld{"ScenePort::changeToPlayerWorld"};
};

ScenePort& scenePort();
