/*
 * Counts references with a plain integer, so sharing an object across threads needs outside
 * locking.
 */
#include "engine/core/ref.h"

#include <cassert>

#include "engine/core/autorelease_pool.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() { ++_referenceCount; }

void Ref::release() {
    assert(_referenceCount > 0 && "release of an object already freed");
    if (--_referenceCount == 0) {
        // Nothing may touch the members after this.
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace eng
