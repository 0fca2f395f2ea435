#pragma once

#include <vector>

#include "game/world/grid_path_finder.h"

// Jump point search over the same grid: from each node it jumps straight or
// diagonally to the next cell where the route may turn, so the path holds
// only those jump points, goal first. Step costs are straight-line
// distances.
class JumpPointSearch : public GridPathFinder {
public:
    struct Cell {
        int x;
        int y;
    };

    float getPathCost(const MNode* a, const MNode* b) const { return getHeuristicCost(a, b); }
    // Fills the successor list with the jump points reachable from `node`.
    void identifySuccessors(MNode* node, const MNode* start, const MNode* goal);
    // Fills the neighbour list with the cells worth jumping toward from
    // `node`, pruned by the direction it was reached from.
    void nodeNeighbours(const MNode* node);
    // The next jump point from (x, y) going (dx, dy), or null.
    MNode* jump(int x, int y, int dx, int dy, const MNode* start, const MNode* goal);

protected:
    void expand(MNode* node, const MNode* start, const MNode* goal) override;

private:
    // The jump itself, without making search nodes on the way.
    bool jumpTo(int x, int y, int dx, int dy, const MNode* goal, Cell* found) const;
    bool isForcedStraight(int x, int y, int dx, int dy) const;

    std::vector<Cell> _neighbours;
    std::vector<MNode*> _successors;
};
