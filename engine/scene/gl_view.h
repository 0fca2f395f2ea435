#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"

namespace eng {

enum class ResolutionPolicy { NO_BORDER, SHOW_ALL, EXACT_FIT };

// Colour, depth and stencil bits asked for the drawing surface.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The window the game draws into. Headless it is only sizes: the frame size
// in pixels (set before launch), the design resolution and what of it is
// visible.
class GLView : public Ref {
public:
    // A full-screen view of the default frame size.
    static GLView* create(const std::string& viewName);
    static GLView* createWithFrameSize(const std::string& viewName, const Size& frameSize);

    // The frame size full-screen views take; tests set it before launch.
    static void setDefaultFrameSize(const Size& size);
    static Size getDefaultFrameSize();
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return _viewName; }
    const Size& getFrameSize() const { return _frameSize; }
    void setFrameSize(const Size& size);

    // With NO_BORDER the design area is scaled by the larger ratio to cover the
    // frame; what sticks out is cut off, centred.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // A point in frame pixels (origin top-left, y down) to design points
    // (origin lower-left of the design area, y up).
    Vec2 convertPixelsToPoints(const Vec2& pixels) const;

    bool init(const std::string& viewName, const Size& frameSize);

private:
    void updateScale();

    std::string _viewName;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::NO_BORDER;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

}  // namespace eng
