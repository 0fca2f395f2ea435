/*
 * Shows the bake movie, waits for a job to be queued in the bakery, then waits for it to be
 * finished. messageHandler moves the steps forward, while correctedStep compares the saved step
 * with the bakery's real state on a replay.
 */
#include "game/tutorials/level2to5/machine_add_production_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_menu.h"

namespace {

const GuideSpot kByTheBakery = {{60, 300}, Scarecrow::ADD_PRODUCTION, {0, 300}};
const eng::Vec2 kArrowOverTheBakery(0, 120);
constexpr const char kBakeText[] = "tutorial.bakery.small.ben.bake";

}  // namespace

int MachineAddProductionTutorial::correctedStep(int savedStep) {
    const TutorialFarm::MachineState bakery = farm().bakery();
    // The missing bakery is checked first, since it ends the tutorial whatever step was saved.
    if (!bakery.present) return kDoneStep;
    // With a job in the bakery a saved 0 or 1 becomes 2, as there is nothing left to queue.
    // Without a job the saved step stands.
    if (bakery.hasJob && savedStep <= kQueueStep) return kSpeedUpStep;
    return savedStep;
}

void MachineAddProductionTutorial::runStep() {
    switch (_step) {
        case kMovieStep:
            clearMenus(false);
            placeGuideBy(farm().firstBakery(), kByTheBakery, true);
            setGuideMessage(kBakeText);
            openMovie(TutorialMenu::MOVIE_BAKE);
            break;
        case kQueueStep:
            placeGuideBy(farm().firstBakery(), kByTheBakery, false);
            setGuideMessage(kBakeText);
            putArrowOnMachine();
            break;
        case kSpeedUpStep:
            placeGuideBy(farm().firstBakery(), kByTheBakery, false);
            setGuideMessage("tutorial.bakery.small.ben.speedup");
            break;
        default:
            // Passing true removes the guide along with the arrow that the queue step put up.
            if (_step >= kDoneStep) finish(true);
            break;
    }
}

void MachineAddProductionTutorial::messageHandler(const std::string& message) {
    if (message == "watched" && _step == kMovieStep) {
        goToStep(kQueueStep);
    } else if (message == "added") {
        goToStep(kSpeedUpStep);
    } else if (message == "finished") {
        goToStep(kDoneStep);
    }
}

void MachineAddProductionTutorial::putArrowOnMachine() {
    pointAt(farm().firstBakery(), kArrowOverTheBakery);
}
