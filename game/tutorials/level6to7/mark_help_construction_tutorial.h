#pragma once

#include "game/tutorials/level6to7/help_request_tutorial.h"

// Buy the Dairy, watch how to ask the guild for help on a construction,
// then ask it on the Dairy's. A replay resumes by the farm: at the movie
// while the Dairy is being built, done once its construction is over or
// help was asked on one.
class MarkHelpConstructionTutorial : public HelpRequestTutorial {
public:
    explicit MarkHelpConstructionTutorial(std::string key);

protected:
    int derivedStep(int saved) override;
    void step0() override;
    void step1() override;
    void step2() override;
    void leaveStep0() override;

private:
    // The guide beside the house, for the purchase; false without one.
    bool callScarecrowInstruction(bool moveCamera);
    // The guide beside the first Dairy, for the help request on its
    // construction; false without one.
    bool callScarecrowInstructionOnDairy(bool moveCamera);
};
