/*
 * Compares a class name exactly with a short list of menus whose touches also reach what lies
 * beneath, and gives the swallowing rule when no entry matches.
 */
#include "game/ui/base/menu_touch_rules.h"

namespace {

constexpr const char* kPassThrough[] = {
    "FarmSlotOnClickMenu",     "MachineOnClickMenu",     "RanchOnClickMenu",
    "ObstacleOnClickMenu",     "PaintingMenu",           "DecorationLongPressMenu",
    "GameObjectLongPressMenu", "ProductProgressBarMenu", "ShopMenu",
};

}  // namespace

CatchAllTouch catchAllTouchOf(const std::string& className) {
    for (const char* name : kPassThrough) {
        if (className == name) return CatchAllTouch::PassesThrough;
    }
    return CatchAllTouch::Swallows;
}
