#pragma once

#include "game/tutorials/level2to5/farm_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

// Randy walks in and invites the player; the player opens the friends bar
// (its first entry, Randy, pulses at that step), visits his farm, taps its
// roadside shop (marked as holding a sale), closes the shop menu, hears his
// closing line and goes back home. The one tutorial that goes on in a
// visited farm: from the welcome on, the guide stands by the visited shop.
// A replay during the visit's steps, which a restart has ended, goes back to
// the friends-bar step.
class VisitOtherWorldTutorial : public FarmTutorial {
public:
    static constexpr int kWalkInStep = 0;
    static constexpr int kInviteStep = 1;
    // No step 2.
    static constexpr int kFriendsBarStep = 3;
    static constexpr int kWelcomeStep = 4;
    static constexpr int kShopStep = 5;
    static constexpr int kEndStep = 6;
    static constexpr int kGoHomeStep = 7;
    static constexpr int kDoneStep = 8;

    VisitOtherWorldTutorial() : FarmTutorial(tutorial_keys::kVisitOtherWorld) {}
    void messageHandler(const std::string& message) override;

protected:
    int correctedStep(int savedStep) override;
    void runStep() override;

private:
    // Each step's entry actions, by its number.
    void step0();
    void step1();
    void step3();
    void step4();
    void step5();
    void step6();
    void step7();
    // The guide by the player's house.
    void callScarecrowInstruction(bool moveCamera);
    // The guide by the visited farm's roadside shop, with that bubble text
    // when one is given.
    void callScarecrowInstructionInOtherWorld(bool moveCamera, const char* textKey);
    void openVisitDialogue(int speaker, const char* textKey);
};
