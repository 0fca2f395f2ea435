/*
 * Draws a skeleton and, while it is highlighted, an enlarged copy of it through an outline
 * program. Both init paths end in initWithProgram, which stores the highlight settings and fetches
 * the program from the shared cache behind highlightProgram. At draw time the copy gets its own
 * transform and global z, and the normal skeleton follows unchanged.
 */
#include "game/services/custom_spine_animation.h"

#include "engine/render/gl_program.h"
#include "game/services/highlight_drawing.h"

CustomSpineAnimation* CustomSpineAnimation::createWithData(eng::SkeletonData* data,
                                                           const eng::Vec3& highlightScaleFactor,
                                                           const eng::Vec3& highlightPosition,
                                                           float globalZAdjustment, bool ownsData) {
    return eng::createAutoreleased<CustomSpineAnimation>(
        data, highlightScaleFactor, highlightPosition, globalZAdjustment, ownsData);
}

CustomSpineAnimation::~CustomSpineAnimation() {
    // The pointer is still null when init failed early or the shaders did not load, so it is
    // checked before the release.
    if (_outlineProgram) _outlineProgram->release();
}

bool CustomSpineAnimation::init(eng::SkeletonData* data, const eng::Vec3& highlightScaleFactor,
                                const eng::Vec3& highlightPosition, float globalZAdjustment,
                                bool ownsData) {
    return initWithProgram(data, highlightScaleFactor, highlightPosition, globalZAdjustment,
                           ownsData, kVertexShader, kFragmentShader);
}

bool CustomSpineAnimation::initWithProgram(eng::SkeletonData* data,
                                           const eng::Vec3& highlightScaleFactor,
                                           const eng::Vec3& highlightPosition,
                                           float globalZAdjustment, bool ownsData,
                                           const char* vertexFile, const char* fragmentFile) {
    // The base comes first, so a failed skeleton returns before a program is retained.
    if (!SkeletonAnimation::init(data, ownsData)) return false;
    _highlightScaleFactor = highlightScaleFactor;
    _highlightPosition = highlightPosition;
    _globalZAdjustment = globalZAdjustment;
    _outlineProgram = highlightProgram(vertexFile, fragmentFile);
    // highlightProgram hands out a pointer without a reference for the caller, so one is taken
    // here and given back in the destructor. A null program does not fail init; the object then
    // just shows no outline.
    if (_outlineProgram) _outlineProgram->retain();
    return true;
}

void CustomSpineAnimation::drawSkeletonShader(eng::Renderer* renderer, const eng::Mat4& transform) {
    if (_outlineProgram) {
        // With a global z of 5 and an adjustment of -1 the outline is queued at 4, behind the skin
        // at 5.
        drawSkeleton(renderer, transform, _outlineProgram, getGlobalZOrder() + _globalZAdjustment);
    }
}

void CustomSpineAnimation::draw(eng::Renderer* renderer, const eng::Mat4& transform,
                                uint32_t flags) {
    if (_isHighlight) {
        drawSkeletonShader(
            renderer, highlightTransform(transform, _highlightScaleFactor, _highlightPosition));
    }
    SkeletonAnimation::draw(renderer, transform, flags);
}
