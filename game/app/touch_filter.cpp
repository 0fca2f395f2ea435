#include "game/app/touch_filter.h"

#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"

TouchFilter::~TouchFilter() { dropTouchListener(); }

void TouchFilter::onEnter() {
    eng::Layer::onEnter();
    addTouchEvent();
}

void TouchFilter::onExit() {
    // A freeze filter only falls silent; the visit's filter lets go of its
    // listener for good.
    if (_touchListener) _touchListener->setEnabled(false);
    if (!_isUsedForFreeze) dropTouchListener();
    eng::Layer::onExit();
}

void TouchFilter::addTouchEvent() {
    // Entering again registers afresh rather than stacking a second listener.
    dropTouchListener();
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        eng::log("TouchFilter %s onTouchBegan", getName().c_str());
        return true;
    };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) {
        eng::log("TouchFilter %s onTouchEnd", getName().c_str());
    };
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    if (_isUsedForFreeze) {
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    } else {
        dispatcher->addEventListenerWithFixedPriority(listener, 2, this);
    }
    listener->retain();
    _touchListener = listener;
}

void TouchFilter::dropTouchListener() {
    if (!_touchListener) return;
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
    _touchListener->release();
    _touchListener = nullptr;
}
