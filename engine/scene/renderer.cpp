#include "engine/scene/renderer.h"

#include <algorithm>

namespace eng {

void Renderer::beginFrame() { _commands.clear(); }

void Renderer::addCommand(RenderCommand command) { _commands.push_back(std::move(command)); }

void Renderer::render() {
    std::stable_sort(
        _commands.begin(), _commands.end(),
        [](const RenderCommand& a, const RenderCommand& b) { return a.globalZ < b.globalZ; });
    for (const RenderCommand& command : _commands) {
        if (command.callback) command.callback();
    }
    ++_frames;
}

}  // namespace eng
