#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec3.h"
#include "engine/render/sprite.h"

namespace eng {
class GLProgram;
}

// A sprite that can draw a white outline round itself: while highlighted, a
// copy about 8 scaled units larger on every side is drawn first with the
// outline program ("shader/sprite.vsh" + "shader/whiteOutline.fsh").
class CustomSprite : public eng::Sprite {
public:
    static constexpr const char kVertexShader[] = "shader/sprite.vsh";
    static constexpr const char kFragmentShader[] = "shader/whiteOutline.fsh";
    // How far the outline reaches beyond each edge, in the sprite's units.
    static constexpr float kOutlineWidth = 8.0f;

    // Null (logged) when the picture cannot be loaded.
    static CustomSprite* create(const std::string& file);
    ~CustomSprite() override;
    bool init(const std::string& file);

    virtual bool getIsHighlight() const { return _isHighlight; }
    virtual void setIsHighlight(bool highlight) { _isHighlight = highlight; }
    // Worked out at each highlighted draw from the shown size.
    virtual const eng::Vec3& getHighlightScaleFactor() const { return _highlightScaleFactor; }
    virtual void setHighlightScaleFactor(const eng::Vec3& factor) {
        _highlightScaleFactor = factor;
    }
    virtual const eng::Vec3& getHighlightPosition() const { return _highlightPosition; }
    virtual void setHighlightPosition(const eng::Vec3& position) { _highlightPosition = position; }

    void draw(eng::Renderer* renderer, const eng::Mat4& transform, uint32_t flags) override;

protected:
    CustomSprite() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // The factor and position that put the outline round the shown size.
    void fitHighlight();

    bool _isHighlight = false;
    eng::Vec3 _highlightScaleFactor;
    eng::Vec3 _highlightPosition;
    eng::GLProgram* _outlineProgram = nullptr;  // retained; null without the shader files
};
