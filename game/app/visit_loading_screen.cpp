/*
 * Ties the loading bar to elapsed time and turns the shared event dispatcher off during the wait.
 * The source file name must be set before initFromRootNode, which hands it to the bar.
 */
#include "game/app/visit_loading_screen.h"

#include <algorithm>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"

void VisitLoadingScreen::initFromRootNode() {
    _bar.layOut(this, _sourceFileName);
    setInputEnabled(false);
}

void VisitLoadingScreen::onExit() {
    _bar.forget();
    removeAllChildrenWithCleanup(true);
    eng::Node::onExit();
}

void VisitLoadingScreen::setInputEnabled(bool enabled) {
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(enabled);
}

void VisitLoadingScreen::advanceBar(float dt) {
    _elapsed += dt;
    // With a duration of 4 seconds, 1 second shows 0.25 and 5 seconds stay at 1. A duration of
    // zero or less shows a full bar at once instead of dividing by it.
    _bar.show(_barDuration > 0.0f ? std::min(_elapsed / _barDuration, 1.0f) : 1.0f);
}
