#pragma once

#include "game/tutorials/ranches/ranch_tutorial.h"

// The chicken movie, then the build shop at the chickens until the ranch
// holds three. The count follows the ranch, not the file: a player who
// already has three chickens passes at once.
class RanchBuyAnimalTutorial : public RanchTutorial {
public:
    static constexpr int kAnimalLimit = 3;

    using RanchTutorial::RanchTutorial;

    void readData(const rapidjson::Value& value) override;
    void createData(rapidjson::Document& document) override;
    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

    void addNumOfAnimal() { ++_numOfAnimal; }
    int getNumOfAnimal() const { return _numOfAnimal; }

protected:
    std::vector<CountedMember> countedMembers() override;

private:
    void showStep();
    void step0();
    void step1();
    // The count taken from the first chicken ranch, when there is one.
    void countAnimalsOfRanch();
    void showCountInBubble();

    int _numOfAnimal = 0;
};
