#pragma once

#include "engine/core/create.h"
#include "engine/core/vec3.h"
#include "game/services/custom_spine_animation.h"

// A developer tool: a skeleton animation that draws a flat white highlight
// of itself one global z below itself while highlighted, with the program
// "shader/spine.vsh" + "shader/white.fsh". Nothing in the game creates it.
class HighlightSkeletonAnimation : public CustomSpineAnimation {
public:
    static constexpr const char kFragmentShader[] = "shader/white.fsh";

    static HighlightSkeletonAnimation* createWithData(eng::SkeletonData* data,
                                                      const eng::Vec3& highlightScaleFactor,
                                                      const eng::Vec3& highlightPosition,
                                                      bool ownsData = false);
    bool init(eng::SkeletonData* data, const eng::Vec3& highlightScaleFactor,
              const eng::Vec3& highlightPosition, bool ownsData);

protected:
    HighlightSkeletonAnimation() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
