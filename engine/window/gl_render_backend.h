#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_uploader.h"
#include "engine/scene/renderer.h"
#include "engine/window/gl_shader_program.h"

namespace eng {

class GLView;
class GlyphAtlas;

// Draws each frame's render commands with OpenGL 2.1, in their order.
// Consecutive commands that share texture, program, blend function and clip
// go out in one draw call: vertices are placed in design points on the CPU
// into one buffer for the frame, uploaded once, and drawn batch by batch
// with only the state that changes set between them. It also uploads textures as they
// are made (it installs itself as Texture2D's uploader while it lives).
// Needs a current GL context for its whole life; main thread only.
class GLRenderBackend : public RenderBackend, public TextureUploader {
public:
    GLRenderBackend();
    ~GLRenderBackend() override;
    GLRenderBackend(const GLRenderBackend&) = delete;
    GLRenderBackend& operator=(const GLRenderBackend&) = delete;

    // The frame's pixel size and where the design area lies in it.
    void setView(const GLView& view);
    void setClearColor(const Color4F& color) { _clearColor = color; }

    void drawFrame(const std::vector<RenderCommand>& commands) override;
    // Draw calls the last frame took.
    int getDrawCallCount() const { return _drawCalls; }

    unsigned int upload(const Image& image) override;
    void release(unsigned int name) override;

    // What the last frame drew: RGBA rows from the top, width x height.
    std::vector<unsigned char> readPixels() const;
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

private:
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    struct BatchKey {
        unsigned int texture = 0;
        const GLShaderProgram* program = nullptr;
        BlendFunc blendFunc;
        std::optional<Rect> clip;
        bool operator==(const BatchKey& o) const;
    };
    struct TextureState {
        int width = 0;
        int height = 0;
        Texture2D::TexParams applied;
        bool paramsApplied = false;
        bool mipmapped = false;
    };

    void drawQuad(const RenderCommand& command);
    void drawTriangles(const RenderCommand& command);
    // Places the command's vertices, `stride` at a time, each group in `order`.
    void drawVertices(const RenderCommand& command, std::initializer_list<int> order,
                      size_t stride);
    // The label's shadow, outline and text, in that order.
    void drawText(const RenderCommand& command);
    // The label's glyphs once, moved by the offset, in one colour.
    void placeGlyphs(const RenderCommand& command, const Vec2& offset, const Color4B& color);
    // Starts a new batch when the key differs from the open one.
    void use(const BatchKey& key);
    // Uploads the vertices placed so far in one buffer and draws each batch.
    void submit();
    // Sets what differs from the state the last batch left.
    void applyKey(const BatchKey& key);
    unsigned int textureFor(const RenderCommand& command, int* width, int* height);
    const GLShaderProgram* programFor(const RenderCommand& command);
    // Own colour tinted by the node's colour and faded by its opacity.
    Color4B vertexColor(const RenderCommand& command, const Color4B& own) const;
    // Own colour faded by the node's opacity only.
    Color4B withOpacity(const RenderCommand& command, const Color4B& own) const;
    void push(const Mat4& transform, const Vec2& point, const Color4B& color, const Vec2& uv);

    int _width = 1;
    int _height = 1;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _offsetX = 0.0f;
    float _offsetY = 0.0f;
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    unsigned int _buffer = 0;
    unsigned int _whiteTexture = 0;
    std::unique_ptr<GlyphAtlas> _glyphs;
    std::unordered_map<unsigned int, TextureState> _textures;
    // Compiled programs by GLProgram name; an invalid entry remembers a
    // program that failed, so it is reported once and drawn as the standard.
    std::unordered_map<std::string, GLShaderProgram> _programs;
    GLShaderProgram _standard;

    struct Batch {
        BatchKey key;
        size_t first = 0;  // its vertices run to the next batch's first
    };
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    BatchKey _applied;
    bool _stateKnown = false;  // false: _applied may not be what GL has
    int _drawCalls = 0;
    bool _warnedNoGeometry = false;
    bool _warnedNotUploaded = false;
};

}  // namespace eng
