#pragma once

#include "game/tutorials/tutorial.h"

// What the chicken ranch tutorials share: the guide stands beside the first
// chicken ranch and the arrow points at it.
class RanchTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;

protected:
    // The guide by the first chicken ranch; false without one.
    bool placeGuideAtRanch(int content, bool moveCamera);
    bool putArrowOnRanch();
    // The arrow placed again on the ranch, as each counted step moves it.
    void replaceArrowOnRanch();
};
