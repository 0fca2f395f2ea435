/*
 * Carries one frame's draw commands from queueing to execution in a single list. beginFrame must
 * come first, since it empties that list along with the clip stack and the screen rectangle. Each
 * queued command takes the clip on top of the stack at that moment, so a push affects only what is
 * added before its matching pop. Rendering reorders the list in place and leaves it filled, which
 * is why the name lookups still work after the frame has been drawn.
 */
#include "engine/scene/renderer.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {

// The node must not be null. Its values are copied here, so a later change to its colour or z does
// not reach a command already built.
RenderCommand RenderCommand::forNode(const Node* node, Kind kind, const Mat4& transform,
                                     const char* label) {
    RenderCommand command;
    command.kind = kind;
    command.node = const_cast<Node*>(node);
    command.globalZ = node->getGlobalZOrder();
    command.transform = transform;
    command.label = label;
    command.color = node->getDisplayedColor();
    command.opacity = node->getDisplayedOpacity();
    command.quad = Rect(Vec2::ZERO, node->getContentSize());
    return command;
}

namespace {

Rect intersection(const Rect& a, const Rect& b) {
    float minX = std::max(a.getMinX(), b.getMinX());
    float minY = std::max(a.getMinY(), b.getMinY());
    // For x spans 0..100 and 60..150 this gives 60..100, a width of 40. For 0..50 and 60..150 the
    // difference is -10, which the clamp below turns into 0.
    float maxX = std::min(a.getMaxX(), b.getMaxX());
    float maxY = std::min(a.getMaxY(), b.getMaxY());
    // Disjoint clips leave an empty rectangle, which shows nothing.
    return Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

}  // namespace

void Renderer::beginFrame() {
    _commands.clear();
    _clipStack.clear();
    _screenRect.reset();
}

void Renderer::addCommand(RenderCommand command) {
    if (_recordsNames && command.node) {
        command.nodeName = command.node->getName();
        command.namePath = namePathOf(command.node);
    }
    // A clip the node set itself is kept as it is, not intersected with the stack.
    if (!command.clipRect && !_clipStack.empty()) command.clipRect = _clipStack.back();
    _commands.push_back(std::move(command));
}

void Renderer::render() {
    sortByGlobalZ();
    if (_backend) {
        _backend->drawFrame(_commands);
    } else {
        // By index and on a copy: a callback may queue more commands, which
        // can move the vector's storage while the callback runs.
        size_t count = _commands.size();
        // The count is taken before the loop, so commands queued by a callback are neither sorted
        // nor run in this pass, though they stay in the list until the next beginFrame.
        for (size_t i = 0; i < count; ++i) {
            if (!_commands[i].callback) continue;
            std::function<void()> callback = _commands[i].callback;
            callback();
        }
    }
    ++_frames;
}

void Renderer::sortByGlobalZ() {
    auto byZ = [](const RenderCommand& a, const RenderCommand& b) { return a.globalZ < b.globalZ; };
    // Many frames queue in order already and need no moves at all.
    if (std::is_sorted(_commands.begin(), _commands.end(), byZ)) return;
    // Commands are large: sort small keys, then move each command once.
    _sortKeys.clear();
    // The index records where each command sits: z values 2, 0, 2 give keys (2,0), (0,1), (2,2),
    // which sort to indices 1, 0, 2.
    for (size_t i = 0; i < _commands.size(); ++i) _sortKeys.emplace_back(_commands[i].globalZ, i);
    std::stable_sort(_sortKeys.begin(), _sortKeys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    _sortBuffer.clear();
    _sortBuffer.reserve(_commands.size());
    for (const auto& key : _sortKeys) _sortBuffer.push_back(std::move(_commands[key.second]));
    _commands.swap(_sortBuffer);
    // After the swap the buffer holds only moved-from commands; clearing drops them but keeps the
    // capacity for the next sort.
    _sortBuffer.clear();
}

void Renderer::pushClipRect(const Rect& worldRect) {
    _clipStack.push_back(_clipStack.empty() ? worldRect
                                            : intersection(_clipStack.back(), worldRect));
}

void Renderer::popClipRect() {
    if (!_clipStack.empty()) _clipStack.pop_back();
}

std::optional<Rect> Renderer::getClipRect() const {
    if (_clipStack.empty()) return std::nullopt;
    return _clipStack.back();
}

// The pointer leads into the command list, so queueing another command or starting a frame can
// invalidate it.
const RenderCommand* Renderer::findByName(const std::string& nodeName) const {
    for (const RenderCommand& command : _commands) {
        if (command.nodeName == nodeName) return &command;
    }
    return nullptr;
}

std::vector<const RenderCommand*> Renderer::findAllByName(const std::string& nodeName) const {
    std::vector<const RenderCommand*> found;
    for (const RenderCommand& command : _commands) {
        if (command.nodeName == nodeName) found.push_back(&command);
    }
    return found;
}

const RenderCommand* Renderer::findByNamePath(const std::string& namePath) const {
    for (const RenderCommand& command : _commands) {
        if (command.namePath == namePath) return &command;
    }
    return nullptr;
}

std::string Renderer::namePathOf(const Node* node) {
    // Walks up once to size the result, then writes the names from the end,
    // so a deep node costs one allocation per command.
    size_t length = 0;
    size_t depth = 0;
    for (const Node* n = node; n; n = n->getParent()) {
        length += n->getName().size();
        ++depth;
    }
    if (depth == 0) return std::string();
    length += depth - 1;
    // Filling with '/' puts the separators in place beforehand. For "Scene" and "home" the length
    // is 10: "home" goes to 6, end steps over the slash to 5, and "Scene" goes to 0.
    std::string path(length, '/');
    size_t end = length;
    for (const Node* n = node; n; n = n->getParent()) {
        const std::string& name = n->getName();
        end -= name.size();
        path.replace(end, name.size(), name);
        // At the root end is already 0, and an unsigned decrement would wrap.
        if (end > 0) --end;
    }
    return path;
}

}  // namespace eng
