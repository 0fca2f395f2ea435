#pragma once

#include "game/tutorials/level2to5/farm_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

// Penny walks in and, tapped while she waits, greets the player; her request
// menu opens (a tap on her reopens it at that step) and the player's answer,
// a sale or a refusal, sends her off and ends the tutorial. At this level
// her slot seldom holds a request: the menu then shows its blanks, and only
// a refusal answers. A replay before the end starts over with her walk-in.
class VisitorOrderTutorial : public FarmTutorial {
public:
    static constexpr int kWalkInStep = 0;
    static constexpr int kGreetStep = 1;
    static constexpr int kRequestStep = 2;
    static constexpr int kDoneStep = 3;

    VisitorOrderTutorial() : FarmTutorial(tutorial_keys::kVisitorOrder) {}
    void messageHandler(const std::string& message) override;

protected:
    int correctedStep(int savedStep) override {
        return savedStep >= kDoneStep ? savedStep : kWalkInStep;
    }
    void runStep() override;
};
