/*
 * Runs a menu built in code from init to removal. initObjectMenu measures the screen and sets the
 * scale, entering the scene builds the panels and then the touches, and a touch claimed by the
 * catch-all leads to closeMenu. Removal from the scene brings on onExit, which stops the listener
 * and the updates and drops the children.
 */
#include "game/ui/base/object_menu.h"

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "game/data/static/game_globals.h"
#include "game/ui/base/menu_touch_rules.h"

ObjectMenu::ObjectMenu(const char* className, const char* nodeName)
    : _className(className), _nodeName(nodeName) {}

ObjectMenu::~ObjectMenu() {
    if (_touchListener) _touchListener->release();
}

bool ObjectMenu::initObjectMenu() {
    if (!eng::Node::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _winSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    // A visible width of 960 in a window of 1920 gives 0.5; a window without width falls back to 1
    // instead of dividing by zero.
    _ratio = _winSize.width > 0 ? _visibleSize.width / _winSize.width : 1.0f;
    _closing = false;
    setScale(_ratio * _productionUIScaleFactor);
    return true;
}

void ObjectMenu::onEnter() {
    eng::Node::onEnter();
    setName(_nodeName);
    buildMenu();
    addTouchEvents();
}

void ObjectMenu::onExit() {
    if (_touchListener) _touchListener->setEnabled(false);
    unscheduleUpdate();
    removeAllChildrenWithCleanup(true);
    eng::Node::onExit();
}

void ObjectMenu::closeMenu() {
    if (_closing) return;
    _closing = true;
    // The hook runs while the menu is still in the scene with its children, and after the flag is
    // set, so a closeMenu call from inside it returns at once.
    onMenuClosing();
    unscheduleUpdate();
    // Usually called from this menu's own listener: the menu outlives its
    // removal until the frame ends.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

void ObjectMenu::addCatchAllListener() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(catchAllTouchOf(_className) == CatchAllTouch::Swallows);
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        closeMenu();
        return true;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    // A reference of the menu's own keeps the pointer valid for onExit even after the dispatcher
    // lets the listener go.
    listener->retain();
    if (_touchListener) _touchListener->release();
    _touchListener = listener;
}
