#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/mat4.h"

namespace eng {

class Node;

// One queued draw. Headless, the renderer only records commands; custom
// commands run their callback when the frame's commands are executed.
struct RenderCommand {
    enum class Kind { QUAD, CUSTOM };

    Kind kind = Kind::CUSTOM;
    Node* node = nullptr;  // not retained; valid during the frame only
    float globalZ = 0.0f;
    Mat4 transform;
    std::string label;  // what was drawn: a texture, a frame name, a text
    std::function<void()> callback;
};

// Collects a frame's commands and orders them by global z, ascending and
// stable, so equal z keeps the order in which they were queued.
class Renderer {
public:
    void beginFrame();
    void addCommand(RenderCommand command);
    // Sorts and runs the custom callbacks in final order.
    void render();

    // The last rendered frame's commands, in final order.
    const std::vector<RenderCommand>& getCommands() const { return _commands; }
    unsigned long getFrameCount() const { return _frames; }

private:
    std::vector<RenderCommand> _commands;
    unsigned long _frames = 0;
};

}  // namespace eng
