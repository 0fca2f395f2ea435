#pragma once

#include "engine/core/vec2.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

// A bone's current local pose and the world transform computed from it.
// World means the skeleton's space: the skeleton node's own space.
class Bone {
public:
    Bone(const BoneData& data, Bone* parent);

    // The setup pose, e.g. getData().x.
    const BoneData& getData() const { return _data; }
    Bone* getParent() const { return _parent; }

    float getX() const { return _x; }
    void setX(float x) { _x = x; }
    float getY() const { return _y; }
    void setY(float y) { _y = y; }
    float getRotation() const { return _rotation; }
    void setRotation(float degrees) { _rotation = degrees; }
    float getScaleX() const { return _scaleX; }
    void setScaleX(float scale) { _scaleX = scale; }
    float getScaleY() const { return _scaleY; }
    void setScaleY(float scale) { _scaleY = scale; }
    void setToSetupPose();

    // A root applies the skeleton's flip, so the whole pose is mirrored.
    void updateWorldTransform(bool flipX, bool flipY);
    float getWorldX() const { return _worldX; }
    float getWorldY() const { return _worldY; }
    Vec2 localToWorld(const Vec2& local) const {
        return {_a * local.x + _b * local.y + _worldX, _c * local.x + _d * local.y + _worldY};
    }

private:
    const BoneData& _data;
    Bone* _parent;
    float _x = 0.0f;
    float _y = 0.0f;
    float _rotation = 0.0f;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    // World transform: (a b; c d) and the translation.
    float _a = 1.0f;
    float _b = 0.0f;
    float _c = 0.0f;
    float _d = 1.0f;
    float _worldX = 0.0f;
    float _worldY = 0.0f;
};

}  // namespace eng
