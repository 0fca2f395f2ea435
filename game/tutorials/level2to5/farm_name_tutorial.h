#pragma once

#include "game/tutorials/level2to5/farm_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

// Dorothy walks in and, tapped while she waits, greets the player, who
// names the farm in the farm-name popup (a tap on her reopens it at the
// naming step); her closing line follows and she walks out. A replay before
// the end starts over with her walk-in.
class FarmNameTutorial : public FarmTutorial {
public:
    static constexpr int kWalkInStep = 0;
    static constexpr int kGreetStep = 1;
    static constexpr int kNamingStep = 2;
    static constexpr int kClosingStep = 3;
    static constexpr int kDoneStep = 4;

    FarmNameTutorial() : FarmTutorial(tutorial_keys::kFarmName) {}
    void messageHandler(const std::string& message) override;

protected:
    int correctedStep(int savedStep) override {
        return savedStep >= kDoneStep ? savedStep : kWalkInStep;
    }
    void runStep() override;
};
