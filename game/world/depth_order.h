#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref_vector.h"

class GameObject;

// Keeps a farm's objects in drawing order frame after frame. The depth sort
// is skipped while nothing it reads has changed since a sort that left the
// list as it found it: no box (Virtual3DBounding's change count), the same
// objects in the same order, each still at the local z the sort gave it.
// The comparison need not be transitive, so a sort that moved anything is
// run again the next frame, as every frame sorted before.
class DepthOrder {
public:
    // Sorts the list when needed (Virtual3DBounding::sortByBounding); true
    // when an object's local z or the number of objects changed since the
    // last call, so that what follows from the order is redone too.
    bool update(eng::RefVector<GameObject*>& list);

private:
    bool isAsSettled(const eng::RefVector<GameObject*>& list) const;

    std::vector<GameObject*> _sorted;  // the list as the last sort left it
    std::vector<int> _zBefore;         // scratch: the local z-orders before a sort
    unsigned long _boxChanges = 0;
    size_t _count = 0;
    bool _settled = false;
};
