#pragma once

#include "engine/core/create.h"
#include "engine/scene/node.h"

class GameObject;

// The menu over a long-pressed placed object.
//
// Only what the object relies on is here so far: it is created for its
// owner, the owner places it and adds it to the running scene as
// "LongPressMenu", and rotateOwner is what its rotate button does. The
// layout and the buttons come with the farm menus.
class GameObjectLongPressMenu : public eng::Node {
public:
    // Null for a null owner.
    static GameObjectLongPressMenu* create(GameObject* owner);
    bool init(GameObject* owner);

    GameObject* getOwner() const { return _owner; }
    // Turns the owner to the other side (undone when it would land on
    // another object).
    void rotateOwner();

protected:
    GameObjectLongPressMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    GameObject* _owner = nullptr;  // not owned: the menu closes before it goes
};
