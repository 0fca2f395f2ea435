#pragma once

#include <functional>
#include <string>

namespace eng {
class Node;
}  // namespace eng

// What the game-wide processes (Utils) ask of the game scene and its
// layers, which live in app/ on top. app/ fills the members at start-up
// through the floors' wiring; a member left empty makes its call do nothing
// (logged once).
struct ScenePort {
    // When the running scene is the game scene, starts the visit of the
    // user's farm; otherwise nothing.
    std::function<void(const std::string& userId)> loadOtherWorld;
    // A new touch filter that swallows every touch while the game is frozen,
    // autoreleased; the caller names, orders and adds it.
    std::function<eng::Node*()> createFreezeNode;
    // Opens the exit menu unless it is open.
    std::function<void()> openExitMenu;
};

ScenePort& scenePort();
