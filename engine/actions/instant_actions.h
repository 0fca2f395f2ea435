#pragma once

#include <functional>

#include "engine/core/vec2.h"
#include "engine/scene/action.h"

namespace eng {

// Calls a function once. The function may stop every action of the node,
// run new ones, remove the node or replace the scene.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    bool init(const std::function<void()>& function);

    CallFunc* clone() const override;
    // Calls the same function: a call has no opposite.
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    std::function<void()> _function;
};

// Calls a function once with the node it runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    bool init(const std::function<void(Node*)>& function);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> _function;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    Show* clone() const override;
    // Hides.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    Hide* clone() const override;
    // Shows.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }

    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;
};

// Removes the node from its parent with clean-up, which stops all of its
// actions, this one and the sequence holding it included.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }

    RemoveSelf* clone() const override;
    void update(float t) override;
};

// Sets the node's position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);

    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 _position;
};

}  // namespace eng
