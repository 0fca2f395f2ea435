#include "game/app/touch_filter.h"

#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"

TouchFilter* TouchFilter::create() { return eng::createAutoreleased<TouchFilter>(); }

TouchFilter::~TouchFilter() {
    if (_touchListener) _touchListener->release();
}

void TouchFilter::onEnter() {
    eng::Layer::onEnter();
    addTouchEvent();
}

void TouchFilter::addTouchEvent() {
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
        dispatcher->addEventListenerWithFixedPriority(listener, kFixedPriority, this);
    }
    listener->retain();
    if (_touchListener) _touchListener->release();
    _touchListener = listener;
}

void TouchFilter::onExit() {
    if (_touchListener) {
        _touchListener->setEnabled(false);
        // Its own listener only: entering again registers a new one, and a
        // disabled one left behind would pile up.
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
    }
    eng::Layer::onExit();
}
