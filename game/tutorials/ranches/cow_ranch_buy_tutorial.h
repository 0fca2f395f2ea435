#pragma once

#include "game/tutorials/tutorial.h"

// The last tutorial of level 6: the guide by the house asks for the cow
// ranch from the build shop, then, by the new ranch, for a cow, then for
// feeding it. The farm decides where it resumes: with a cow ranch on the
// farm at the feeding, without one at the opening dialogue.
class CowRanchBuyTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;

    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

private:
    void showStep();
    void step0();
    void step1();
    void step2();
    void step3();
    // The guide beside the house, for the purchase; false without one.
    bool callScarecrowInstruction(bool moveCamera);
    // The guide beside the first cow ranch, once bought; false without one.
    bool callScarecrowInstructionOnCowRanch();
};
