/*
 * Runs a best-first search over diamond cells and leaves it to the subclass how a closed node is
 * expanded. findPathInStaggeredMap turns tiles into cells, calls findPathInDiamondMap and turns
 * the resulting points back into tiles. In between, beginSearch resets the state, each popped node
 * goes to expand, offer puts nodes on the open list, and constructPath reads the parent links.
 * Records, open list and _cells are members, so a finder can run one search at a time, and a node
 * pointer must not be kept into the next search.
 */
#include "game/world/grid_path_finder.h"

#include <cmath>

#include "engine/core/log.h"

GridPathFinder::GridPathFinder() : _heap(100, false), _pool(100) {}

void GridPathFinder::findPathInStaggeredMap(int startX, int startY, int goalX, int goalY,
                                            MapManager* manager, Path& path) {
    path.clear();
    const StaggeredMap* tiles = manager ? manager->getStaggeredMap() : nullptr;
    if (!tiles || !tiles->getCell(startX, startY) || !tiles->getCell(goalX, goalY)) {
        // A diamond point off the grid mirrors no tile to report.
        eng::log("findPathInStaggeredMap: (%d, %d) to (%d, %d) leaves the map", startX, startY,
                 goalX, goalY);
        return;
    }
    findPathInDiamondMap(manager->getDiamondMapC(startX, startY),
                         manager->getDiamondMapR(startX, startY),
                         manager->getDiamondMapC(goalX, goalY),
                         manager->getDiamondMapR(goalX, goalY), manager, path);
    // Every point is the start, the goal or a cell searched through, all of
    // which mirror a tile.
    const DiamondMap* cells = manager->getDiamondMap();
    for (eng::Vec2& point : path) {
        // The points hold whole cell coordinates stored as floats, so the casts get the same cell
        // back.
        const DiamondCell* cell =
            cells->getCell(static_cast<int>(point.x), static_cast<int>(point.y));
        const StaggeredCell* tile = cell ? cell->getStaggeredCell() : nullptr;
        if (tile)
            point = eng::Vec2(static_cast<float>(tile->getX()), static_cast<float>(tile->getY()));
    }
}

bool GridPathFinder::beginSearch(MapManager* manager, Path& path) {
    // The nodes go back to the pool before the records are cleared; the other way round the pool
    // would not get them back, and each search would have to make new ones.
    for (const auto& record : _records) _pool.free(record.second);
    _records.clear();
    _heap.clear();
    path.clear();
    _cells = manager ? manager->getDiamondMap() : nullptr;
    if (!_cells) eng::log("findPathInDiamondMap: no grid");
    return _cells != nullptr;
}

void GridPathFinder::findPathInDiamondMap(int startC, int startR, int goalC, int goalR,
                                          MapManager* manager, Path& path) {
    if (!beginSearch(manager, path)) return;
    MNode* start = getRecordNode(startC, startR);
    MNode* goal = getRecordNode(goalC, goalR);
    // Equal coordinates give the same record, so comparing pointers is enough. The path was
    // already emptied by beginSearch.
    if (start == goal) return;
    start->g = 0.0f;
    start->f = getHeuristicCost(start, goal);
    _heap.add(start, start->f);
    while (_heap.getSize() > 0) {
        MNode* node = static_cast<MNode*>(_heap.pop());
        node->state = MNode::CLOSED;
        // Stopping when the goal is popped, not when it is first offered, lets a cheaper route
        // found in the meantime replace the first one.
        if (node == goal) break;
        expand(node, start, goal);
    }
    // Serves both outcomes: if the open list ran dry, the goal was never offered and has no
    // parent, so the walk ends after one point.
    constructPath(start, goal, path);
}

void GridPathFinder::offer(MNode* next, MNode* from, float g, const MNode* goal, bool reorder) {
    const float f = g + getHeuristicCost(next, goal);
    const bool unvisited = next->state == MNode::UNVISITED;
    // The estimate from `next` to the goal is the same by either route, so a lower f means a lower
    // g: with 5 to go, a route costing 3 (f = 8) replaces one costing 4 (f = 9).
    if (unvisited || next->f > f) {
        next->f = f;
        next->g = g;
        next->parent = from;
    }
    if (unvisited) {
        next->state = MNode::OPEN;
        _heap.add(next, next->f);
    } else if (reorder) {
        _heap.setValue(next, next->f);
    }
}

MNode* GridPathFinder::getRecordNode(int x, int y) {
    // Cell (2, 7) gets 24690 + 7 = 24697. Keys stay distinct as long as y spans fewer than 12345
    // values.
    const int key = y + x * 12345;
    auto found = _records.find(key);
    if (found != _records.end()) return found->second;
    MNode* node = _pool.obtain();
    // A recycled node still carries the fields of an earlier search, and the pool does not clear
    // them.
    node->reset();
    node->x = x;
    node->y = y;
    _records.emplace(key, node);
    return node;
}

float GridPathFinder::getHeuristicCost(const MNode* a, const MNode* b) const {
    const float dx = static_cast<float>(a->x - b->x);
    const float dy = static_cast<float>(a->y - b->y);
    return std::sqrt(dx * dx + dy * dy);
}

void GridPathFinder::constructPath(const MNode* start, const MNode* goal, Path& path) const {
    for (const MNode* node = goal; node; node = node->parent) {
        path.emplace_back(static_cast<float>(node->x), static_cast<float>(node->y));
        // Tested after the append, so that the start is part of the path.
        if (node == start) break;
    }
}
