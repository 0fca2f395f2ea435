#pragma once

#include "game/tutorials/fields/field_tutorial.h"

// After the harvest: the planting movie, then the arrow on empty fields
// until six crops have been planted.
class FarmSlotSeedTutorial : public FieldTutorial {
public:
    static constexpr int kSeedLimit = 6;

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
    void step1();

    int _numOfSeeded = 0;
};
