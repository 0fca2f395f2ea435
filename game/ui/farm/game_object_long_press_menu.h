#pragma once

#include <functional>

#include "engine/core/create.h"
#include "engine/ui/widget.h"
#include "game/ui/base/object_menu.h"

class GameObject;

// The menu over a long-pressed placed object, added to the running scene as
// "LongPressMenu" by the object, which moves it along while it is carried.
// Its one button ("rotate_box") turns the object to the other side (undone
// when it would land on another object) and keeps the menu open; a touch
// anywhere else closes it and still reaches the map.
class GameObjectLongPressMenu : public ObjectMenu {
public:
    static constexpr const char kClassName[] = "GameObjectLongPressMenu";
    static constexpr const char kNodeName[] = "LongPressMenu";
    static constexpr const char kRotateBoxName[] = "rotate_box";
    static constexpr const char kRotatePicture[] = "UI/ui_images/button_next_item.png";

    // Null for a null owner.
    static GameObjectLongPressMenu* create(GameObject* owner);
    bool init(GameObject* owner);

    GameObject* getOwner() const { return _owner; }
    // What the rotate button does.
    void rotateBtnOnTouch();

    void addTouchEvents() override;
    void onExit() override;

protected:
    explicit GameObjectLongPressMenu(const char* className = kClassName)
        : ObjectMenu(className, kNodeName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    // The layout with the menu's number of buttons.
    virtual int buttonCount() const { return 1; }
    void buildMenu() override;
    // The buttons after the rotate button, from the same layout.
    virtual void addMoreButtons(const eng::Node* layout) { (void)layout; }
    // A button cloned from the layout's place: its icon shows the picture
    // with the press feedback and pops in, its badge and drag hint hidden.
    // Added to the menu; null (logged) when missing.
    eng::ui::Widget* addButton(const eng::Node* layout, int position, const char* name,
                               const char* picture, const char* missingBox,
                               const char* missingIcon);
    // Gives the button its handler; it swallows its touches so that the
    // menu stays open.
    void listen(eng::ui::Widget* button, std::function<void()> pressed);

private:
    GameObject* _owner = nullptr;  // not owned: the menu closes before it goes
    eng::ui::Widget* _itemPanel = nullptr;
    eng::ui::Widget* _rotateBox = nullptr;
};
