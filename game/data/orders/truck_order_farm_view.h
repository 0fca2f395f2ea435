#pragma once

#include "game/data/seams/seam.h"

namespace eng {
class Node;
}

// The delivery truck and the order board on the player's farm, as
// TruckOrderManager drives them. Both are farm objects, two floors up; app/
// fills this at start-up. Unfilled, the farm has no truck and no board:
// orders are still filled and collected, with nothing moving on the map.
struct TruckOrderFarmView {
    // The map's "truck" node, where goods drop and rewards fly from; null
    // without one.
    SeamCall<eng::Node*()> truckNode{"TruckOrderFarmView::truckNode"};
    // Whether the truck is on the road (the tutorial's arrival included).
    SeamCall<bool()> isTruckMoving{"TruckOrderFarmView::isTruckMoving"};
    // Sends the truck off with a delivered order.
    SeamCall<void()> tryCallTruckSendGood{"TruckOrderFarmView::tryCallTruckSendGood"};
    // The board's view of one slot; nothing without a board.
    SeamCall<void(int slot, bool occupied, bool ready)> setTaskView{
        "TruckOrderFarmView::setTaskView"};
};

inline TruckOrderFarmView& truckOrderFarmView() {
    static TruckOrderFarmView view;
    return view;
}
