#pragma once

#include "engine/core/create.h"
#include "engine/core/vec3.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/services/highlight_drawing.h"

// The skin of a farm object: a skeleton animation that can draw a white
// outline round itself. While highlighted, the skeleton is drawn once more
// with the outline program ("shader/spine.vsh" + "shader/whiteOutline.fsh"),
// scaled by the highlight factor and moved by the highlight position, at the
// node's global z plus the adjustment (below the skin for a negative one).
class CustomSpineAnimation : public eng::SkeletonAnimation, public HighlightSettings {
public:
    static constexpr const char kVertexShader[] = "shader/spine.vsh";
    static constexpr const char kFragmentShader[] = "shader/whiteOutline.fsh";

    // From loaded (usually shared) skeleton data; null (logged) for none.
    static CustomSpineAnimation* createWithData(eng::SkeletonData* data,
                                                const eng::Vec3& highlightScaleFactor,
                                                const eng::Vec3& highlightPosition,
                                                float globalZAdjustment, bool ownsData = false);
    ~CustomSpineAnimation() override;
    bool init(eng::SkeletonData* data, const eng::Vec3& highlightScaleFactor,
              const eng::Vec3& highlightPosition, float globalZAdjustment, bool ownsData);

    virtual float getGlobalZAdjustment() const { return _globalZAdjustment; }
    virtual void setGlobalZAdjustment(float adjustment) { _globalZAdjustment = adjustment; }

    // Queues the skeleton with the outline program under the transform, at
    // the node's global z plus the adjustment.
    void drawSkeletonShader(eng::Renderer* renderer, const eng::Mat4& transform);
    void draw(eng::Renderer* renderer, const eng::Mat4& transform, uint32_t flags) override;

protected:
    CustomSpineAnimation() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    // The same with the highlight drawn by another pair of shader files.
    bool initWithProgram(eng::SkeletonData* data, const eng::Vec3& highlightScaleFactor,
                         const eng::Vec3& highlightPosition, float globalZAdjustment, bool ownsData,
                         const char* vertexFile, const char* fragmentFile);

private:
    float _globalZAdjustment = 0.0f;
    eng::GLProgram* _outlineProgram = nullptr;  // retained; null without the shader files
};
