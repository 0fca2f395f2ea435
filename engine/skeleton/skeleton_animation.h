#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/scene/node.h"
#include "engine/scene/renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

class Animation;
class Attachment;
struct AtlasRegion;
class Texture2D;
class GLProgram;

// A node showing one skeleton and playing its animations on tracks. It
// advances in its own per-frame step, so pausing the node stops it. The
// skeleton's origin is the node's origin (before the anchor offset), and
// skeleton space is the node's space.
class SkeletonAnimation : public Node {
public:
    // Reads the atlas and the skeleton now; null (logged) when either fails.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile,
                                                 const std::string& atlasFile, float scale = 1.0f);
    // Shared data, e.g. from an asset cache: the node deletes it only when it
    // owns it. Null (logged) for null data.
    static SkeletonAnimation* createWithData(SkeletonData* data, bool ownsData = false);
    ~SkeletonAnimation() override;

    // ---- tracks ----
    // An unknown animation name (or a track below 0 or too high) logs,
    // returns null and leaves the track as it was.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    TrackEntry* getCurrent(int track = 0) const { return _state.getCurrent(track); }
    void clearTrack(int track = 0) { _state.clearTrack(track); }
    void clearTracks() { _state.clearTracks(); }
    // Null when absent; see getDuration().
    const Animation* findAnimation(const std::string& name) const;
    // Logs and ignores unknown names.
    void setMix(const std::string& from, const std::string& to, float duration);
    AnimationState& getState() { return _state; }

    // ---- pose ----
    // "" selects no named skin; false (logged) for an unknown name.
    bool setSkin(const std::string& name);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    Skeleton* getSkeleton() { return _skeleton.get(); }
    const SkeletonData& getSkeletonData() const { return *_data; }
    Bone* findBone(const std::string& name) { return _skeleton->findBone(name); }
    Slot* findSlot(const std::string& name) { return _skeleton->findSlot(name); }

    // ---- drawing ----
    void setDebugSlotsEnabled(bool enabled) { _debugSlots = enabled; }
    bool getDebugSlotsEnabled() const { return _debugSlots; }
    void setDebugBonesEnabled(bool enabled) { _debugBones = enabled; }
    bool getDebugBonesEnabled() const { return _debugBones; }
    // With premultiplied alpha the additive mode blends (ONE, ONE) instead of
    // (SRC_ALPHA, ONE).
    void setPremultipliedAlpha(bool premultiplied) { _premultipliedAlpha = premultiplied; }
    bool isPremultipliedAlpha() const { return _premultipliedAlpha; }
    // Used by slots in the normal blend mode.
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    BlendFunc blendFuncFor(BlendMode mode) const;
    // Null restores the standard position-texture-colour program.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const;

    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // Queues the skeleton's batches as draw() does, but under another
    // transform, with another program (null: the standard one) and at
    // another global z: subclasses draw outlines and highlights with it.
    void drawSkeleton(Renderer* renderer, const Mat4& transform, const GLProgram* program,
                      float globalZ);

protected:
    SkeletonAnimation() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    bool init(SkeletonData* data, bool ownsData);

private:
    const Animation* animationOrLog(const std::string& name, const char* caller) const;
    // Appends the attachment's triangles, placed and tinted, to _drawVertices.
    void appendTriangles(const Slot& slot, const Attachment& attachment, const AtlasRegion& region,
                         const Texture2D* texture);

    // Declared first so the skeleton, which refers to it, goes before it.
    std::unique_ptr<SkeletonData> _ownedData;
    const SkeletonData* _data = nullptr;
    std::unique_ptr<Skeleton> _skeleton;
    AnimationState _state;
    bool _debugSlots = false;
    bool _debugBones = false;
    bool _premultipliedAlpha = true;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    GLProgram* _program = nullptr;  // retained; null for the standard one
    // This frame's triangles, which the render commands point into.
    std::vector<TriangleVertex> _drawVertices;
    std::vector<Vec2> _worldVertices;  // kept to reuse its storage
};

}  // namespace eng
