/*
 * Fades a node's colour to a fixed end colour, one channel at a time. The start colour is read
 * when the action starts, so startWithTarget has to run before update.
 */
#include "engine/actions/tint_actions.h"

#include "engine/actions/interpolate.h"
#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng {

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    _endColor = color;
    return initWithDuration(duration);
}

// Only the duration and end colour are carried over; the copy reads its own start colour when it
// starts.
TintTo* TintTo::clone() const { return TintTo::create(getDuration(), _endColor); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startColor = target->getColor();
}

void TintTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setColor(Color3B(detail::lerpChannel(_startColor.r, _endColor.r, t),
                                 detail::lerpChannel(_startColor.g, _endColor.g, t),
                                 detail::lerpChannel(_startColor.b, _endColor.b, t)));
    }
}

}  // namespace eng
