#pragma once

#include "game/tutorials/tutorial.h"

// What the field tutorials share: the guide stands on the first field, at
// the middle of its top edge, and the arrow points at a ripe or an empty
// field, whichever the step waits for.
class FieldTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;

protected:
    // The guide on the player's first field; false without a field.
    bool placeGuideOnField(int content, bool moveCamera);
    // The arrow on the first field whose crop is ripe.
    bool putArrowOnRipeField();
    // The arrow on the first field without a crop.
    bool putArrowOnEmptyField();

private:
    bool putArrowOnFarmslot(eng::Node* field);
};
