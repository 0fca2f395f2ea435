/*
 * Delivers touch, key and custom events to registered listeners and keeps those listeners alive
 * while it does so. Registration puts a listener in the group for its kind, and also under its
 * node when it has one; removal undoes both and drops its claims. Platform calls build an event on
 * the stack and pass it through dispatchEvent to the handler for its type. Handlers walk a copy of
 * the service order, or of a finger's claimers, because callbacks may change both. Registration
 * serials and the dispatch depth decide who takes part and when a removed listener is released.
 */
#include "engine/events/event_dispatcher.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/events/event_custom.h"
#include "engine/events/event_listener_custom.h"
#include "engine/events/event_listener_keyboard.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/event_touch.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {

void eraseListener(std::vector<EventListener*>& listeners, EventListener* listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

}  // namespace

// Counts nested dispatches; the outermost one releases the listeners removed
// meanwhile. Releasing can run destructors that remove more listeners, which
// then go at once since no dispatch is running any more.
class EventDispatcher::DispatchScope {
public:
    explicit DispatchScope(EventDispatcher* dispatcher) : _dispatcher(dispatcher) {
        ++_dispatcher->_dispatchDepth;
    }
    ~DispatchScope() {
        if (--_dispatcher->_dispatchDepth > 0) return;
        // Moved to a local list first, because a release may run code that starts another dispatch
        // and fills the member again while this loop is running.
        std::vector<EventListener*> removed;
        removed.swap(_dispatcher->_releaseAfterDispatch);
        for (EventListener* listener : removed) listener->release();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    EventDispatcher* _dispatcher;
};

EventDispatcher::EventDispatcher() = default;

// Runs while the maps and groups still exist, since members are destroyed after this body.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// ---- registration ----

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // canServe reads the node of a scene-graph listener without a null test, so a null one is
    // refused here.
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    addListener(listener, node, true, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority,
                                                        Node* owner) {
    addListener(listener, owner, false, priority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // The registration's own reference keeps the listener alive, so the caller gets a borrowed
    // pointer. With no owner node, it stays until it is removed explicitly.
    if (!listener || !addListener(listener, nullptr, false, 1)) return nullptr;
    return listener;
}

bool EventDispatcher::addListener(EventListener* listener, Node* node, bool sceneGraph,
                                  int priority) {
    // The checks come before the first change, so a refused listener is left as it was. The
    // callback is tested at this moment only; clearing it later does not unregister the listener.
    if (!listener) {
        log("EventDispatcher: cannot register a null listener");
        return false;
    }
    if (listener->_registered) {
        log("EventDispatcher: the listener is already registered");
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: the listener has no callback to call");
        return false;
    }
    // Matched by one release, in unregister or, during a dispatch, in DispatchScope.
    listener->retain();
    listener->_registered = true;
    listener->_sceneGraph = sceneGraph;
    listener->_fixedPriority = sceneGraph ? 0 : priority;
    listener->_node = node;
    // A listener removed and added again gets a new serial, so it counts as late for a dispatch
    // already running.
    listener->_serial = _nextSerial++;
    // add picks its list by _sceneGraph, so that field must be set first.
    groupOf(listener)->add(listener);
    // A fixed-priority listener with an owner is recorded here too, which is how removing the
    // owner's listeners finds it.
    if (node) _nodeListeners[node].push_back(listener);
    return true;
}

EventListenerGroup* EventDispatcher::groupOf(const EventListener* listener) {
    switch (listener->getType()) {
        case EventListener::Type::TOUCH_ONE_BY_ONE:
            return &_touchListeners;
        case EventListener::Type::KEYBOARD:
            return &_keyboardListeners;
        case EventListener::Type::CUSTOM:
            break;
    }
    // operator[] makes an empty group for a name seen for the first time. Nothing here erases an
    // entry, and rehashing does not move it, so the pointer stays valid.
    return &_customListeners[static_cast<const EventListenerCustom*>(listener)->getEventName()];
}

// ---- removal ----

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->_registered) unregister(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    // Cleared before anything else so that a second removal does nothing and canServe skips the
    // listener in copies already being walked.
    listener->_registered = false;
    groupOf(listener)->remove(listener);
    if (Node* node = listener->_node) {
        auto it = _nodeListeners.find(node);
        if (it != _nodeListeners.end()) {
            eraseListener(it->second, listener);
            if (it->second.empty()) _nodeListeners.erase(it);
        }
        listener->_node = nullptr;
    }
    for (auto& entry : _claims) eraseListener(entry.second, listener);
    if (_dispatchDepth > 0) {
        _releaseAfterDispatch.push_back(listener);
    } else {
        listener->release();
    }
}

// Takes its own copy because unregister edits the _nodeListeners vector that a caller may pass,
// and can erase the whole map entry.
void EventDispatcher::removeListeners(std::vector<EventListener*> listeners) {
    // Retained so that a listener freed by another's release (through what its
    // callbacks captured) is not looked at after it is gone.
    for (EventListener* listener : listeners) listener->retain();
    for (EventListener* listener : listeners) removeEventListener(listener);
    for (EventListener* listener : listeners) listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = _nodeListeners.find(target);
    if (it != _nodeListeners.end()) removeListeners(it->second);
    if (!recursive) return;
    // Copied because releasing a listener can destroy objects and so change the child list during
    // the loop.
    RefVector<Node*> children = target->getChildren();
    for (Node* child : children) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = _customListeners.find(eventName);
    if (it != _customListeners.end()) removeListeners(it->second.listeners());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all = _touchListeners.listeners();
    std::vector<EventListener*> keyboard = _keyboardListeners.listeners();
    all.insert(all.end(), keyboard.begin(), keyboard.end());
    for (const auto& entry : _customListeners) {
        std::vector<EventListener*> custom = entry.second.listeners();
        all.insert(all.end(), custom.begin(), custom.end());
    }
    removeListeners(all);
    // Entries emptied by the removals still hold a reference to their touch, which is given back
    // here.
    forgetAllClaims();
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->_registered || listener->_sceneGraph) return;
    if (listener->_fixedPriority == fixedPriority) return;
    // Takes effect when the order is next built; a dispatch already running keeps its copy. The
    // serial stays the same, so the listener can still be served in it.
    listener->_fixedPriority = fixedPriority;
    groupOf(listener)->markPrioritiesChanged();
}

// ---- dispatch ----

const std::vector<EventListener*>& EventDispatcher::serviceOrder(EventListenerGroup& group,
                                                                 bool refreshSceneGraph) {
    return group.serviceOrder(Director::getInstance()->getRunningScene(), refreshSceneGraph);
}

// Asked just before each call, since an earlier callback may have changed the answer. If
// _nextSerial is 8 when the dispatch starts, serials 1 to 7 may be served, while a listener added
// by a callback gets 8 and waits.
bool EventDispatcher::canServe(const EventListener* listener, unsigned long firstLateSerial) const {
    if (!listener->_registered || listener->_serial >= firstLateSerial) return false;
    if (!listener->isEnabled()) return false;
    // _registered is tested above, before _node is read, because unregister sets _node to null. A
    // fixed-priority listener's owner is not asked whether it is inactive.
    return !(listener->_sceneGraph && listener->_node->isInactive());
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            // Passed on even when disabled, because an ended or cancelled touch must still drop
            // its claims.
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            if (_enabled) dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::CUSTOM:
            if (_enabled) dispatchCustom(static_cast<EventCustom*>(event));
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    EventTouch::EventCode code = event->getEventCode();
    bool finishing =
        code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    if (_enabled) {
        DispatchScope scope(this);
        if (code == EventTouch::EventCode::BEGAN) {
            // A copy: callbacks may register or remove listeners, which
            // rebuilds the cached order.
            std::vector<EventListener*> order = serviceOrder(_touchListeners, true);
            unsigned long firstLateSerial = _nextSerial;
            for (Touch* touch : event->getTouches()) {
                offerBegan(touch, event, order, firstLateSerial);
            }
        } else {
            for (Touch* touch : event->getTouches()) serveClaimers(touch, event);
        }
    }
    // Outside the _enabled test and after the callbacks, so claimers hear the end first and a
    // callback that disables the dispatcher leaves no claims of this finger behind.
    if (finishing) {
        for (Touch* touch : event->getTouches()) forgetClaims(touch);
    }
}

void EventDispatcher::offerBegan(Touch* touch, EventTouch* event,
                                 const std::vector<EventListener*>& order,
                                 unsigned long firstLateSerial) {
    for (EventListener* listener : order) {
        if (!_enabled) return;
        if (!canServe(listener, firstLateSerial)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!touchListener->onTouchBegan) continue;
        RefHold holdListener(listener);
        RefHold holdNode(listener->_node);
        // Returning false means no claim, and the next listener is asked. If A returns false, B
        // claims without swallowing and C claims and swallows, later events go to B, then C; D
        // behind them is not offered the began.
        if (!touchListener->onTouchBegan(touch, event)) continue;
        // A listener that removed itself while claiming gets nothing more, but
        // its swallow still ends the began: the finger landed on it.
        if (listener->_registered) claim(touch, listener);
        if (touchListener->isSwallowTouches()) return;
    }
}

void EventDispatcher::serveClaimers(Touch* touch, EventTouch* event) {
    auto it = _claims.find(touch);
    if (it == _claims.end()) return;
    // Copied because unregister edits the stored vector, and a callback that forgets the claims
    // destroys it.
    std::vector<EventListener*> claimers = it->second;
    unsigned long firstLateSerial = _nextSerial;
    for (EventListener* listener : claimers) {
        if (!_enabled) return;
        if (!canServe(listener, firstLateSerial)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        RefHold holdListener(listener);
        RefHold holdNode(listener->_node);
        const std::function<void(Touch*, Event*)>* callback = nullptr;
        switch (event->getEventCode()) {
            case EventTouch::EventCode::MOVED:
                callback = &touchListener->onTouchMoved;
                break;
            case EventTouch::EventCode::ENDED:
                callback = &touchListener->onTouchEnded;
                break;
            case EventTouch::EventCode::CANCELLED:
                callback = &touchListener->onTouchCancelled;
                break;
            case EventTouch::EventCode::BEGAN:
                return;
        }
        if (*callback) (*callback)(touch, event);
        // Applies even when the callback was empty. offerBegan stops at a swallower, which makes
        // it the last claimer, so this matters when a listener starts swallowing after others have
        // claimed behind it.
        if (touchListener->isSwallowTouches()) return;
    }
}

void EventDispatcher::claim(Touch* touch, EventListener* listener) {
    // try_emplace leaves an existing entry alone, so the touch is retained once however many
    // listeners claim it; forgetClaims releases it once.
    auto inserted = _claims.try_emplace(touch);
    if (inserted.second) touch->retain();
    std::vector<EventListener*>& claimers = inserted.first->second;
    if (std::find(claimers.begin(), claimers.end(), listener) == claimers.end()) {
        claimers.push_back(listener);
    }
}

void EventDispatcher::forgetClaims(Touch* touch) {
    auto it = _claims.find(touch);
    if (it == _claims.end()) return;
    _claims.erase(it);
    touch->release();
}

void EventDispatcher::forgetAllClaims() {
    // The swap empties _claims before any release; a forgetClaims that follows finds no entry and
    // does not release the touch again.
    std::unordered_map<Touch*, std::vector<EventListener*>> claims;
    claims.swap(_claims);
    for (auto& entry : claims) entry.first->release();
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    DispatchScope scope(this);
    std::vector<EventListener*> order = serviceOrder(_keyboardListeners, true);
    unsigned long firstLateSerial = _nextSerial;
    for (EventListener* listener : order) {
        if (!_enabled) return;
        if (!canServe(listener, firstLateSerial)) continue;
        auto* keyboardListener = static_cast<EventListenerKeyboard*>(listener);
        // Binds to the listener's member without copying it. One of the two may be empty, as
        // registration asks for just one.
        const auto& callback =
            event->isPressed() ? keyboardListener->onKeyPressed : keyboardListener->onKeyReleased;
        if (!callback) continue;
        RefHold holdListener(listener);
        RefHold holdNode(listener->_node);
        callback(event->getKeyCode(), event);
    }
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    // find, unlike operator[] in groupOf, adds no group for an event nobody listens for. The
    // iterator is not used once callbacks start, since one could register a new name and rehash
    // the map.
    auto it = _customListeners.find(event->getEventName());
    if (it == _customListeners.end()) return;
    DispatchScope scope(this);
    std::vector<EventListener*> order = serviceOrder(it->second, true);
    unsigned long firstLateSerial = _nextSerial;
    for (EventListener* listener : order) {
        if (!_enabled) return;
        if (!canServe(listener, firstLateSerial)) continue;
        RefHold holdListener(listener);
        RefHold holdNode(listener->_node);
        // Not tested for being empty, because addListener refuses a listener without a callback.
        static_cast<EventListenerCustom*>(listener)->_callback(event);
    }
}

// ---- platform input ----

void EventDispatcher::touchBegan(int pointer, const Vec2& location) {
    if (Touch* stale = _touches.find(pointer)) {
        // The platform lost this finger's end; close it for its claimers
        // before the new one starts.
        log("EventDispatcher: touch began for pointer %d, already down; cancelling it", pointer);
        finishTouch(pointer, stale->getLocation(), true);
    }
    Touch* touch = _touches.begin(pointer, location);
    if (!touch) return;  // a cancelled callback put the same pointer down again
    // A callback may end this same pointer, so the touch is held until the dispatch returns.
    RefHold hold(touch);
    EventTouch event(EventTouch::EventCode::BEGAN, {touch});
    dispatchEvent(&event);
}

void EventDispatcher::touchMoved(int pointer, const Vec2& location) {
    Touch* touch = _touches.find(pointer);
    if (!touch) return;
    RefHold hold(touch);
    touch->moveTo(location);
    EventTouch event(EventTouch::EventCode::MOVED, {touch});
    dispatchEvent(&event);
}

void EventDispatcher::touchEnded(int pointer, const Vec2& location) {
    finishTouch(pointer, location, false);
}

void EventDispatcher::touchCancelled(int pointer, const Vec2& location) {
    finishTouch(pointer, location, true);
}

// The pointer is dropped before the callbacks run, so ending it again from one of them finds
// nothing and the claimers hear one end.
void EventDispatcher::finishTouch(int pointer, const Vec2& location, bool cancelled) {
    Touch* touch = _touches.find(pointer);
    if (!touch) return;
    RefHold hold(touch);
    touch->moveTo(location);
    // The finger is up: its id is free for a finger that lands meanwhile.
    _touches.end(pointer);
    EventTouch event(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED,
                     {touch});
    dispatchEvent(&event);
}

// No key state is kept here, so two presses in a row give two events.
void EventDispatcher::keyPressed(EventKeyboard::KeyCode code) {
    EventKeyboard event(code, true);
    dispatchEvent(&event);
}

void EventDispatcher::keyReleased(EventKeyboard::KeyCode code) {
    EventKeyboard event(code, false);
    dispatchEvent(&event);
}

}  // namespace eng
