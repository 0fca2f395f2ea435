#pragma once

#include "engine/core/create.h"
#include "engine/scene/layer.h"

namespace eng {
class EventListenerTouchOneByOne;
}  // namespace eng

// A full-window layer that claims and swallows every touch that reaches it,
// so nothing below it is touched: under a visited farm's layer, and as the
// freeze.
//
// The visit's filter listens at the fixed priority 2, ahead of every farm
// object of the player's hidden layer and behind the visited farm's
// touchable objects (WorldObjectManager::getTouchPriority); a freeze filter listens by its place
// in the scene, so it stands above everything drawn below it.
class TouchFilter : public eng::Layer {
public:
    static constexpr int kFixedPriority = 2;

    static TouchFilter* create() { return eng::createAutoreleased<TouchFilter>(); }

    void onEnter() override;
    void onExit() override;

    // Registers the swallowing listener afresh; run when the filter enters
    // the stage.
    void addTouchEvent();

    eng::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }
    bool getIsUsedForFreeze() const { return _isUsedForFreeze; }
    void setIsUsedForFreeze(bool freeze) { _isUsedForFreeze = freeze; }

protected:
    TouchFilter() = default;
    ~TouchFilter() override;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Unregisters and lets go of the listener, if any.
    void dropTouchListener();

    bool _isUsedForFreeze = false;
    // Retained: the dispatcher may drop its own reference at any time.
    eng::EventListenerTouchOneByOne* _touchListener = nullptr;
};
