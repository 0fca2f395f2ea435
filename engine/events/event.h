#pragma once

namespace eng {

// What the dispatcher routes. Events live on the stack of whoever dispatches
// them and are valid only during the dispatch.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    virtual ~Event() = default;
    Type getType() const { return _type; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    Type _type;
};

}  // namespace eng
