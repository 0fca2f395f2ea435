#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/renderer.h"

namespace eng {
class Node;
class Scene;
class SkeletonAnimation;
}  // namespace eng

// The render floor of a frame: a bare scene holding a copy of every sprite,
// skeleton and widget picture the frame drew (a picture as a sprite of the
// same frame), at the world transform, global z and order it was drawn with,
// and nothing else (no game logic, no texts, no other drawing). What a
// frame costs beyond its floor is the game's own work.
//
// The floor's scene never runs in the director: its frames are stepped by
// frameOf, so that they can alternate with the game scene's frames while the
// game scene stays the running one (leaving it would take the farm off the
// world).
namespace benchfarm {

struct RenderFloor {
    eng::Scene* scene = nullptr;  // retained by the caller's RefHold, see renderFloorOf
    // The node holding the copies, to pan the floor as the game pans its
    // camera.
    eng::Node* root = nullptr;
    // The skeleton copies, stepped by frameOf as the scheduler would step them
    // in a running scene; the scene's tree owns them.
    std::vector<eng::SkeletonAnimation*> skeletonCopies;
    size_t sprites = 0;
    size_t skeletons = 0;
    size_t pictures = 0;
    // The frame's commands the copies stand for: one per sprite and
    // picture, one per batch of a skeleton.
    size_t commands = 0;
};

// Built from the commands of the frame just rendered, while their nodes are
// alive. The scene is autoreleased: retain it to keep it past the frame.
RenderFloor renderFloorOf(const std::vector<eng::RenderCommand>& commands);

// One frame of the floor, all a director's frame does for a bare scene: its
// skeletons stepped by dt, the scene visited and drawn into the renderer
// over the screen's rectangle, the autorelease pool drained.
void frameOf(const RenderFloor& floor, eng::Renderer* renderer, const eng::Rect& screen, float dt);

}  // namespace benchfarm
