#pragma once

#include <string>

#include "engine/core/vec2.h"

namespace eng {
class Node;
class SkeletonAnimation;
}  // namespace eng

// What a script sees of the running game: the player's farm objects by
// name, the screen points a finger would touch, and the quantities and
// conditions its checks and waits read. Everything is looked up again at
// each call, since the farm is rebuilt by a reconnect.
namespace scriptworld {

// The shown farm's object of that node name (on a visit, the visited
// farm's), or of the player's own "<account>-<name>" (so a script names
// "productionbuilding-farm.1"), or the truck ("truck"); null when the farm
// shows none.
eng::Node* findObject(const std::string& name);

// Where on the screen (design points) a finger touches the object: the
// middle of its content.
eng::Vec2 screenPointOf(eng::Node* object);
// The skin a house, barn or silo is painted on; null for anything else.
eng::SkeletonAnimation* paintedSkinOf(eng::Node* object);
// That point of the tile on the screen.
eng::Vec2 screenPointOfTile(int x, int y);
// A point of the map layer that the map reads as the tile: the middle of
// its diamond, or the point nearest to it that the map reads so.
eng::Vec2 layerPointOnTile(int x, int y);

// The intro story shows; the player's farm shows with input on (no loading
// screen of a visit or a return over it); an error popup is open.
bool storyShows();
bool farmShows();
// A visited farm shows, as farmShows, of the built-in character ("npc") or
// of another player ("friend").
bool visitShows(const std::string& whose);
bool errorPopupOpen();

// A named quantity: "coins", "diamonds", "exp", "level", "stock ITEM",
// "objects MODEL", "jobs OBJECT" (a pen's: its fed animals), "helpers
// OBJECT", "animals RANCH", "turned OBJECT" (1 or 0), "request SLOT" (1
// while the visitor of the slot has a request, else 0), "tutorial-step KEY"
// (-1 while none runs), "tutorial-done KEY" (its stored flag, 1 or 0),
// "tutorial-saved KEY/MEMBER" (the member as the progress file on disk holds
// it, true as 1; -1 when absent); false for an unknown name or object, with
// the reason in error.
bool readQuantity(const std::string& name, const std::string& arg, long long* value,
                  std::string* error);

// A condition of "wait until": "story", "farm", "ready OBJECT", "empty
// OBJECT", "launched OBJECT", "working OBJECT", "helped OBJECT", "order SLOT"
// (the truck order board holds an order there), "visitor SLOT" (that
// visitor waits at home with a request), "cleared OBJECT" (the farm shows
// it no more), "painted BUILDING" (every part painted, launched), "truck-home", "level-up"
// (the level-up popup shows), "visiting npc|friend" (visitShows), "guild",
// "help-request" (another member asks for help), "linked" (the broker link
// is up with every topic subscribed), "shown MENU/PATH" (a finger could
// touch that node: it is there and shows, and no camera glide holds the
// touches), "arrow-on OBJECT" (the tutorials'
// arrow points at it, and no camera glide holds the touches); false in known with the reason in
// error for an unknown one.
bool conditionHolds(const std::string& name, const std::string& arg, bool* known,
                    std::string* error);

}  // namespace scriptworld
