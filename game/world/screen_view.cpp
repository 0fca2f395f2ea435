#include "game/world/screen_view.h"

#include <algorithm>
#include <vector>

#include "engine/core/mat4.h"
#include "engine/core/rect.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace {

// The spaces asked about in one frame: the map root, its parent, perhaps a
// visited farm's. More than that means something else culls in many spaces,
// and they start over.
constexpr size_t kMaxSpaces = 8;

struct View {
    const eng::Node* space;
    float margin;
    float minX, minY, maxX, maxY;
};

struct Box {
    float minX, minY, maxX, maxY;
};

class Views {
public:
    // Starts the frame's views afresh when the director has moved on.
    void startFrame() {
        const unsigned long frame = eng::Director::getInstance()->getTotalFrames();
        if (frame == _frame) return;
        _frame = frame;
        _views.clear();
    }

    const View* find(const eng::Node* space, float margin) const {
        for (const View& view : _views) {
            if (view.space == space && view.margin == margin) return &view;
        }
        return nullptr;
    }

    const View& add(const eng::Node& space, float margin) {
        if (_views.size() >= kMaxSpaces) _views.clear();
        const eng::Director* director = eng::Director::getInstance();
        const eng::Size visible = director->getVisibleSize();
        const eng::Vec2 origin = director->getVisibleOrigin();
        const eng::Vec2 widen(visible.width * margin, visible.height * margin);
        const eng::Mat4 toSpace = space.getWorldToNodeTransform();
        const eng::Vec2 a = toSpace.transformPoint(origin - widen);
        const eng::Vec2 b =
            toSpace.transformPoint(origin + eng::Vec2(visible.width, visible.height) + widen);
        _views.push_back({&space, margin, std::min(a.x, b.x), std::min(a.y, b.y),
                          std::max(a.x, b.x), std::max(a.y, b.y)});
        return _views.back();
    }

private:
    unsigned long _frame = ~0ul;
    std::vector<View> _views;
};

Views& views() {
    static Views cache;
    return cache;
}

bool overlaps(const View& view, const Box& box) {
    return box.maxX >= view.minX && box.minX <= view.maxX && box.maxY >= view.minY &&
           box.minY <= view.maxY;
}

// The box taken through a node's own transform into its parent's space.
Box intoParent(const eng::Node& node, const Box& box) {
    const eng::Mat4& local = node.getNodeToParentTransform();
    const eng::Vec2 a = local.transformPoint(eng::Vec2(box.minX, box.minY));
    const eng::Vec2 b = local.transformPoint(eng::Vec2(box.maxX, box.maxY));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

bool ScreenView::shows(const eng::Node& owner, float margin) {
    const eng::Node* parent = owner.getParent();
    if (!parent) return false;
    const eng::Size& size = owner.getContentSize();
    const eng::Vec2& position = owner.getPosition();
    const Box box{position.x - size.width / 2, position.y, position.x + size.width / 2,
                  position.y + size.height};
    Views& cache = views();
    cache.startFrame();
    if (const View* view = cache.find(parent, margin)) return overlaps(*view, box);
    // An object on a field or in a pen: its parent's parent is the space
    // the other objects share.
    const eng::Node* space = parent->getParent();
    if (!space) return overlaps(cache.add(*parent, margin), box);
    const View* view = cache.find(space, margin);
    return overlaps(view ? *view : cache.add(*space, margin), intoParent(*parent, box));
}
