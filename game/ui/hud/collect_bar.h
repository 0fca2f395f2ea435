#pragma once

#include <cstddef>

#include "engine/core/size.h"
#include "engine/scene/node.h"

namespace eng {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace eng

// What the storage bar and the guild experience bar share: a bar at the top
// of the screen that stays while icons of its kind fly to it, then fades
// out within a second and removes itself. Entering the scene lays it out,
// fills it and starts the per-frame watch of the icons in flight; it takes
// no touches and lays no black screen.
class CollectBar : public eng::Node {
public:
    static constexpr int kFadeTag = 1;
    static constexpr float kFadeSeconds = 1.0f;

    // True once the fade-out has started.
    bool getIsDestory() const { return _isDestory; }

    // Refills the bar from the game state.
    virtual void loadDataToNode() = 0;
    // Starts the fade-out and removal; nothing while it runs already.
    void selfDestory();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    CollectBar() = default;

    // Looks the children up and keeps the fly target.
    virtual void initFromRootNode() = 0;
    // The icons of the bar's kind still flying.
    virtual size_t iconsInFlight() const = 0;
    // Forgets the looked-up children as the bar leaves.
    virtual void forgetChildren() = 0;

    // The fill bar at `filled` (a fraction, 0 and below empty) of its full
    // width, its height unchanged.
    static void setFill(eng::ui::Widget* bar, const eng::Size& fullSize, float filled);

    bool _isDestory = false;
};
