#pragma once

#include "engine/core/create.h"
#include "engine/core/ref.h"
#include "engine/core/vec2.h"

namespace eng {

// One finger from the moment it goes down until it is lifted or cancelled.
// The same object is handed to every callback of that finger, so listeners
// may keep it and compare identities. Locations are in design points.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    bool init(int id, const Vec2& location);

    int getID() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    // From the previous location to the current one.
    Vec2 getDelta() const { return _location - _previousLocation; }

    void moveTo(const Vec2& location);

protected:
    Touch() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace eng
