/*
 * Turns a node between two angles in degrees, from the rotation it has at start. The relative form
 * adds its delta to that angle to find the end, so its reverse needs only the negated delta.
 */
#include "engine/actions/rotate_actions.h"

#include "engine/actions/interpolate.h"
#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    _endAngle = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(getDuration(), _endAngle); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
}

void RotateTo::update(float t) {
    // The angles are blended as plain numbers, not by the shorter way round: from 350 to 10 the
    // node passes 180 at t = 0.5.
    if (Node* target = getTarget()) target->setRotation(detail::lerp(_startAngle, _endAngle, t));
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createAutoreleased<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
    _delta = deltaDegrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(getDuration(), _delta); }

RotateBy* RotateBy::reverse() const { return RotateBy::create(getDuration(), -_delta); }

void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    // Needs the start angle read by the call above; a delta of 720 makes two full turns.
    _endAngle = _startAngle + _delta;
}

}  // namespace eng
