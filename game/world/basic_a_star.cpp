#include "game/world/basic_a_star.h"

void BasicAStar::expand(MNode* node, const MNode* /*start*/, const MNode* goal) {
    for (const auto& step : kDirections) {
        const int x = node->x + step[0];
        const int y = node->y + step[1];
        if (!isFree(x, y)) continue;
        MNode* next = getRecordNode(x, y);
        if (next->state == MNode::CLOSED) continue;
        // An open node whose cost fell keeps its place in the open list.
        offer(next, node, node->g + 1.0f, goal, false);
    }
}
