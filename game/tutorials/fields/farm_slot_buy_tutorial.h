#pragma once

#include "game/tutorials/tutorial.h"

// Level 3: the guide by the house asks the player to buy three fields in
// the build shop, whose button glows meanwhile. Purchases count from the
// first step on, but only one made while the shop button glows can end it.
// The count is not saved: after a restart the fields the player owns tell
// whether the purchase is done.
class FarmSlotBuyTutorial : public Tutorial {
public:
    static constexpr int kBuyLimit = 3;
    // The starting farm's six fields and the three bought here: more than
    // eight owned means the purchase is done.
    static constexpr int kBoughtFieldCount = 8;
    static constexpr const char kFieldModel[] = "productionbuilding-farm";

    using Tutorial::Tutorial;

    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

    void addNumOfBought() { ++_numOfBought; }
    int getNumOfBought() const { return _numOfBought; }

private:
    void showStep();
    void step0();
    void step1();
    // The guide beside the house; false without one.
    bool callScarecrowInstruction(bool moveCamera);

    int _numOfBought = 0;
};
