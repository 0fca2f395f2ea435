#include "game/world/basic_a_star.h"

void BasicAStar::findPathInDiamondMap(int startC, int startR, int goalC, int goalR,
                                      MapManager* manager, Path& path) {
    if (!beginSearch(manager, path)) return;
    MNode* start = getRecordNode(startC, startR);
    MNode* goal = getRecordNode(goalC, goalR);
    if (start == goal) return;
    start->g = 0.0f;
    start->f = getHeuristicCost(start, goal);
    _heap.add(start, start->f);
    while (_heap.getSize() > 0) {
        MNode* node = static_cast<MNode*>(_heap.pop());
        node->state = MNode::CLOSED;
        if (node == goal) break;
        for (const auto& step : kDirections) {
            const int x = node->x + step[0];
            const int y = node->y + step[1];
            if (!isFree(x, y)) continue;
            MNode* next = getRecordNode(x, y);
            if (next->state == MNode::CLOSED) continue;
            const bool unvisited = next->state == MNode::UNVISITED;
            const float f = node->g + 1.0f + getHeuristicCost(next, goal);
            if (unvisited || next->f > f) {
                next->f = f;
                next->g = node->g + 1.0f;
                next->parent = node;
            }
            // An open node whose cost fell keeps its place in the open list.
            if (unvisited) {
                next->state = MNode::OPEN;
                _heap.add(next, next->f);
            }
        }
    }
    constructPath(start, goal, path);
}
