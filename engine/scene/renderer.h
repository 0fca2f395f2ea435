#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/mat4.h"
#include "engine/core/rect.h"
#include "engine/core/vec2.h"

namespace eng {

class GLProgram;
class Label;
class Node;
class Texture2D;

// A corner of a triangle as a drawing backend takes it: a point in the
// node's own space, its colour and its texture coordinate (0..1 across the
// texture, v down from the top row).
struct TriangleVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// One queued draw. Headless, the renderer only records commands; custom
// commands run their callback when the frame's commands are executed.
struct RenderCommand {
    enum class Kind { QUAD, TRIANGLES, CUSTOM };

    Kind kind = Kind::CUSTOM;
    Node* node = nullptr;  // not retained; valid during the frame only
    // Filled in by Renderer::addCommand while the renderer records names.
    std::string nodeName;
    std::string namePath;  // "Scene/GameplayLayer/home"
    float globalZ = 0.0f;
    Mat4 transform;         // the node's world transform
    std::string label;      // the kind of drawing that queued it: "Sprite", "Label", ...
    std::string texture;    // full path of the texture, "" when none
    std::string frameName;  // sprite-sheet frame, "" when drawn from a whole texture
    Rect textureRect;       // the part of the texture drawn, in pixels
    bool flippedX = false;
    bool flippedY = false;
    std::string program;  // GLProgram name
    BlendFunc blendFunc;
    Color3B color;          // displayed colour
    uint8_t opacity = 255;  // displayed opacity
    bool grey = false;
    std::string text;                      // labels and texts
    std::vector<std::string> attachments;  // skeletons: the attachments drawn, in order
    size_t vertexCount = 0;
    // Geometry for a drawing backend, in the node's own space. A QUAD covers
    // `quad` (the content size unless the node says otherwise) with
    // `textureRect`, which lies turned 90 degrees clockwise in the texture
    // when `textureRotated`. TRIANGLES carry `vertexCount` vertices, owned by
    // the node. Labels name the label whose layout shows; a node drawing with
    // a program of its own names it, so its sources can be compiled. All
    // pointers are valid during the frame only.
    Rect quad;
    bool textureRotated = false;
    const Texture2D* textureObject = nullptr;
    const TriangleVertex* vertices = nullptr;
    const Label* textLabel = nullptr;
    const GLProgram* programObject = nullptr;

    // World-space rectangle outside of which nothing of the command shows;
    // set from the renderer's clip stack when the node does not set one.
    std::optional<Rect> clipRect;
    std::function<void()> callback;

    // A command for a node's own drawing: its global z, the given world
    // transform and its displayed colour and opacity filled in.
    static RenderCommand forNode(const Node* node, Kind kind, const Mat4& transform,
                                 const char* label);
};

// Draws a frame's ordered commands. The headless build has none; a desktop
// window sets one and then runs the custom callbacks itself, in order, among
// its own draws.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void drawFrame(const std::vector<RenderCommand>& commands) = 0;
};

// Collects a frame's commands and orders them by global z, ascending and
// stable, so equal z keeps the order in which they were queued. The
// recording of the last frame stays readable until the next beginFrame.
class Renderer {
public:
    void beginFrame();
    // Stamps the current clip rectangle, and the node's name and name path
    // while names are recorded.
    void addCommand(RenderCommand command);
    // Sorts, then hands the commands to the backend; without one, runs the
    // custom callbacks in final order.
    void render();

    // Nodes that clip their content (list and scroll views) push a world
    // rectangle before visiting their children and pop it afterwards;
    // nested clips intersect.
    void pushClipRect(const Rect& worldRect);
    void popClipRect();
    std::optional<Rect> getClipRect() const;

    // The frame's visible rectangle in world space, which a node's visit
    // culls its children against; null (the default) culls nothing. The
    // director sets it after each beginFrame, which clears it.
    void setScreenRect(const Rect& screen) { _screenRect = screen; }
    const Rect* getScreenRect() const { return _screenRect ? &*_screenRect : nullptr; }

    // Not owned; null for none.
    void setBackend(RenderBackend* backend) { _backend = backend; }
    // Whether commands need their vertices placed: only when a backend draws.
    bool drawsGeometry() const { return _backend != nullptr; }

    // The last rendered frame's commands, in final order.
    const std::vector<RenderCommand>& getCommands() const { return _commands; }
    size_t getCommandCount() const { return _commands.size(); }
    unsigned long getFrameCount() const { return _frames; }

    // Whether commands carry their node's name and name path, which only the
    // queries below read: off, a frame builds no strings for its commands.
    // Tests that find commands by name turn it on.
    void setRecordsNames(bool records) { _recordsNames = records; }
    bool recordsNames() const { return _recordsNames; }

    // Queries for tests, over the names recorded; null or empty when nothing
    // matches.
    const RenderCommand* findByName(const std::string& nodeName) const;
    std::vector<const RenderCommand*> findAllByName(const std::string& nodeName) const;
    const RenderCommand* findByNamePath(const std::string& namePath) const;

    // The names of the node and its ancestors from the root down, joined by
    // '/'; an unnamed node leaves its part empty.
    static std::string namePathOf(const Node* node);

private:
    void sortByGlobalZ();

    std::vector<RenderCommand> _commands;
    std::vector<std::pair<float, size_t>> _sortKeys;  // kept to reuse their storage
    std::vector<RenderCommand> _sortBuffer;
    std::vector<Rect> _clipStack;  // each entry already intersected with the one below
    std::optional<Rect> _screenRect;
    RenderBackend* _backend = nullptr;
    unsigned long _frames = 0;
    bool _recordsNames = false;
};

}  // namespace eng
