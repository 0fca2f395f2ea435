#pragma once

#include "engine/core/create.h"
#include "game/ui/farm/game_object_long_press_menu.h"

class Decoration;

// The menu over a long-pressed decoration: turn it ("rotate_box"), or put
// it back into the store ("put_back_box"), from which the build shop places
// it again for free. Added to the running scene as "LongPressMenu" by the
// decoration, which keeps it and moves it along while it is carried.
class DecorationLongPressMenu : public GameObjectLongPressMenu {
public:
    static constexpr const char kClassName[] = "DecorationLongPressMenu";
    static constexpr const char kPutBackBoxName[] = "put_back_box";
    static constexpr const char kPutBackPicture[] = "UI/ui_images/button_takeout.png";

    // Null for a null owner.
    static DecorationLongPressMenu* create(Decoration* owner);
    bool init(Decoration* owner);

    Decoration* getDecoration() const { return _decoration; }

    // The put-back: the record goes to the store with tile (0, 0), the
    // model counts one less, the owner leaves the moving mode and the map
    // (onDestory); true when it was put back.
    bool retrieveDecoration();
    // What the put-back button does on release: retrieveDecoration, then
    // the menu closes.
    void retrieveBtnOnTouch();

    void addTouchEvents() override;
    void onExit() override;

protected:
    DecorationLongPressMenu() : GameObjectLongPressMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    int buttonCount() const override { return 2; }
    void addMoreButtons(const eng::Node* layout) override;

private:
    Decoration* _decoration = nullptr;  // not owned: the decoration closes it before it goes
    eng::ui::Widget* _putBackBox = nullptr;
};
