#pragma once

#include "game/tutorials/level2to5/farm_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

// The first bake: the bake movie, a job queued in the bakery's menu (its
// first product pulses at the queue step) and that job finished at once
// (its speed-up button pulses at the speed-up step). A queued job moves the
// tutorial to the speed-up step from anywhere, and an instant finish of any
// machine's job opened during the tutorial ends it. A replay ends it at once
// without a bakery and goes to the speed-up step while the bakery holds a
// job.
class MachineAddProductionTutorial : public FarmTutorial {
public:
    static constexpr int kMovieStep = 0;
    static constexpr int kQueueStep = 1;
    static constexpr int kSpeedUpStep = 2;
    static constexpr int kDoneStep = 3;

    MachineAddProductionTutorial() : FarmTutorial(tutorial_keys::kMachineAddProduction) {}
    void messageHandler(const std::string& message) override;

protected:
    int correctedStep(int savedStep) override;
    void runStep() override;

private:
    void putArrowOnMachine();
};
