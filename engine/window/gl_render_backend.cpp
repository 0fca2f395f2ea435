/*
 * Turns a frame's render commands into OpenGL draw calls, merging neighbours that need the same
 * state. Each command's points are transformed on the CPU and appended to one vertex array, while
 * use opens a new batch whenever texture, program, blend or clip changes. submit uploads the array
 * and draws batch by batch, and applyKey sets only the GL state that differs from the last batch.
 * Batches stay in command order, because later commands must paint over earlier ones. All of it,
 * from constructor to destructor, needs a current GL context.
 */
#include "engine/window/gl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_coords.h"
#include "engine/scene/gl_view.h"
#include "engine/window/builtin_shaders.h"
#include "engine/window/gl_headers.h"
#include "engine/window/glyph_atlas.h"

namespace eng {

namespace {

// Multiplies two bytes as fractions of 255 and rounds to nearest: 10 and 100 give (1000 + 127) /
// 255 = 4, where plain division would give 3.
uint8_t scaleByte(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

// The program whose sources a name stands for: the node's own, or the cache's.
const GLProgram* sourcesOf(const RenderCommand& command, const std::string& name) {
    // The node's own program counts only when it carries the wanted name; otherwise the cache is
    // asked.
    const GLProgram* program = command.programObject && command.programObject->getName() == name
                                   ? command.programObject
                                   : GLProgramCache::getInstance()->getProgram(name);
    // A program without vertex source is treated as not found, so programFor logs it and falls
    // back.
    return program && !program->getVertexSource().empty() ? program : nullptr;
}

bool sameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    // Presence is equal at this point, so an empty a means that both are empty and the clips
    // match.
    return !a || (a->origin == b->origin && a->size == b->size);
}

bool isMipmapFilter(unsigned int filter) { return filter != gl::NEAREST && filter != gl::LINEAR; }

// The filter to use when the texture has no mipmaps: the same without them.
unsigned int withoutMipmaps(unsigned int filter) {
    // A texture without mipmaps is incomplete under a mipmap filter and would not sample properly,
    // so the filter is reduced to its base: nearest stays nearest, the other mipmap filters become
    // linear.
    if (filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_NEAREST_MIPMAP_LINEAR) {
        return gl::NEAREST;
    }
    return isMipmapFilter(filter) ? gl::LINEAR : filter;
}

}  // namespace

bool GLRenderBackend::BatchKey::operator==(const BatchKey& o) const {
    return texture == o.texture && program == o.program && blendFunc == o.blendFunc &&
           sameClip(clip, o.clip);
}

GLRenderBackend::GLRenderBackend() {
    glGenBuffers(1, &_buffer);
    // A single white pixel lets untextured geometry run through the textured shaders, where
    // multiplying by white keeps the vertex colour.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps, which this texture lacks, so the filter must
    // be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // applyKey looks up sizes in _textures for the texel-size uniform, so the backend's own
    // textures are registered as well.
    _textures[_whiteTexture] = TextureState{1, 1, {}, true, false};
    // The atlas may call submit at a moment of its choosing, also halfway through a text, which is
    // one reason why submit keeps the last batch open.
    _glyphs = std::make_unique<GlyphAtlas>([this] { submit(); });
    _textures[_glyphs->getTexture()] =
        TextureState{GlyphAtlas::SIDE, GlyphAtlas::SIDE, {}, true, false};
    const ShaderSources& standard = standardShader();
    _standard = GLShaderProgram::compile(standard.vertex, standard.fragment, "standard");
    // Registered last, when the backend is complete, since textures can call upload and release
    // from here on.
    Texture2D::setUploader(this);
}

GLRenderBackend::~GLRenderBackend() {
    // Unregistered first, so that no texture calls into a backend that is being taken apart.
    Texture2D::setUploader(nullptr);
    _glyphs.reset();
    if (_whiteTexture) glDeleteTextures(1, &_whiteTexture);
    if (_buffer) glDeleteBuffers(1, &_buffer);
}

void GLRenderBackend::setView(const GLView& view) {
    const Size& frame = view.getFrameSize();
    const Size& design = view.getDesignResolutionSize();
    // At least 1, because applyKey divides by both; a minimised window may report a frame of zero.
    _width = std::max(1, static_cast<int>(frame.width));
    _height = std::max(1, static_cast<int>(frame.height));
    _scaleX = view.getScaleX();
    _scaleY = view.getScaleY();
    // The scaled design area is centred on the frame, as GLView maps touches.
    _offsetX = (frame.width - design.width * _scaleX) / 2.0f;
    _offsetY = (frame.height - design.height * _scaleY) / 2.0f;
}

// Expects 4 bytes a pixel and returns 0 for an image with too little data. GL never hands out 0 as
// a texture name, so textureFor can read it as not uploaded.
unsigned int GLRenderBackend::upload(const Image& image) {
    if (image.getWidth() <= 0 || image.getHeight() <= 0 ||
        image.getDataLen() < static_cast<size_t>(image.getWidth()) * image.getHeight() * 4) {
        log("GLRenderBackend: %s has no pixels to upload", image.getFilePath().c_str());
        return 0;
    }
    unsigned int name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are read as tightly packed, whatever alignment was set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.getData());
    // The sampling parameters are still unset; textureFor applies them the first time the texture
    // is drawn.
    _textures[name] = TextureState{image.getWidth(), image.getHeight(), {}, false, false};
    return name;
}

void GLRenderBackend::release(unsigned int name) {
    _textures.erase(name);
    glDeleteTextures(1, &name);
}

void GLRenderBackend::drawFrame(const std::vector<RenderCommand>& commands) {
    _drawCalls = 0;
    // Uploads between frames change the texture binding, so nothing is assumed about GL's state
    // and the first batch sets all of it. This also makes a changed view take effect.
    _stateKnown = false;
    glViewport(0, 0, _width, _height);
    // glClear obeys the scissor box, so a clip left over from the last frame would leave part of
    // the window uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);

    // By index: a custom callback may queue more commands into the vector.
    for (size_t i = 0; i < commands.size(); ++i) {
        const RenderCommand& command = commands[i];
        if (command.kind == RenderCommand::Kind::CUSTOM) {
            if (!command.callback) continue;
            // What is queued so far must be on screen before the callback draws, or it would end
            // up on top.
            submit();
            _batches.clear();  // what follows the callback starts afresh
            // A copy, because the callback may grow the command vector and move the command, and
            // its function, while it is running. After the call, command must not be used.
            std::function<void()> callback = command.callback;
            callback();
            // The callback may have drawn with state of its own.
            _stateKnown = false;
            continue;
        }
        // A label takes precedence over the kind: widgets queue their texts as QUAD commands.
        if (command.textLabel) {
            drawText(command);
        } else if (command.kind == RenderCommand::Kind::QUAD) {
            drawQuad(command);
        } else {
            drawTriangles(command);
        }
    }
    submit();
    // submit keeps the last batch open, so it is dropped here and the next frame starts with none.
    _batches.clear();
}

const GLShaderProgram* GLRenderBackend::programFor(const RenderCommand& command) {
    // Grey overrides the command's own program. Both arms of the choice yield a temporary string,
    // which the reference keeps alive to the end of the function.
    const std::string& name = command.grey ? std::string(GLProgram::GREY) : command.program;
    auto found = _programs.find(name);
    if (found == _programs.end()) {
        GLShaderProgram compiled;
        if (const ShaderSources* builtin = findBuiltinShader(name)) {
            compiled = GLShaderProgram::compile(builtin->vertex, builtin->fragment, name);
        } else if (const GLProgram* program = sourcesOf(command, name)) {
            compiled = GLShaderProgram::compile(program->getVertexSource(),
                                                program->getFragmentSource(), name);
        } else {
            log("GLRenderBackend: no program named %s; drawing with the standard one",
                name.c_str());
        }
        // A failure is stored too, as an invalid program. The name is therefore compiled and
        // logged once, later commands get the standard program at once, and sources registered
        // under that name afterwards are not picked up.
        found = _programs.emplace(name, std::move(compiled)).first;
    }
    return found->second.isValid() ? &found->second : &_standard;
}

// Returns the GL name to bind and the texture's size, and brings its sampling parameters up to
// date. A result of 0 means skip the command; width and height are then left unset.
unsigned int GLRenderBackend::textureFor(const RenderCommand& command, int* width, int* height) {
    unsigned int name = _whiteTexture;
    if (command.textureObject) {
        name = command.textureObject->getName();
        // The texture has no GL name, so there is nothing to bind. Logged once per backend, as the
        // same texture would otherwise repeat it every frame.
        if (name == 0) {
            if (!_warnedNotUploaded) {
                log("GLRenderBackend: %s was made before the window; not drawn",
                    command.textureObject->getPath().c_str());
                _warnedNotUploaded = true;
            }
            return 0;
        }
    }
    TextureState& state = _textures[name];
    *width = state.width;
    *height = state.height;
    if (command.textureObject) {
        const Texture2D& texture = *command.textureObject;
        // Mipmaps are generated once, when a texture that asks for them is first drawn.
        bool wantMipmaps = texture.hasMipmaps() && !state.mipmapped;
        if (wantMipmaps || !state.paramsApplied || !(state.applied == texture.getTexParameters())) {
            // What was drawn with this texture must go out before its
            // parameters change.
            submit();
            glBindTexture(GL_TEXTURE_2D, name);
            if (wantMipmaps) {
                glGenerateMipmap(GL_TEXTURE_2D);
                state.mipmapped = true;
            }
            const Texture2D::TexParams& params = texture.getTexParameters();
            unsigned int minFilter =
                state.mipmapped ? params.minFilter : withoutMipmaps(params.minFilter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<int>(minFilter));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                            static_cast<int>(params.magFilter));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<int>(params.wrapS));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<int>(params.wrapT));
            state.applied = params;
            state.paramsApplied = true;
            _stateKnown = false;  // the bound texture changed
        }
    }
    return name;
}

// Tints by the command's colour, then fades. White under colour (255, 128, 0) at opacity 128, with
// a source factor of ONE, becomes (255, 128, 0) with alpha 128 and, premultiplied, (128, 64, 0,
// 128).
Color4B GLRenderBackend::vertexColor(const RenderCommand& command, const Color4B& own) const {
    return withOpacity(command,
                       Color4B(scaleByte(own.r, command.color.r), scaleByte(own.g, command.color.g),
                               scaleByte(own.b, command.color.b), own.a));
}

// Alpha is faded first, because the premultiplication below has to use the final alpha. Shadows
// and outlines call this directly to skip the tint.
Color4B GLRenderBackend::withOpacity(const RenderCommand& command, const Color4B& own) const {
    Color4B c(own.r, own.g, own.b, scaleByte(own.a, command.opacity));
    // Textures hold premultiplied alpha; a blend that takes the source as it
    // is wants the vertex colour premultiplied too.
    if (command.blendFunc.src == blend::ONE) {
        c.r = scaleByte(c.r, c.a);
        c.g = scaleByte(c.g, c.a);
        c.b = scaleByte(c.b, c.a);
    }
    return c;
}

void GLRenderBackend::push(const Mat4& transform, const Vec2& point, const Color4B& color,
                           const Vec2& uv) {
    // Transforming here rather than in the shader lets commands with different transforms share
    // one batch; the shader's matrix only maps design space to the window.
    Vec2 world = transform.transformPoint(point);
    _vertices.push_back({world.x, world.y, color.r, color.g, color.b, color.a, uv.x, uv.y});
}

void GLRenderBackend::drawQuad(const RenderCommand& command) {
    if (command.vertices) {
        // Particles: four corners a quad, from bottom-left anticlockwise.
        drawVertices(command, {0, 1, 2, 0, 2, 3}, 4);
        return;
    }
    if (command.quad.size.width <= 0 || command.quad.size.height <= 0) return;
    int texWidth = 1;
    int texHeight = 1;
    unsigned int texture = textureFor(command, &texWidth, &texHeight);
    if (texture == 0) return;
    use({texture, programFor(command), command.blendFunc, command.clipRect});
    // Two triangles with their shared corners repeated, since drawing uses no index buffer.
    TriangleVertex corners[6];
    quadTriangleVertices(command, static_cast<float>(texWidth), static_cast<float>(texHeight),
                         corners);
    // The quad has one colour, so it is worked out once for the six corners.
    Color4B color = vertexColor(command, Color4B(255, 255, 255, 255));
    for (const TriangleVertex& corner : corners) {
        // Untextured quads sample the white texture's middle.
        Vec2 uv = command.textureObject ? corner.texCoord : Vec2(0.5f, 0.5f);
        push(command.transform, corner.position, color, uv);
    }
}

// A stride of 1 with offset 0 takes the vertices as they come, as ready-made triangles.
void GLRenderBackend::drawTriangles(const RenderCommand& command) { drawVertices(command, {0}, 1); }

// Walks the vertices in groups of stride and emits each group's members in the given order. The
// order for quads turns 4 corners into 6 vertices, two triangles that share the diagonal from 0 to
// 2.
void GLRenderBackend::drawVertices(const RenderCommand& command, std::initializer_list<int> order,
                                   size_t stride) {
    if (!command.vertices) {
        // A command with no vertices to draw is skipped quietly; one that promises some but has
        // none is logged, once.
        if (command.vertexCount > 0 && !_warnedNoGeometry) {
            log("GLRenderBackend: %s commands carry no vertices; not drawn", command.label.c_str());
            _warnedNoGeometry = true;
        }
        return;
    }
    int texWidth = 1;
    int texHeight = 1;
    unsigned int texture = textureFor(command, &texWidth, &texHeight);
    if (texture == 0) return;
    use({texture, programFor(command), command.blendFunc, command.clipRect});
    // An incomplete last group is dropped, so 10 vertices with a stride of 4 give two quads and
    // the reads stay inside the array.
    size_t count = command.vertexCount - command.vertexCount % stride;
    for (size_t first = 0; first < count; first += stride) {
        for (int offset : order) {
            const TriangleVertex& vertex = command.vertices[first + static_cast<size_t>(offset)];
            Vec2 uv = command.textureObject ? vertex.texCoord : Vec2(0.5f, 0.5f);
            push(command.transform, vertex.position, vertexColor(command, vertex.color), uv);
        }
    }
}

void GLRenderBackend::drawText(const RenderCommand& command) {
    const Label& label = *command.textLabel;
    const Font* font = label.getFont();
    float size = label.getRenderingFontSize();
    // Without a font or laid-out lines there are no glyphs, and no batch is opened.
    if (!font || size <= 0 || label.getLayout().lines.empty()) return;
    // Glyphs come from one atlas texture, so successive texts with equal program, blend and clip
    // fall into one batch.
    use({_glyphs->getTexture(), programFor(command), command.blendFunc, command.clipRect});

    // Shadow and outline are the glyphs again, in their own colours (faded
    // with the node but not tinted by it), under the text.
    if (label.isShadowEnabled()) {
        const Size& offset = label.getShadowOffset();
        placeGlyphs(command, Vec2(offset.width, offset.height),
                    withOpacity(command, label.getShadowColor()));
    }
    const int outline = label.getOutlineSize();
    if (outline > 0) {
        const Color4B color = withOpacity(command, label.getOutlineColor());
        const float reach = static_cast<float>(outline);
        // Eight directions, the diagonals pulled in so the ring is round.
        const float diagonal = std::round(reach * 0.7071f);
        const Vec2 ring[8] = {{reach, 0.0f},         {-reach, 0.0f},        {0.0f, reach},
                              {0.0f, -reach},        {diagonal, diagonal},  {-diagonal, diagonal},
                              {diagonal, -diagonal}, {-diagonal, -diagonal}};
        // Each visible glyph costs eight extra quads here.
        for (const Vec2& offset : ring) placeGlyphs(command, offset, color);
    }
    placeGlyphs(command, Vec2::ZERO, vertexColor(command, label.getTextColor()));
}

// Places the whole text once, shifted by offset and in a single colour; drawText calls it for the
// shadow, each outline copy and the text itself. y points up, and the text is laid out in the
// command's quad size from the origin.
void GLRenderBackend::placeGlyphs(const RenderCommand& command, const Vec2& offset,
                                  const Color4B& color) {
    const Label& label = *command.textLabel;
    const Font* font = label.getFont();
    float size = label.getRenderingFontSize();
    const TextLayout& layout = label.getLayout();
    float width = command.quad.size.width;
    float height = command.quad.size.height;
    float inset = static_cast<float>(label.getOutlineSize());
    float textHeight = layout.size.height;
    // top is the upper edge of the first line, and the inset leaves room for the outline. In a box
    // 100 high, a text 40 high with an outline of 2 gets 98 for top, 70 for centre and 42 for
    // bottom.
    float top = height - inset;
    if (label.getVerticalAlignment() == TextVAlignment::CENTER) {
        top = (height + textHeight) / 2.0f;
    } else if (label.getVerticalAlignment() == TextVAlignment::BOTTOM) {
        top = textHeight + inset;
    }
    float scale = static_cast<float>(font->scaleForSize(size));
    float ascent = font->ascentForSize(size);
    for (size_t line = 0; line < layout.lines.size(); ++line) {
        float lineWidth = line < layout.lineWidths.size() ? layout.lineWidths[line] : 0.0f;
        float pen = inset;
        if (label.getHorizontalAlignment() == TextHAlignment::CENTER) {
            pen = (width - lineWidth) / 2.0f;
        } else if (label.getHorizontalAlignment() == TextHAlignment::RIGHT) {
            pen = width - lineWidth - inset;
        }
        // Baselines lie one font size plus line spacing apart: at size 20 and spacing 4, the third
        // line is 48 below the first.
        float baseline = top - static_cast<float>(line) * (size + label.getLineSpacing()) - ascent;
        for (char32_t codePoint : decodeUtf8(layout.lines[line])) {
            const GlyphAtlas::Glyph& glyph = _glyphs->glyph(*font, size, codePoint);
            if (glyph.visible) {
                // Only the placed glyph is rounded, not the pen, so rounding errors do not add up
                // along the line. The offset is added afterwards and keeps the shadow and outline
                // at their exact distance.
                float x0 = std::round(pen + glyph.left) + offset.x;
                float y1 = std::round(baseline + glyph.top) + offset.y;
                Vec2 corners[4] = {Vec2(x0, y1 - glyph.height),
                                   Vec2(x0 + glyph.width, y1 - glyph.height),
                                   Vec2(x0 + glyph.width, y1), Vec2(x0, y1)};
                const Rect& t = glyph.texCoords;
                // Texture rows run downwards while y points up, so the lower corners take the
                // larger v.
                Vec2 uv[4] = {Vec2(t.getMinX(), t.getMaxY()), Vec2(t.getMaxX(), t.getMaxY()),
                              Vec2(t.getMaxX(), t.getMinY()), Vec2(t.getMinX(), t.getMinY())};
                for (int corner : {0, 1, 2, 0, 2, 3}) {
                    push(command.transform, corners[corner], color, uv[corner]);
                }
            }
            // Glyphs that draw nothing, such as spaces, still move the pen. The advance is in font
            // units and is scaled to the text size.
            pen += static_cast<float>(font->advanceUnits(codePoint)) * scale;
        }
    }
}

// Vertices pushed after this call belong to the batch with this key. Only the last batch is
// compared, since joining an earlier one would change the drawing order. Call it before the first
// push of a command.
void GLRenderBackend::use(const BatchKey& key) {
    if (!_batches.empty() && _batches.back().key == key) return;
    _batches.push_back({key, _vertices.size()});
}

// Compares the key with the one applied last and touches only what differs; with _stateKnown false
// everything is set.
void GLRenderBackend::applyKey(const BatchKey& key) {
    bool programChanged = !_stateKnown || key.program != _applied.program;
    bool textureChanged = !_stateKnown || key.texture != _applied.texture;
    if (programChanged) {
        glUseProgram(key.program->getName());
        // Column-major matrix from design units to clip space, -1 to 1. With a width of 1000,
        // scale 2 and offset 100, x = 0 maps to -0.8 and x = 400 to 0.8, the edges of the centred
        // design area. Uniforms belong to the program, so each newly used one gets them again.
        float matrix[16] = {};
        matrix[0] = 2.0f * _scaleX / static_cast<float>(_width);
        matrix[5] = 2.0f * _scaleY / static_cast<float>(_height);
        matrix[10] = 1.0f;
        matrix[12] = 2.0f * _offsetX / static_cast<float>(_width) - 1.0f;
        matrix[13] = 2.0f * _offsetY / static_cast<float>(_height) - 1.0f;
        matrix[15] = 1.0f;
        if (key.program->getMatrixLocation() >= 0) {
            glUniformMatrix4fv(key.program->getMatrixLocation(), 1, GL_FALSE, matrix);
        }
        if (key.program->getTextureLocation() >= 0) {
            glUniform1i(key.program->getTextureLocation(), 0);
        }
    }
    // The texel size depends on the texture, yet is stored in the program, so a change of either
    // one requires it again.
    if ((programChanged || textureChanged) && key.program->getTexelSizeLocation() >= 0) {
        const TextureState& state = _textures[key.texture];
        glUniform2f(key.program->getTexelSizeLocation(),
                    1.0f / static_cast<float>(std::max(1, state.width)),
                    1.0f / static_cast<float>(std::max(1, state.height)));
    }
    if (textureChanged) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, key.texture);
    }
    if (!_stateKnown || key.blendFunc != _applied.blendFunc) {
        glBlendFunc(key.blendFunc.src, key.blendFunc.dst);
    }
    if (!_stateKnown || !sameClip(key.clip, _applied.clip)) {
        if (key.clip) {
            const Rect& clip = *key.clip;
            // Clip edges go from design units to window pixels, rounded outwards so that partly
            // covered pixels stay: at scale 1.5 and no offset, 3 to 7 becomes 4 to 11.
            int x0 = static_cast<int>(std::floor(clip.getMinX() * _scaleX + _offsetX));
            int y0 = static_cast<int>(std::floor(clip.getMinY() * _scaleY + _offsetY));
            int x1 = static_cast<int>(std::ceil(clip.getMaxX() * _scaleX + _offsetX));
            int y1 = static_cast<int>(std::ceil(clip.getMaxY() * _scaleY + _offsetY));
            glEnable(GL_SCISSOR_TEST);
            // glScissor rejects negative sizes, so an inverted clip becomes an empty one.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    _applied = key;
    _stateKnown = true;
}

// Draws all queued vertices and empties the array. It may be called in the middle of a command,
// whose remaining vertices then continue in the batch that stays open.
void GLRenderBackend::submit() {
    if (!_vertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                     _vertices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE,
                              sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
        // Colour bytes are normalised, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE,
                              sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE,
                              sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
        for (size_t i = 0; i < _batches.size(); ++i) {
            // A batch ends where the next one begins, the last at the end of the array. Starts of
            // 0, 6 and 6 with 18 vertices give 6, none and 12; the empty batch is skipped.
            size_t end = i + 1 < _batches.size() ? _batches[i + 1].first : _vertices.size();
            if (end == _batches[i].first) continue;
            applyKey(_batches[i].key);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(_batches[i].first),
                         static_cast<GLsizei>(end - _batches[i].first));
            ++_drawCalls;
        }
    }
    // The open batch stays open: a command may be half placed.
    if (!_batches.empty()) _batches.erase(_batches.begin(), _batches.end() - 1);
    // Its earlier vertices are drawn and the array is emptied, so its next vertex will be at index
    // 0.
    if (!_batches.empty()) _batches.back().first = 0;
    _vertices.clear();
}

// Returns width * height * 4 bytes of RGBA, top row first. GL delivers the bottom row first, so
// the rows are copied in reverse: with a height of 3, output row 0 comes from row 2.
std::vector<unsigned char> GLRenderBackend::readPixels() const {
    size_t row = static_cast<size_t>(_width) * 4;
    std::vector<unsigned char> bottomUp(row * static_cast<size_t>(_height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    for (int y = 0; y < _height; ++y) {
        std::copy_n(bottomUp.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<size_t>(_height - 1 - y)),
                    row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    }
    return topDown;
}

}  // namespace eng
