#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/core/vec3.h"
#include "engine/render/sprite.h"
#include "engine/scene/renderer.h"
#include "game/services/highlight_drawing.h"

namespace eng {
class GLProgram;
}

// A sprite that can draw a white outline round itself: while highlighted, a
// copy about 8 scaled units larger on every side is drawn first with the
// outline program ("shader/sprite.vsh" + "shader/whiteOutline.fsh").
class CustomSprite : public eng::Sprite, public HighlightSettings {
public:
    static constexpr const char kVertexShader[] = "shader/sprite.vsh";
    static constexpr const char kFragmentShader[] = "shader/whiteOutline.fsh";
    // How far the outline reaches beyond each edge, in the sprite's units.
    static constexpr float kOutlineWidth = 8.0f;

    // Null (logged) when the picture cannot be loaded.
    static CustomSprite* create(const std::string& file);
    ~CustomSprite() override;
    bool init(const std::string& file);

    void draw(eng::Renderer* renderer, const eng::Mat4& transform, uint32_t flags) override;

protected:
    CustomSprite() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // The factor and position that put the outline round the shown size.
    void fitHighlight();

    eng::GLProgram* _outlineProgram = nullptr;  // retained; null without the shader files
    // The outline's two triangles for a drawing backend, kept for the frame.
    eng::TriangleVertex _outlineVertices[6];
};
