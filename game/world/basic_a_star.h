#pragma once

#include "game/world/grid_path_finder.h"

// A* over the eight neighbours of each diamond cell. Every step costs 1,
// straight or diagonal; the estimate to the goal is the straight-line
// distance.
class BasicAStar : public GridPathFinder {
public:
    void findPathInDiamondMap(int startC, int startR, int goalC, int goalR, MapManager* manager,
                              Path& path) override;
};
