#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/renderer.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

// The render floor of a frame: a bare scene holding a copy of every sprite
// and skeleton the frame drew, at the world transform, global z and order it
// was drawn with, and nothing else (no game logic, no other drawing). What a
// frame costs beyond its floor is the game's own work.
namespace benchfarm {

struct RenderFloor {
    eng::Scene* scene = nullptr;  // retained by the caller's RefHold, see renderFloorOf
    // The node holding the copies, to pan the floor as the game pans its
    // camera.
    eng::Node* root = nullptr;
    size_t sprites = 0;
    size_t skeletons = 0;
    // The frame's commands the copies stand for: one per sprite, one per
    // batch of a skeleton.
    size_t commands = 0;
};

// Built from the commands of the frame just rendered, while their nodes are
// alive. The scene is autoreleased: retain it to keep it past the frame.
RenderFloor renderFloorOf(const std::vector<eng::RenderCommand>& commands);

}  // namespace benchfarm
