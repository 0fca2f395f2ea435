/*
 * Claims and swallows touches between onEnter and onExit. _touchListener is the one record of the
 * registration: addTouchEvent sets it and dropTouchListener clears it, so dropping twice is
 * harmless. _isUsedForFreeze is read only while registering, so it must be set before the filter
 * enters the scene, or addTouchEvent called again.
 */
#include "game/app/touch_filter.h"

#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "game/world/world_object_manager.h"

// Lower fixed priorities are served first, so a visited object needs a value below 2 to get a
// touch before the filter swallows it.
static_assert(WorldObjectManager::kVisitedWorldTouchPriority < TouchFilter::kFixedPriority,
              "a visited farm's touchable objects must come before the visit's filter");

TouchFilter::~TouchFilter() { dropTouchListener(); }

void TouchFilter::onEnter() {
    eng::Layer::onEnter();
    addTouchEvent();
}

void TouchFilter::onExit() {
    // Its own listener only, freeze filter included: entering again registers
    // a new one, and a disabled one left behind would pile up.
    dropTouchListener();
    eng::Layer::onExit();
}

void TouchFilter::addTouchEvent() {
    // Entering again registers afresh rather than stacking a second listener.
    dropTouchListener();
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        eng::trace("TouchFilter %s onTouchBegan", getName().c_str());
        return true;
    };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) {
        eng::trace("TouchFilter %s onTouchEnd", getName().c_str());
    };
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    if (_isUsedForFreeze) {
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    } else {
        dispatcher->addEventListenerWithFixedPriority(listener, kFixedPriority, this);
    }
    listener->retain();
    _touchListener = listener;
}

void TouchFilter::dropTouchListener() {
    if (!_touchListener) return;
    _touchListener->setEnabled(false);
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
    // Given up last: this reference keeps the listener valid through the two calls above, even if
    // the dispatcher has already dropped its own.
    _touchListener->release();
    _touchListener = nullptr;
}
