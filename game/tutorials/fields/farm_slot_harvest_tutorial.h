#pragma once

#include "game/tutorials/fields/field_tutorial.h"

// The game's first tutorial: the guide greets the player, shows the harvest
// movie, then points at ripe fields until six have been harvested.
// Only harvests made after the movie count.
class FarmSlotHarvestTutorial : public FieldTutorial {
public:
    static constexpr int kHarvestLimit = 6;

    using FieldTutorial::FieldTutorial;

    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

    void addNumOfHarvested() { ++_numOfHarvested; }
    int getNumOfHarvested() const { return _numOfHarvested; }

protected:
    std::vector<CountedMember> countedMembers() override;

private:
    void showStep();
    void step0();
    void step1();
    void step2();

    int _numOfHarvested = 0;
};
