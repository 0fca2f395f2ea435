/*
 * Draws a picture and, while it is highlighted, a larger copy of it through the outline program
 * before the picture itself. Each highlighted draw first works out the copy's factor and position
 * from the current size and scale, then turns them into a transform and queues a quad with it.
 * Values set from outside for either one are therefore overwritten.
 */
#include "game/services/custom_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl_program.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_coords.h"
#include "game/services/highlight_drawing.h"

CustomSprite* CustomSprite::create(const std::string& file) {
    return eng::createAutoreleased<CustomSprite>(file);
}

CustomSprite::~CustomSprite() {
    if (_outlineProgram) _outlineProgram->release();
}

bool CustomSprite::init(const std::string& file) {
    if (!Sprite::init(file)) return false;
    _outlineProgram = highlightProgram(kVertexShader, kFragmentShader);
    if (_outlineProgram) _outlineProgram->retain();
    return true;
}

// Divides by the shown width and height, so draw calls it only after ruling out an empty size and
// a zero scale.
void CustomSprite::fitHighlight() {
    const float k = getScale();
    const float w = getContentSize().width * getScaleX();
    const float h = getContentSize().height * getScaleY();
    const float grow = 2 * kOutlineWidth * k;
    // One factor serves both axes, and the shorter side decides it. A 100 x 50 picture at scale 1
    // grows by 16: max(116 / 100, 66 / 50) = 1.32, so the copy is 132 x 66.
    const float s = std::max((w + grow) / w, (h + grow) / h);
    _highlightScaleFactor = eng::Vec3(s, s, 0);
    // Moving back by half the growth centres the copy on the picture: for that 100 x 50 picture,
    // -16 across and -8 up.
    _highlightPosition = eng::Vec3(-std::round((w * s - w) / 2), -std::round((h * s - h) / 2), 0);
}

void CustomSprite::draw(eng::Renderer* renderer, const eng::Mat4& transform, uint32_t flags) {
    const eng::Size& size = getContentSize();
    // An empty or unscaled picture has no outline to draw (and would divide
    // by zero).
    if (_isHighlight && _outlineProgram && getTexture() && size.width > 0 && size.height > 0 &&
        getScaleX() != 0 && getScaleY() != 0 && isVisibleToCamera(transform)) {
        fitHighlight();
        // The position is in shown units; the transform already carries the
        // node's scale, so it moves by the position over that scale.
        const float k = getScale();
        const eng::Vec3 offset(_highlightPosition.x / k, _highlightPosition.y / k, 0);
        eng::RenderCommand outline =
            makeQuadCommand(highlightTransform(transform, _highlightScaleFactor, offset));
        outline.kind = eng::RenderCommand::Kind::TRIANGLES;
        outline.label = "SpriteOutline";
        outline.program = _outlineProgram->getName();
        outline.programObject = _outlineProgram;
        outline.vertexCount = 6;
        if (renderer->drawsGeometry()) {
            // The command only points at these vertices, so they live in the sprite and not on the
            // stack, where they would be gone once draw returns.
            eng::quadTriangleVertices(outline, static_cast<float>(getTexture()->getPixelsWide()),
                                      static_cast<float>(getTexture()->getPixelsHigh()),
                                      _outlineVertices);
            outline.vertices = _outlineVertices;
        }
        renderer->addCommand(std::move(outline));
    }
    Sprite::draw(renderer, transform, flags);
}
