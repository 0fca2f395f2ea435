/*
 * Fades a node from the opacity it has at start to a fixed end value. Fading in and out are the
 * same action with the end set to 255 or 0, and each reverses into the other.
 */
#include "engine/actions/fade_actions.h"

#include "engine/actions/interpolate.h"
#include "engine/core/create.h"
#include "engine/scene/node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    _endOpacity = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return FadeTo::create(getDuration(), _endOpacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated fade sets out from the opacity the node has by then.
    _startOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) {
        // From 255 to 0, t = 0.25 gives 191.25, which is rounded to 191.
        target->setOpacity(detail::lerpChannel(_startOpacity, _endOpacity, t));
    }
}

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }

bool FadeIn::init(float duration) { return FadeTo::init(duration, 255); }

FadeIn* FadeIn::clone() const { return FadeIn::create(getDuration()); }

// Ends at 0, whatever opacity this fade started from.
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }

bool FadeOut::init(float duration) { return FadeTo::init(duration, 0); }

FadeOut* FadeOut::clone() const { return FadeOut::create(getDuration()); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

}  // namespace eng
