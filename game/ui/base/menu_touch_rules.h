#pragma once

#include <string>

// Whether a menu's catch-all listener swallows the touches it claims. A
// swallowing menu is modal: nothing under it reacts while it shows. A menu
// that lets touches through closes as the finger goes down and the same
// touch still reaches the farm, so a tap on another object opens that
// object's menu at once.
//
// One table for every menu class, so a new menu cannot pick the wrong rule
// by copying a neighbour.
enum class CatchAllTouch { Swallows, PassesThrough };

// The rule of the class; a class missing from the table is modal, the safe
// choice for a popup nobody listed.
CatchAllTouch catchAllTouchOf(const std::string& className);
