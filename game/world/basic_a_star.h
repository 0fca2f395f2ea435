#pragma once

#include "game/world/grid_path_finder.h"

// A* over the eight neighbours of each diamond cell. Every step costs 1,
// straight or diagonal, so a diagonal route and an L-shaped one of as many
// steps cost the same; the estimate to the goal is the straight-line
// distance.
class BasicAStar : public GridPathFinder {
protected:
    void expand(MNode* node, const MNode* start, const MNode* goal) override;
};
