/*
 * Drives NewspaperPage::flipDegree from a timed action, for both the turn and the fall back.
 */
#include "game/ui/trade/dumy_flip_by.h"

#include "engine/core/create.h"
#include "game/ui/trade/newspaper_page.h"

DumyFlipBy* DumyFlipBy::create(float duration, float fromDegrees, float deltaDegrees) {
    return eng::createAutoreleased<DumyFlipBy>(duration, fromDegrees, deltaDegrees);
}

bool DumyFlipBy::init(float duration, float fromDegrees, float deltaDegrees) {
    _fromDegrees = fromDegrees;
    _deltaDegrees = deltaDegrees;
    return initWithDuration(duration);
}

DumyFlipBy* DumyFlipBy::clone() const {
    return DumyFlipBy::create(getDuration(), _fromDegrees, _deltaDegrees);
}

void DumyFlipBy::update(float t) {
    if (auto* page = dynamic_cast<NewspaperPage*>(getTarget())) {
        // With t running from 0 to 1, a start of 30 and a change of -30 give 15 at half time and 0
        // at the end.
        page->flipDegree(_fromDegrees + t * _deltaDegrees);
    }
}
