#pragma once

#include "game/tutorials/level2to5/farm_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

// The delivery truck drives onto the farm, two dialogues explain the order
// board, the player sends a first order, waits for the truck to come back
// and collects its gold, then sends a second order. Collecting gold at any
// step up to the truck's return jumps to the second order. A replay resumes
// at the saved step; at the first the truck drives in again.
class TruckOrderTutorial : public FarmTutorial {
public:
    static constexpr int kArrivalStep = 0;
    static constexpr int kStartStep = 1;
    static constexpr int kIntroStep = 2;
    static constexpr int kFirstOrderStep = 3;
    static constexpr int kSentStep = 4;
    static constexpr int kWaitStep = 5;
    static constexpr int kCollectStep = 6;
    static constexpr int kSecondOrderStep = 7;
    static constexpr int kEndStep = 8;
    static constexpr int kDoneStep = 9;
    // Seconds between the first dialogue's tap and the second dialogue.
    static constexpr float kIntroDelay = 0.1f;

    TruckOrderTutorial() : FarmTutorial(tutorial_keys::kTruckOrder) {}
    void messageHandler(const std::string& message) override;

protected:
    void runStep() override;

private:
    // Each step's entry actions, by its number.
    void step0();
    void step1();
    void step2();
    void step3();
    void step4();
    void step5();
    void step6();
    void step7();
    void step8();
    // The guide by the order board.
    void callScarecrowInstruction(bool moveCamera);
    void putArrowOnOrderBoard();
    void putArrowOnTruck();
    void openTruckDialogue(const char* textKey);
};
