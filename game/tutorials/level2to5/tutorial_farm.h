#pragma once

#include "engine/core/vec2.h"
#include "game/objects/visitor_npc.h"

namespace eng {
class Node;
}  // namespace eng

class Scarecrow;

// The farm objects the machine, visitor, truck and visit tutorials look at
// and move: the bakery's state, the feed mill, the visitors' tutorial walks,
// the truck's tutorial arrival, the popups a visitor leads to and the
// visited farm's guide and shop. The game's own form asks the world-object
// lists and the objects themselves; tests put a stand-in behind get() and
// set the farm's answers.
class TutorialFarm {
public:
    // What the machine tutorials derive their step from: the first bakery in
    // the player's world-object list.
    struct MachineState {
        bool present = false;
        bool launched = false;
        // At least one job in its production queue.
        bool hasJob = false;
    };

    static TutorialFarm& get();
    virtual ~TutorialFarm() = default;

    // ---- the machines ----
    virtual MachineState bakery();
    // The first bakery of the player's world-object list; null without one.
    virtual eng::Node* firstBakery();
    virtual bool hasFeedmill();
    // Every bakery opens its construction progress menu.
    virtual void askBakeryToCallConstructionMenu();

    // ---- the visitors ----
    // The visitor of that request slot, added to the farm when absent,
    // starts its tutorial walk-in.
    virtual void walkVisitorIn(VisitorNPC::NPC npc);
    // The first visitor of that kind in the world-object list leaves by its
    // tutorial walk-out.
    virtual void walkVisitorOut(VisitorNPC::NPC npc);
    // The first visitor of that kind in the world-object list; null.
    virtual eng::Node* findVisitor(VisitorNPC::NPC npc);
    virtual void openFarmNamePopup();
    // The request menu of that visitor, as a tap on the visitor opens it.
    virtual void openVisitorRequest(VisitorNPC::NPC npc);

    // ---- the truck ----
    // The truck on the map root starts its tutorial arrival.
    virtual void callTruckToAppear();

    // ---- the visited farm ----
    // The guide by the visited farm's roadside shop at the offset, with
    // an empty bubble, not the player's, and with moveCamera the visited
    // farm's camera glides to the shop plus cameraOffset. Null, and nothing
    // changes, without a visited shop.
    virtual Scarecrow* placeVisitedGuide(const eng::Vec2& offset, int content,
                                         const eng::Vec2& cameraOffset, bool moveCamera);
    // The visited farm's roadside shop drops the sold mark the tutorial had
    // put on it.
    virtual void removeVisitedShopSoldMark();

protected:
    TutorialFarm() = default;
    // Puts a stand-in behind get() (null restores the game's own).
    static void replaceInstance(TutorialFarm* standIn);
};
