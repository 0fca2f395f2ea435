#include "game/world/virtual_3d_bounding.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/world/bounded_merge_sort.h"
#include "game/world/game_object.h"

namespace {

// Screen steps of one ground unit along the two diagonals (about 2/sqrt(5)
// and 1/sqrt(5)).
constexpr float kStepAcross = 0.894f;
constexpr float kStepDown = 0.447f;

Virtual2DLine lineThrough(const eng::Vec2& p, float slope) {
    Virtual2DLine line;
    line.slope = slope;
    line.intercept = p.y - slope * p.x;
    return line;
}

// Whole-pixel gap between two ground coordinates.
int wholeGap(float from, float to) { return std::abs(static_cast<int>(to - from)); }

}  // namespace

eng::Vec2 Virtual3DBounding::pOrigin;
float Virtual3DBounding::gridEdgeLength = 0.0f;
Virtual2DLine Virtual3DBounding::leftSideLine;
Virtual2DLine Virtual3DBounding::rightSideLine;
unsigned long Virtual3DBounding::changeCount = 0;

void Virtual2DLine::findIntersectPoint(eng::Vec2& out, const Virtual2DLine& g,
                                       const Virtual2DLine& h) {
    out.x = (h.intercept - g.intercept) / (g.slope - h.slope);
    out.y = out.x * h.slope + h.intercept;
}

void Virtual3DBounding::initBoundingSystem(float ox, float oy, float edge) {
    pOrigin = eng::Vec2(ox, oy);
    gridEdgeLength = edge;
    rightSideLine = lineThrough(pOrigin, -0.5f);
    leftSideLine = lineThrough(pOrigin, 0.5f);
    noteChange();
}

void Virtual3DBounding::setPro2D(float x, float y) {
    const eng::Vec2 p(x, y);
    // The point's own lines along the two ground axes, local so that no
    // state is shared between boxes.
    const Virtual2DLine yLine = lineThrough(p, 0.5f);
    const Virtual2DLine xLine = lineThrough(p, -0.5f);
    eng::Vec2 onRight;
    Virtual2DLine::findIntersectPoint(onRight, yLine, rightSideLine);
    eng::Vec2 onLeft;
    Virtual2DLine::findIntersectPoint(onLeft, xLine, leftSideLine);
    _position.x = p.distance(onLeft) - _margin;
    _position.y = p.distance(onRight) - _margin;
    updateBounding();
}

void Virtual3DBounding::set3DHeight(float height) {
    _position.z = height;
    updateBounding();
}

void Virtual3DBounding::updateCorners() {
    const eng::Vec3 max(_position.x, _position.y, _position.z + _size.z);
    const eng::Vec3 min(_position.x - _size.x + _margin, _position.y - _size.y + _margin,
                        _position.z);
    // An object put again where it stands (every frame, for some) changes
    // no comparison: the drawing order need not be worked out again.
    if (max == _max && min == _min) return;
    _max = max;
    _min = min;
    noteChange();
}

void Virtual3DBounding::getPro2D(eng::Vec2& out) const {
    out.x = pOrigin.x + kStepAcross * (_position.x - _position.y);
    out.y = pOrigin.y - kStepDown * (_position.x + _position.y) + _position.z;
}

void Virtual3DBounding::getPro2D(eng::Vec2& out, int corner) const {
    const eng::Vec3& p = _position;
    const eng::Vec3& s = _size;
    const float m = _margin;
    eng::Vec3 c;
    switch (corner) {
        case 0:
            c = eng::Vec3(p.x - s.x + m, p.y, p.z + s.z);
            break;
        case 1:
            c = eng::Vec3(p.x - s.x + m, p.y, p.z);
            break;
        case 2:
            c = eng::Vec3(_max.x, _max.y, 0.0f);
            break;
        case 3:
            c = _max;
            break;
        case 4:
            c = eng::Vec3(_min.x, _min.y, _min.z + s.z);
            break;
        case 5:
            c = _min;
            break;
        case 6:
            c = eng::Vec3(p.x, p.y - s.y + m, p.z);
            break;
        case 7:
            c = eng::Vec3(p.x, p.y - s.y + m, p.z + s.z);
            break;
        default:
            return;
    }
    out.x = pOrigin.x + kStepAcross * (c.x - c.y);
    out.y = pOrigin.y - kStepDown * (c.x + c.y) + c.z;
}

bool Virtual3DBounding::isPointInsideB(const eng::Vec3& p, const Virtual3DBounding& b) {
    return b._min.x <= p.x && p.x <= b._max.x && b._min.y <= p.y && p.y <= b._max.y;
}

bool Virtual3DBounding::isAInsideB(const Virtual3DBounding& a, const Virtual3DBounding& b) {
    return isPointInsideB(a._min, b) || isPointInsideB(a._max, b) ||
           isPointInsideB(eng::Vec3(a._max.x, a._min.y, 0.0f), b) ||
           isPointInsideB(eng::Vec3(a._min.x, a._max.y, 0.0f), b);
}

bool Virtual3DBounding::isOverlap(const Virtual3DBounding& a, const Virtual3DBounding& b) {
    return isAInsideB(a, b) || isAInsideB(b, a);
}

bool Virtual3DBounding::sortFunc(const Virtual3DBounding& a, const Virtual3DBounding& b) {
    if ((a._careOverlap || b._careOverlap) && isOverlap(a, b))
        return a._max.x + a._max.y > b._max.x + b._max.y;
    if (a._min.z < b._min.z) return false;
    if (a._min.z > b._min.z) return true;
    if (a._max.x < b._min.x) {
        // a wholly on the low-x side: in front only by the y axis, when b lies
        // wholly on a's low-y side by at least as many whole pixels.
        if (b._max.y < a._min.y)
            return wholeGap(a._min.y, b._max.y) >= wholeGap(b._min.x, a._max.x);
        return false;
    }
    if (b._max.x < a._min.x) {
        // a wholly on the high-x side: in front unless it lies on b's low-y
        // side by at least as many whole pixels.
        if (a._max.y < b._min.y) return wholeGap(a._min.x, b._max.x) > wholeGap(b._min.y, a._max.y);
        return true;
    }
    if (a._max.y < b._min.y) return false;
    return b._max.y < a._min.y;
}

bool Virtual3DBounding::sortFunc(const GameObject* a, const GameObject* b) {
    const Virtual3DBounding* boxA = a->getVirtual3DBounding();
    const Virtual3DBounding* boxB = b->getVirtual3DBounding();
    return boxA && boxB && sortFunc(*boxA, *boxB);
}

void Virtual3DBounding::sortByBounding(eng::RefVector<GameObject*>& list) {
    // Main thread only, sorted every frame: one scratch buffer for all calls.
    static std::vector<GameObject*> scratch;
    boundedMergeSort(list.begin(), list.end(), scratch,
                     [](const GameObject* a, const GameObject* b) { return sortFunc(a, b); });
    int z = static_cast<int>(list.size()) + 1;
    for (GameObject* object : list) object->setLocalZOrder(z--);
}

void BuildingBounding::setBoundingSizeWidthGridSize(float gridWidth, float gridHeight,
                                                    float height) {
    _size = eng::Vec3(gridWidth * getGridEdgeLength(), gridHeight * getGridEdgeLength(), height);
}

void FreeRunObjectBounding::setBoundingSizeWidthPixel(float width, float depth, float height) {
    _size = eng::Vec3(width, depth, height);
}

void FreeRunObjectBounding::setPro2D(float x, float y) {
    Virtual3DBounding::setPro2D(x + _originOffset.x, y + _originOffset.y);
}
