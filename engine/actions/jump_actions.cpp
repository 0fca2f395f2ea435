/*
 * Moves a node along a straight line and adds a parabolic lift to y for each hop. The line's start
 * is read from the node when the action starts, and the relative form works out its end at that
 * moment too.
 */
#include "engine/actions/jump_actions.h"

#include <cmath>

#include "engine/actions/interpolate.h"
#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    _endPosition = position;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

JumpTo* JumpTo::clone() const {
    return JumpTo::create(getDuration(), _endPosition, _height, _jumps);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void JumpTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // The whole part of hops counts finished hops and f is the progress through the current one.
    // With 2 jumps, t = 0.25 gives f = 0.5 and the full height, while t = 0.5 gives f = 0 and a
    // landing.
    float hops = t * static_cast<float>(_jumps);
    float f = hops - std::floor(hops);
    Vec2 position = detail::lerp(_startPosition, _endPosition, t);
    position.y += _height * 4.0f * f * (1.0f - f);
    target->setPosition(position);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    _delta = delta;
    // The end position is a placeholder until startWithTarget works it out.
    return JumpTo::init(duration, Vec2(), height, jumps);
}

JumpBy* JumpBy::clone() const { return JumpBy::create(getDuration(), _delta, _height, _jumps); }

// Only the delta is negated; the hops still rise the same way.
JumpBy* JumpBy::reverse() const { return JumpBy::create(getDuration(), -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    JumpTo::startWithTarget(target);
    _endPosition = _startPosition + _delta;
}

}  // namespace eng
