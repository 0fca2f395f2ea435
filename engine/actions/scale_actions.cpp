/*
 * Animates a node's scale on each axis by interpolating between a start and an end value. ScaleTo
 * fixes the end scale in init and reads the start from the node in startWithTarget, which has to
 * run before update. ScaleBy keeps its factors instead, works out the end scale when it starts,
 * and leaves the stepping to ScaleTo's update.
 */
#include "engine/actions/scale_actions.h"

#include "engine/actions/interpolate.h"
#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(getDuration(), _endX, _endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    float x = detail::lerp(_startX, _endX, t);
    float y = detail::lerp(_startY, _endY, t);
    // Through the overridable setters, so nodes that react to their scale see it.
    if (x == y) {
        target->setScale(x);
    } else {
        target->setScaleX(x);
        target->setScaleY(y);
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    _factorX = factorX;
    _factorY = factorY;
    return initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(getDuration(), _factorX, _factorY); }

ScaleBy* ScaleBy::reverse() const {
    // The reverse uses reciprocals, so factors 2 and 4 give 0.5 and 0.25, and a zero factor would
    // divide by zero.
    if (_factorX == 0.0f || _factorY == 0.0f) return nullptr;
    return ScaleBy::create(getDuration(), 1.0f / _factorX, 1.0f / _factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first: it reads the start scale that the products below need. A node at 1.5 with
    // factor 2 ends at 3.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

}  // namespace eng
