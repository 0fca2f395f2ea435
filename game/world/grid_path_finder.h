#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/vec2.h"
#include "game/world/binary_heap.h"
#include "game/world/map_manager.h"
#include "game/world/node_pool.h"

// What the two path finders share: the search state over the diamond view
// of a grid, node recycling, the open list and reading the route back.
// Every step, straight or diagonal, goes to one of a cell's eight neighbours;
// cells outside the diamond map count as blocked.
class GridPathFinder {
public:
    using Path = std::vector<eng::Vec2>;

    virtual ~GridPathFinder() = default;
    GridPathFinder(const GridPathFinder&) = delete;
    GridPathFinder& operator=(const GridPathFinder&) = delete;

    // A route between two staggered tiles, as staggered tiles from the goal
    // back to the start. Empty when start and goal are the same; the goal
    // alone when no route exists. A tile off the grid, or no grid, leaves
    // the path empty with a log line.
    void findPathInStaggeredMap(int startX, int startY, int goalX, int goalY, MapManager* manager,
                                Path& path);
    // The same between diamond cells, as (column, row) points: the open
    // cell of lowest estimate is expanded (each finder its own way) until
    // the goal comes out.
    void findPathInDiamondMap(int startC, int startR, int goalC, int goalR, MapManager* manager,
                              Path& path);

    // The search node of a cell, made unvisited on first use in a search.
    MNode* getRecordNode(int x, int y);
    float getHeuristicCost(const MNode* a, const MNode* b) const;
    // Follows the parents from the goal, appending each node's (x, y).
    void constructPath(const MNode* start, const MNode* goal, Path& path) const;
    static int min(int a, int b) { return a < b ? a : b; }
    static int max(int a, int b) { return a > b ? a : b; }

    // The eight neighbour steps, in the order the searches try them.
    static constexpr int kDirections[8][2] = {{0, 1},  {1, 1},   {1, 0},  {1, -1},
                                              {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

protected:
    GridPathFinder();

    // Starts a search on `manager`'s grid: recycles the last search's nodes
    // and empties the open list and the path. False without a grid.
    bool beginSearch(MapManager* manager, Path& path);
    // Offers the cells reachable from `node` (just closed) to the open list.
    virtual void expand(MNode* node, const MNode* start, const MNode* goal) = 0;
    // Takes the route through `from` when `next` is new or the route is
    // cheaper, and opens a new node. An open node keeps its place in the open
    // list unless `reorder`.
    void offer(MNode* next, MNode* from, float g, const MNode* goal, bool reorder);
    // In the diamond map and not blocked.
    bool isFree(int x, int y) const { return !_cells->isBlocked(x, y); }

    const DiamondMap* _cells = nullptr;
    BinaryHeap _heap;

private:
    NodePool _pool;
    std::unordered_map<int, MNode*> _records;  // key y + x * 12345
};
