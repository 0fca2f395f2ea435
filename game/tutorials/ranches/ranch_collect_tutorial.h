#pragma once

#include "game/tutorials/ranches/ranch_tutorial.h"

// The last level-1 tutorial: the collecting movie, then three eggs
// collected from the ranch's menu. It takes the guide away as it ends.
class RanchCollectTutorial : public RanchTutorial {
public:
    static constexpr int kCollectLimit = 3;
    // The progress bar the feeding left open is taken away this long after
    // the movie opens.
    static constexpr float kProgressBarRemovalSeconds = 0.1f;

    using RanchTutorial::RanchTutorial;

    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

    void addNumOfCollect() { ++_numOfCollect; }
    int getNumOfCollect() const { return _numOfCollect; }

protected:
    std::vector<CountedMember> countedMembers() override;

private:
    void showStep();
    void step0();
    void step1();

    int _numOfCollect = 0;
};
