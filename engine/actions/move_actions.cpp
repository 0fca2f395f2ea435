/*
 * Slides a node between two positions, setting an absolute point on the line at each update, so a
 * position set elsewhere in the meantime is overwritten. The relative form differs only in
 * deriving its end from the start position.
 */
#include "engine/actions/move_actions.h"

#include "engine/actions/interpolate.h"
#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _endPosition = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(getDuration(), _endPosition); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void MoveTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setPosition(detail::lerp(_startPosition, _endPosition, t));
    }
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    // The end position stays unset here, as it depends on where the node is at start.
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(getDuration(), _delta); }

MoveBy* MoveBy::reverse() const { return MoveBy::create(getDuration(), -_delta); }

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Must follow the base call, which reads _startPosition. Restarting measures the delta from
    // the new position, so repeated moves add up.
    _endPosition = _startPosition + _delta;
}

}  // namespace eng
