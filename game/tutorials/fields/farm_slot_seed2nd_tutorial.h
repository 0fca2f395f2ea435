#pragma once

#include "game/tutorials/fields/field_tutorial.h"

// After the new fields are bought (level 3): the arrow on empty fields
// until three crops have been planted. It takes plantings from its first
// step on, also before its turn, so three plantings made meanwhile end it.
class FarmSlotSeed2ndTutorial : public FieldTutorial {
public:
    static constexpr int kSeedLimit = 3;

    using FieldTutorial::FieldTutorial;

    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

    void addNumOfSeeded() { ++_numOfSeeded; }
    int getNumOfSeeded() const { return _numOfSeeded; }

protected:
    std::vector<CountedMember> countedMembers() override;

private:
    void showStep();
    void step0();

    int _numOfSeeded = 0;
};
