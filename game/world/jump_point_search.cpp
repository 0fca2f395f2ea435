#include "game/world/jump_point_search.h"

namespace {

int sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

void JumpPointSearch::expand(MNode* node, const MNode* start, const MNode* goal) {
    identifySuccessors(node, start, goal);
    for (MNode* next : _successors) {
        if (next->state == MNode::CLOSED || !isFree(next->x, next->y)) continue;
        offer(next, node, node->g + getPathCost(node, next), goal, true);
    }
}

void JumpPointSearch::identifySuccessors(MNode* node, const MNode* start, const MNode* goal) {
    _successors.clear();
    nodeNeighbours(node);
    for (const Cell& cell : _neighbours) {
        const int dx = max(-1, min(1, cell.x - node->x));
        const int dy = max(-1, min(1, cell.y - node->y));
        if (MNode* point = jump(node->x, node->y, dx, dy, start, goal))
            _successors.push_back(point);
    }
}

void JumpPointSearch::nodeNeighbours(const MNode* node) {
    _neighbours.clear();
    const int x = node->x;
    const int y = node->y;
    auto add = [this](int cx, int cy) { _neighbours.push_back(Cell{cx, cy}); };
    if (!node->parent) {
        for (const auto& step : kDirections) {
            if (isFree(x + step[0], y + step[1])) add(x + step[0], y + step[1]);
        }
        return;
    }
    // A step needs only the cell it lands on to be free, diagonal ones
    // included, so each neighbour kept here is added whatever its
    // neighbours are; the jump that follows tests the cell itself. A
    // neighbour that opens up beside a blocked cell is kept even when the
    // way straight on is blocked: it may be the only way on.
    const int dx = sign(x - node->parent->x);
    const int dy = sign(y - node->parent->y);
    if (dx != 0 && dy != 0) {
        add(x, y + dy);
        add(x + dx, y);
        add(x + dx, y + dy);
        if (!isFree(x - dx, y)) add(x - dx, y + dy);
        if (!isFree(x, y - dy)) add(x + dx, y - dy);
    } else if (dy == 0) {
        add(x + dx, y);
        if (!isFree(x, y + 1)) add(x + dx, y + 1);
        if (!isFree(x, y - 1)) add(x + dx, y - 1);
    } else {
        add(x, y + dy);
        if (!isFree(x + 1, y)) add(x + 1, y + dy);
        if (!isFree(x - 1, y)) add(x - 1, y + dy);
    }
}

MNode* JumpPointSearch::jump(int x, int y, int dx, int dy, const MNode* /*start*/,
                             const MNode* goal) {
    Cell found{};
    return jumpTo(x, y, dx, dy, goal, &found) ? getRecordNode(found.x, found.y) : nullptr;
}

// A straight run stops where a blocked cell beside it opens up just ahead:
// a shorter route could turn there.
bool JumpPointSearch::isForcedStraight(int x, int y, int dx, int dy) const {
    if (dy == 0) {
        return (isFree(x + dx, y + 1) && !isFree(x, y + 1)) ||
               (isFree(x + dx, y - 1) && !isFree(x, y - 1));
    }
    return (isFree(x + 1, y + dy) && !isFree(x + 1, y)) ||
           (isFree(x - 1, y + dy) && !isFree(x - 1, y));
}

bool JumpPointSearch::jumpTo(int x, int y, int dx, int dy, const MNode* goal, Cell* found) const {
    if (dx == 0 && dy == 0) return false;
    Cell unused{};
    for (x += dx, y += dy; isFree(x, y); x += dx, y += dy) {
        bool point = x == goal->x && y == goal->y;
        if (!point && (dx == 0 || dy == 0)) {
            point = isForcedStraight(x, y, dx, dy);
        } else if (!point) {
            point = (isFree(x - dx, y + dy) && !isFree(x - dx, y)) ||
                    (isFree(x + dx, y - dy) && !isFree(x, y - dy)) ||
                    jumpTo(x, y, dx, 0, goal, &unused) || jumpTo(x, y, 0, dy, goal, &unused);
        }
        if (point) {
            *found = Cell{x, y};
            return true;
        }
    }
    return false;
}
