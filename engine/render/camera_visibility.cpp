/*
 * Tests a node's visibility by transforming the corners of its content rectangle, enclosing them
 * in an axis-aligned box and intersecting that box with the director's visible rectangle.
 */
#include "engine/render/camera_visibility.h"

#include <algorithm>

#include "engine/scene/director.h"

namespace eng {

Rect worldBoundingBox(const Mat4& transform, const Size& contentSize) {
    // All four corners are needed, since a rotation can make a different one extreme on each side:
    // a 10 x 20 rectangle turned 90 degrees counterclockwise spans x -20 to 0 and y 0 to 10.
    const Vec2 corners[4] = {
        transform.transformPoint(Vec2(0.0f, 0.0f)),
        transform.transformPoint(Vec2(contentSize.width, 0.0f)),
        transform.transformPoint(Vec2(0.0f, contentSize.height)),
        transform.transformPoint(Vec2(contentSize.width, contentSize.height)),
    };
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool isVisibleToCamera(const Mat4& transform, const Size& contentSize) {
    Director* director = Director::getInstance();
    Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    return worldBoundingBox(transform, contentSize).intersectsRect(visible);
}

}  // namespace eng
