#pragma once

#include "game/tutorials/level2to5/building_purchase_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

// The feed mill bought in the build shop; a replay resumes at the buy step.
class FeedmillBuyTutorial : public BuildingPurchaseTutorial {
public:
    static const Lesson kLesson;
    FeedmillBuyTutorial() : BuildingPurchaseTutorial(tutorial_keys::kFeedmillBuy, kLesson) {}

protected:
    bool buildingStands() override { return farm().hasFeedmill(); }
};
