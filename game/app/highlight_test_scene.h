#pragma once

#include "engine/scene/layer.h"

class HighlightSkeletonAnimation;

namespace eng {
class Atlas;
class Scene;
}  // namespace eng

// A developer tool: the barn's skeleton twice, the left one drawn with its
// white highlight behind it and the right one plain, to compare the two. A
// touch turns the left one's highlight off and on. Only the developer
// scenes program opens it.
class HighlightTestScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static HighlightTestScene* create();
    ~HighlightTestScene() override;
    bool init() override;

    HighlightSkeletonAnimation* getHighlighted() const { return _highlighted; }
    HighlightSkeletonAnimation* getPlain() const { return _plain; }

protected:
    HighlightTestScene() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Retained: the skeletons' attachments point into its regions.
    eng::Atlas* _atlas = nullptr;
    HighlightSkeletonAnimation* _highlighted = nullptr;
    HighlightSkeletonAnimation* _plain = nullptr;
};
