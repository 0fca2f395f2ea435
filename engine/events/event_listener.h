#pragma once

#include "engine/core/ref.h"

namespace eng {

class Node;

// Base of every listener. The dispatcher retains a listener while it is
// registered and keeps the registration details here.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // A disabled listener stays registered, keeps its place and receives
    // nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    // The priority it is served by, when registered with a fixed one.
    int getFixedPriority() const { return _fixedPriority; }
    // Whether it has the callbacks that make registering it meaningful.
    virtual bool checkAvailable() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    friend class EventListenerGroup;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _sceneGraph = false;
    int _fixedPriority = 0;
    // The scene-graph node, or the node that owns a fixed-priority listener.
    // Not retained: the node's destruction unregisters the listener.
    Node* _node = nullptr;
    // Grows with each registration: tells listeners registered during a
    // dispatch apart, and orders equal priorities by registration at first.
    unsigned long _serial = 0;
};

}  // namespace eng
