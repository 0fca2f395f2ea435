#pragma once

#include "game/tutorials/tutorial.h"

// After the planting: a dialogue and a picture telling that a crop yields
// more than its seed. It places no guide and no arrow.
class FarmSlotMultiplyTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;

    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

private:
    void showStep();
    void step0();
    void step1();
};
