#pragma once

#include "game/tutorials/level2to5/farm_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

// The bakery's construction waited out, then the bakery launched. The guide
// stands by the bakery and its construction progress menu opens a second
// after the wait begins (the menu pulses its speed-up button at this step).
// A replay ends the tutorial at once when the bakery is missing or already
// launched.
class MachineConstructTutorial : public FarmTutorial {
public:
    static constexpr int kWaitStep = 0;
    static constexpr int kLaunchStep = 1;
    static constexpr int kDoneStep = 2;
    // Seconds from the wait's start to the construction menu.
    static constexpr float kMenuDelay = 1.0f;

    MachineConstructTutorial() : FarmTutorial(tutorial_keys::kMachineConstruct) {}
    void messageHandler(const std::string& message) override;

protected:
    int correctedStep(int savedStep) override;
    void runStep() override;
};
