#pragma once

#include "engine/core/create.h"
#include "game/ui/farm/game_object_long_press_menu.h"

class Decoration;

// The menu over a long-pressed decoration: turn it, or put it back into the
// store. Added to the running scene as "LongPressMenu" by the decoration,
// which keeps it and moves it along while it is carried.
//
// Only what the decoration relies on is here so far: the owner and what the
// two buttons do. The layout and the buttons come with the farm menus.
class DecorationLongPressMenu : public GameObjectLongPressMenu {
public:
    // Null for a null owner.
    static DecorationLongPressMenu* create(Decoration* owner);
    bool init(Decoration* owner);

    Decoration* getDecoration() const { return _decoration; }

    // The put-back button: the record goes to the store with tile (0, 0),
    // the model counts one less, the owner leaves the moving mode and the
    // map (onDestory); true when it was put back.
    bool retrieveDecoration();
    // What the put-back button does on release: retrieveDecoration, then
    // the menu closes.
    void retrieveAndClose();

protected:
    DecorationLongPressMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    Decoration* _decoration = nullptr;  // not owned: the decoration closes it before it goes
};
