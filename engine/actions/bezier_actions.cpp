#include "engine/actions/bezier_actions.h"

#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng {

namespace {

// At t = 1 every term but the last is multiplied by zero, so the curve ends
// exactly on its end point.
float cubic(float p0, float c1, float c2, float end, float t) {
    float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * end;
}

}  // namespace

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    _config = config;
    return initWithDuration(duration);
}

BezierTo* BezierTo::clone() const { return BezierTo::create(getDuration(), _config); }

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void BezierTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const BezierConfig& c = _config;
    target->setPosition(
        cubic(_startPosition.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
        cubic(_startPosition.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
}

BezierBy* BezierBy::create(float duration, const BezierConfig& offsets) {
    return createAutoreleased<BezierBy>(duration, offsets);
}

bool BezierBy::init(float duration, const BezierConfig& offsets) {
    _offsets = offsets;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return BezierBy::create(getDuration(), _offsets); }

BezierBy* BezierBy::reverse() const {
    const BezierConfig& o = _offsets;
    BezierConfig back{o.controlPoint2 - o.endPosition, o.controlPoint1 - o.endPosition,
                      -o.endPosition};
    return BezierBy::create(getDuration(), back);
}

void BezierBy::startWithTarget(Node* target) {
    BezierTo::startWithTarget(target);
    _config = {_startPosition + _offsets.controlPoint1, _startPosition + _offsets.controlPoint2,
               _startPosition + _offsets.endPosition};
}

}  // namespace eng
