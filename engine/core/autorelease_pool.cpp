/*
 * Keeps a list of objects that are each owed one release, and pays them all in drain.
 */
#include "engine/core/autorelease_pool.h"

#include <algorithm>

#include "engine/core/ref.h"

namespace eng {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // Swapped out first because a release may run a destructor that calls addObject, and growing
    // the list being walked would invalidate the loop's iterators.
    draining.swap(_objects);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace eng
