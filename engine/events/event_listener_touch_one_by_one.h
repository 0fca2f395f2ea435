#pragma once

#include <functional>

#include "engine/core/create.h"
#include "engine/events/event_listener.h"

namespace eng {

class Event;
class Touch;

// Receives each finger separately. A began that returns true claims that
// finger: its moved, ended and cancelled then come to this listener. A
// swallowing claimer keeps the began from the listeners served after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    // An unregistered copy with the same callbacks and flags.
    EventListenerTouchOneByOne* clone() const;
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

private:
    bool _swallowTouches = false;
};

}  // namespace eng
