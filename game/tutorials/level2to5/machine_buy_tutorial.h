#pragma once

#include "game/tutorials/level2to5/building_purchase_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

// The bakery bought in the build shop. A replay always starts over at the
// dialogue unless the bakery stands.
class MachineBuyTutorial : public BuildingPurchaseTutorial {
public:
    static const Lesson kLesson;
    MachineBuyTutorial() : BuildingPurchaseTutorial(tutorial_keys::kMachineBuy, kLesson) {}

protected:
    bool buildingStands() override { return farm().bakery().present; }
};
