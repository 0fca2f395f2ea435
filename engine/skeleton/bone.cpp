/*
 * Turns a bone's local pose into a 2x2 matrix and a translation in skeleton space. Setters and
 * setToSetupPose() touch the local values alone, so the world values stay stale until
 * updateWorldTransform() runs, parent first.
 */
#include "engine/skeleton/bone.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}

Bone::Bone(const BoneData& data, Bone* parent) : _data(data), _parent(parent) { setToSetupPose(); }

void Bone::setToSetupPose() {
    _x = _data.x;
    _y = _data.y;
    _rotation = _data.rotation;
    _scaleX = _data.scaleX;
    _scaleY = _data.scaleY;
}

void Bone::updateWorldTransform(bool flipX, bool flipY) {
    float radians = _rotation * kDegreesToRadians;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    // Local: translate(x, y) . rotate . scale.
    float la = cosine * _scaleX;
    float lb = -sine * _scaleY;
    float lc = sine * _scaleX;
    float ld = cosine * _scaleY;
    // With a parent at (5, 0) turned 90 degrees, a child at local (10, 0) lands at (5, 10). The
    // flip arguments are ignored here because the parent's matrix already carries the mirroring.
    if (_parent) {
        const Bone& p = *_parent;
        _a = p._a * la + p._b * lc;
        _b = p._a * lb + p._b * ld;
        _c = p._c * la + p._d * lc;
        _d = p._c * lb + p._d * ld;
        _worldX = p._a * _x + p._b * _y + p._worldX;
        _worldY = p._c * _x + p._d * _y + p._worldY;
        return;
    }
    float fx = flipX ? -1.0f : 1.0f;
    float fy = flipY ? -1.0f : 1.0f;
    _a = fx * la;
    _b = fx * lb;
    _c = fy * lc;
    _d = fy * ld;
    _worldX = fx * _x;
    _worldY = fy * _y;
}

}  // namespace eng
