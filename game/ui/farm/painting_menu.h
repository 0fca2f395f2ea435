#pragma once

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/ui/widget.h"
#include "game/ui/base/object_menu.h"

class GameObject;
class PaintableBuilding;

// The brush an old barn, silo or home is painted with; found in the running
// scene as "ProductionMenu". Its one item ("item_box") is the brush, with
// its drag hint; dragged over its building, the brush paints the part under
// the finger at every move. Let go once the building has launched, the
// menu closes; let go before, the brush goes back to its place. Painting
// costs nothing, so this is not a production menu.
class PaintingMenu : public ObjectMenu {
public:
    static constexpr const char kClassName[] = "PaintingMenu";
    static constexpr const char kNodeName[] = "ProductionMenu";
    static constexpr const char kBrushPicture[] = "product/repair-brush-orange.png";
    static constexpr const char kBrushId[] = "brush";

    // Null when the owner is not a building that can be painted.
    static PaintingMenu* create(GameObject* owner);
    // What a tap on an old building does: the scene's "ProductionMenu" is
    // closed and, when none is left, a painting menu for the building opens
    // at the building's position moved by the offset. Null when none opens.
    static PaintingMenu* openFor(GameObject* building, const eng::Vec2& offset);
    bool init(GameObject* owner);
    ~PaintingMenu() override;

    // The painted building, retained while the menu holds it: the brush
    // may still be dragged after the world took the building away.
    GameObject* getOwner() const { return _building; }
    void setOwner(GameObject* owner);
    PaintableBuilding* getPainter() const { return _painter; }
    // The brush's box; null until the menu has entered the scene, or
    // without its layout.
    eng::ui::Widget* getBrush() const { return _brushBox; }

    void addTouchEvents() override;
    void onExit() override;

protected:
    PaintingMenu() : ObjectMenu(kClassName, kNodeName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    void buildMenu() override;

private:
    void brushOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    GameObject* _building = nullptr;
    PaintableBuilding* _painter = nullptr;
    eng::ui::Widget* _itemPanel = nullptr;
    eng::ui::Widget* _brushBox = nullptr;
};
