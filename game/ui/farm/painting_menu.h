#pragma once

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "game/ui/farm/production_menu.h"

namespace eng {
class Sprite;
}  // namespace eng

class GameObject;
class PaintableBuilding;

// The brush an old barn, silo or home is painted with; found in the running
// scene as "ProductionMenu". Dragged over its building, the brush paints the
// part under the finger; let go once the building has launched, the menu
// closes.
//
// Only the brush is here so far; the menu's own layout comes with the farm
// menus.
class PaintingMenu : public ProductionMenu {
public:
    static constexpr const char kClassName[] = "PaintingMenu";
    static constexpr const char kNodeName[] = "ProductionMenu";
    static constexpr const char kBrushPicture[] = "product/repair-brush-orange.png";

    // Null when the owner is not a building that can be painted.
    static PaintingMenu* create(GameObject* owner);
    // What a tap on an old building does: the scene's "ProductionMenu" is
    // closed and, when none is left, a painting menu for the building opens
    // at the building's position moved by the offset. Null when none opens.
    static PaintingMenu* openFor(GameObject* building, const eng::Vec2& offset);
    bool init(GameObject* owner);
    ~PaintingMenu() override;
    void onEnter() override;

    // The painted building, retained while the menu holds it: the brush
    // may still be dragged after the world took the building away.
    void setOwner(GameObject* owner);
    PaintableBuilding* getPainter() const { return _painter; }
    eng::Sprite* getBrush() const { return _brush; }

protected:
    PaintingMenu() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void addBrushTouches();
    void moveBrush(const eng::Vec2& worldPoint);
    void dropBrush();

    GameObject* _building = nullptr;
    PaintableBuilding* _painter = nullptr;
    eng::Sprite* _brush = nullptr;
};
