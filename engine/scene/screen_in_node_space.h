#pragma once

#include "engine/core/mat4.h"
#include "engine/core/rect.h"

namespace eng {

// The screen taken into one node's space, so that the node's visit can skip
// a child whose box lies wholly outside it without working out the child's
// world transform. Only a node whose world transform neither rotates nor
// skews culls: its children's boxes then map to world boxes exactly, so a
// child skipped here is one whose own test against the screen fails too.
// The screen is widened by a pixel on each side so that rounding between the
// two ways of computing a box never culls what the other way shows. Worked
// out on the first box asked about.
class ScreenInNodeSpace {
public:
    // screen is the frame's visible rectangle in world space; null culls
    // nothing. Both must outlive this.
    ScreenInNodeSpace(const Mat4& nodeToWorld, const Rect* screen)
        : _nodeToWorld(nodeToWorld), _screen(screen) {}

    // True when box, in the node's space, lies wholly off the screen.
    bool excludes(const Rect& box) {
        if (!_prepared) prepare();
        return _culls && (box.getMaxX() < _minX || box.getMinX() > _maxX || box.getMaxY() < _minY ||
                          box.getMinY() > _maxY);
    }

private:
    void prepare();

    const Mat4& _nodeToWorld;
    const Rect* _screen;
    bool _prepared = false;
    bool _culls = false;
    float _minX = 0, _minY = 0, _maxX = 0, _maxY = 0;
};

}  // namespace eng
