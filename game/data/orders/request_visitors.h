#pragma once

#include <string>

#include "game/data/seams/seam.h"

class RequestNPC;
namespace eng {
class Node;
}

// The visitors on the player's farm, as RequestManager moves them. The
// visitors are farm objects, two floors up; app/ fills this at start-up.
// Unfilled, no visitor shows: requests are still made, served and sent away.
struct RequestVisitors {
    enum class Arrival { AT_HOME, WALKING_IN };

    // The visitor named by the character model id on the farm's map root;
    // null when there is none (or the node there is no visitor).
    SeamCall<eng::Node*(const std::string& characterModelId)> findVisitor{
        "RequestVisitors::findVisitor"};
    // The slot's visitor, made, named by the id and added to the map root and
    // the world's objects when absent, and marked as the player's; null
    // (logged) before the farm has a map root or when another node holds the
    // name.
    SeamCall<RequestNPC*(int slot, const std::string& characterModelId)> addVisitorToWorld{
        "RequestVisitors::addVisitorToWorld"};
    // The visitor asks for the item, waiting at home or walking in.
    SeamCall<void(RequestNPC* visitor, const std::string& itemId, Arrival arrival)> askForItem{
        "RequestVisitors::askForItem"};
    // The visitor walks off the farm; nothing for a null or departed one.
    SeamCall<void(eng::Node* visitor)> walkOut{"RequestVisitors::walkOut"};
};

inline RequestVisitors& requestVisitors() {
    static RequestVisitors visitors;
    return visitors;
}
