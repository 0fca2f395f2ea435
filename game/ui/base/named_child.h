#pragma once

#include "engine/core/log.h"
#include "engine/scene/node.h"

// A menu's layout pass looks each child up by name; a missing one is logged
// with the menu's own line (ending in "is null") and the pass goes on, so
// every later use of the child must allow for null.
template <class T>
T* findNamedChild(const eng::Node* parent, const char* name, const char* missingLine) {
    T* child = parent ? parent->getChildByName<T*>(name) : nullptr;
    if (!child) eng::log("%s", missingLine);
    return child;
}
