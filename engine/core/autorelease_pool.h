#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Holds the references handed over by autorelease() and gives them back when
// drained; the director drains it once per frame, after drawing.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object added so far. Objects autoreleased while draining
    // (by destructors) wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace eng
