#pragma once

#include <string>

#include "engine/core/ref.h"

namespace eng {

class Node;

// Behaviour attached to a node by name. The node owns (retains) it.
class Component : public Ref {
public:
    static Component* create();
    virtual bool init() { return true; }

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }
    // Called by the node when the component is attached or detached.
    virtual void onAdd() {}
    virtual void onRemove() {}

protected:
    Component() = default;

private:
    friend class Node;
    void setOwner(Node* owner) { _owner = owner; }

    std::string _name;
    Node* _owner = nullptr;
};

}  // namespace eng
