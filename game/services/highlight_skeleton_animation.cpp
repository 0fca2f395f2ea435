/*
 * Both entry points pass their arguments on unchanged to the inherited initWithProgram, so all
 * that is settled here is the shader pair and the fixed -1.0f.
 */
#include "game/services/highlight_skeleton_animation.h"

HighlightSkeletonAnimation* HighlightSkeletonAnimation::createWithData(
    eng::SkeletonData* data, const eng::Vec3& highlightScaleFactor,
    const eng::Vec3& highlightPosition, bool ownsData) {
    return eng::createAutoreleased<HighlightSkeletonAnimation>(data, highlightScaleFactor,
                                                               highlightPosition, ownsData);
}

bool HighlightSkeletonAnimation::init(eng::SkeletonData* data,
                                      const eng::Vec3& highlightScaleFactor,
                                      const eng::Vec3& highlightPosition, bool ownsData) {
    // The vertex shader is the one CustomSpineAnimation uses, so the highlight follows the same
    // skeleton vertices and only the colouring differs.
    return initWithProgram(data, highlightScaleFactor, highlightPosition, -1.0f, ownsData,
                           CustomSpineAnimation::kVertexShader, kFragmentShader);
}
