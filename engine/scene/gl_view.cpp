/*
 * Keeps the frame size in pixels and the design size in points, and derives from them the scale,
 * the visible part and the pixel-to-point conversion. The scale is cached, so each setter that
 * changes a size or the policy must end in updateScale().
 */
#include "engine/scene/gl_view.h"

#include <algorithm>

#include "engine/core/create.h"

namespace eng {

namespace {
Size defaultFrameSize(1280.0f, 720.0f);
GLContextAttrs contextAttrs;
}  // namespace

GLView* GLView::create(const std::string& viewName) {
    return createAutoreleased<GLView>(viewName, defaultFrameSize);
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSize) {
    return createAutoreleased<GLView>(viewName, frameSize);
}

void GLView::setDefaultFrameSize(const Size& size) { defaultFrameSize = size; }
Size GLView::getDefaultFrameSize() { return defaultFrameSize; }
void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs; }

// The design size starts equal to the frame size, which gives a scale of 1 until a design
// resolution is set.
bool GLView::init(const std::string& viewName, const Size& frameSize) {
    _viewName = viewName;
    _frameSize = frameSize;
    _designSize = frameSize;
    updateScale();
    return true;
}

void GLView::setFrameSize(const Size& size) {
    _frameSize = size;
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) return;
    _designSize = Size(width, height);
    _policy = policy;
    updateScale();
}

// For a 1280x720 frame and a 960x640 design the ratios are 1.333 and 1.125: NO_BORDER takes 1.333,
// SHOW_ALL takes 1.125, and EXACT_FIT uses both.
void GLView::updateScale() {
    if (_designSize.width <= 0.0f || _designSize.height <= 0.0f) return;
    float sx = _frameSize.width / _designSize.width;
    float sy = _frameSize.height / _designSize.height;
    switch (_policy) {
        case ResolutionPolicy::NO_BORDER:
            _scaleX = _scaleY = std::max(sx, sy);
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(sx, sy);
            break;
        case ResolutionPolicy::EXACT_FIT:
            _scaleX = sx;
            _scaleY = sy;
            break;
    }
}

// In that NO_BORDER example 1280 / 1.333 = 960 and 720 / 1.333 = 540, so 960x540 is visible,
// starting at (0, 50).
Size GLView::getVisibleSize() const {
    if (_policy != ResolutionPolicy::NO_BORDER) return _designSize;
    return Size(std::min(_designSize.width, _frameSize.width / _scaleX),
                std::min(_designSize.height, _frameSize.height / _scaleY));
}

Vec2 GLView::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return Vec2((_designSize.width - visible.width) / 2.0f,
                (_designSize.height - visible.height) / 2.0f);
}

Vec2 GLView::convertPixelsToPoints(const Vec2& pixels) const {
    // The scaled design area is centred on the frame.
    float offsetX = (_frameSize.width - _designSize.width * _scaleX) / 2.0f;
    // Negative when the design area sticks out of the frame. In the same example it is -66.7, so
    // pixel row 0 is 50 points below the design's top, at y = 590.
    float offsetY = (_frameSize.height - _designSize.height * _scaleY) / 2.0f;
    float x = (pixels.x - offsetX) / _scaleX;
    float yFromTop = (pixels.y - offsetY) / _scaleY;
    return Vec2(x, _designSize.height - yFromTop);
}

}  // namespace eng
