#pragma once

#include "game/tutorials/ranches/ranch_tutorial.h"

// The chicken ranch stands covered: the guide tells the player to tap it,
// which opens it. Opening it ends the tutorial at any step, also before
// its turn.
class RanchActivateTutorial : public RanchTutorial {
public:
    using RanchTutorial::RanchTutorial;

    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

private:
    void showStep();
    void step0();
    void step1();
};
