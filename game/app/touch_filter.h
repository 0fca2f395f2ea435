#pragma once

#include "engine/core/create.h"
#include "engine/scene/layer.h"

namespace eng {
class EventListenerTouchOneByOne;
}

// A full-window layer that takes every touch before the layers below it: the
// freeze node, and the barrier under a visited farm.
class TouchFilter : public eng::Layer {
public:
    static TouchFilter* create() { return eng::createAutoreleased<TouchFilter>(); }

    // A freeze filter listens at its own place in the scene graph, so it
    // stands above everything drawn below it; the visit's filter listens at
    // the fixed priority 2.
    bool getIsUsedForFreeze() const { return _isUsedForFreeze; }
    void setIsUsedForFreeze(bool used) { _isUsedForFreeze = used; }

    void onEnter() override;
    void onExit() override;

protected:
    TouchFilter() = default;
    ~TouchFilter() override;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Registers the swallowing touch listener.
    void addTouchEvent();
    // Unregisters and lets go of the listener, if any.
    void dropTouchListener();

    bool _isUsedForFreeze = false;
    // Retained: the dispatcher may drop its own reference at any time.
    eng::EventListenerTouchOneByOne* _touchListener = nullptr;
};
