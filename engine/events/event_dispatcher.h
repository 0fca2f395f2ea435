#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/events/event_keyboard.h"
#include "engine/events/event_listener_group.h"
#include "engine/events/touch_tracker.h"

namespace eng {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

// Routes touches, keys and custom events to listeners, on the main thread.
//
// Touches: a began is offered to each listener in service order (see
// EventListenerGroup) until a claimer that swallows; moved, ended and
// cancelled go only to that finger's claimers, in the order they claimed it.
// Keys and custom events reach every listener of their kind.
//
// Changes during a dispatch: a listener registered during one takes part from
// the next event; one removed gets nothing more; each listener and its node are
// retained while called, so a callback may remove either, or the whole scene.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Served front to back by the node's place in the running scene, while
    // the node is running and not paused; never filtered by visibility.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Served by priority around the scene-graph band. The owner, when given,
    // takes the listener with it when it is destroyed or when its listeners
    // are removed; it does not pause it.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority,
                                           Node* owner = nullptr);
    // Registers at fixed priority 1 and returns the listener (null on failure).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    // Removes every listener registered for the node (scene-graph or fixed
    // priority); with recursive, also its descendants'.
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    // Also forgets which listener claimed which finger.
    void removeAllEventListeners();
    // Fixed-priority listeners only; anything else is left as it is.
    void setPriority(EventListener* listener, int fixedPriority);

    // While disabled nothing is delivered, and fingers that end are dropped
    // together with their claims.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchEvent(Event* event);
    // userData lives only during the dispatch.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Platform input, dispatched at once. `pointer` is the platform's key for
    // a finger; locations are in design points. Events for a pointer that is
    // not down are ignored.
    void touchBegan(int pointer, const Vec2& location);
    void touchMoved(int pointer, const Vec2& location);
    void touchEnded(int pointer, const Vec2& location);
    void touchCancelled(int pointer, const Vec2& location);
    void keyPressed(EventKeyboard::KeyCode code);
    void keyReleased(EventKeyboard::KeyCode code);

private:
    class DispatchScope;

    bool addListener(EventListener* listener, Node* node, bool sceneGraph, int priority);
    void unregister(EventListener* listener);
    void removeListeners(std::vector<EventListener*> listeners);
    EventListenerGroup* groupOf(const EventListener* listener);
    const std::vector<EventListener*>& serviceOrder(EventListenerGroup& group,
                                                    bool refreshSceneGraph);
    bool canServe(const EventListener* listener, unsigned long firstLateSerial) const;

    void dispatchTouchEvent(EventTouch* event);
    void offerBegan(Touch* touch, EventTouch* event, const std::vector<EventListener*>& order,
                    unsigned long firstLateSerial);
    void serveClaimers(Touch* touch, EventTouch* event);
    void claim(Touch* touch, EventListener* listener);
    void forgetClaims(Touch* touch);
    void forgetAllClaims();
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
    void finishTouch(int pointer, const Vec2& location, bool cancelled);

    EventListenerGroup _touchListeners;
    EventListenerGroup _keyboardListeners;
    std::unordered_map<std::string, EventListenerGroup> _customListeners;
    std::unordered_map<Node*, std::vector<EventListener*>> _nodeListeners;
    // Claimers of each finger in claiming order; the touch is retained while
    // it has an entry, so a freed touch's address can never match a claim.
    std::unordered_map<Touch*, std::vector<EventListener*>> _claims;
    // Listeners removed during a dispatch are released once it is over, so
    // the dispatch's copies of the order never point at freed listeners.
    std::vector<EventListener*> _releaseAfterDispatch;
    TouchTracker _touches;
    unsigned long _nextSerial = 1;
    int _dispatchDepth = 0;
    bool _enabled = true;
};

}  // namespace eng
