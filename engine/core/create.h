#pragma once

#include <new>
#include <utility>

namespace eng {

// Two-phase creation: allocate without throwing, construct, init(), and hand
// the creator's reference to the autorelease pool. A failed init() deletes
// the object and yields null.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace eng
