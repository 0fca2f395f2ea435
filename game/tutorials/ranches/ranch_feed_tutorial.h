#pragma once

#include "game/tutorials/ranches/ranch_tutorial.h"

// The feeding movie, then three chickens fed from the ranch's menu, then
// their production finished at once three times from a chicken's progress
// bar. Both counts count at every step; a replay with a count at its limit
// goes past its step.
class RanchFeedTutorial : public RanchTutorial {
public:
    static constexpr int kFedLimit = 3;
    static constexpr int kIntFinLimit = 3;

    using RanchTutorial::RanchTutorial;

    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

    void addNumOfFed() { ++_numOfFed; }
    int getNumOfFed() const { return _numOfFed; }
    void addNumOfIntFin() { ++_numOfIntFin; }
    int getNumOfIntFin() const { return _numOfIntFin; }

protected:
    std::vector<CountedMember> countedMembers() override;

private:
    void showStep();
    void step0();
    void step1();
    void step2();
    void showIntFinCountInBubble();

    int _numOfFed = 0;
    int _numOfIntFin = 0;
};
