/*
 * Waits by the bakery until its construction ends, then until it is launched, and completes.
 * "constructed" and "launched" each count only at their own step, while a replay reads the
 * bakery's state instead.
 */
#include "game/tutorials/level2to5/machine_construct_tutorial.h"

#include "game/objects/scarecrow.h"

namespace {

const GuideSpot kByTheBakery = {{60, 300}, Scarecrow::MACHINE_CONSTRUCTION, {0, 300}};

}  // namespace

int MachineConstructTutorial::correctedStep(int savedStep) {
    const TutorialFarm::MachineState bakery = farm().bakery();
    // A missing bakery and a launched one both give 2, so runStep finishes at once; otherwise the
    // saved step stands.
    return !bakery.present || bakery.launched ? kDoneStep : savedStep;
}

void MachineConstructTutorial::runStep() {
    switch (_step) {
        case kWaitStep:
            clearMenus(false);
            placeGuideBy(farm().firstBakery(), kByTheBakery, true);
            setGuideMessage("tutorial.bakery.small.ben.wait");
            // The bakeries are looked up when the delay has passed, not now, so no bakery pointer
            // is held during that second.
            callLater(kMenuDelay, [this] { farm().askBakeryToCallConstructionMenu(); });
            break;
        case kLaunchStep:
            placeGuideBy(farm().firstBakery(), kByTheBakery, false);
            setGuideMessage("");
            break;
        default:
            if (_step >= kDoneStep) finish(false);
            break;
    }
}

void MachineConstructTutorial::messageHandler(const std::string& message) {
    if (message == "constructed" && _step == kWaitStep) {
        // A "launched" that arrives during the wait step is ignored; the next replay catches it
        // through the launched flag in correctedStep.
        goToStep(kLaunchStep);
    } else if (message == "launched" && _step == kLaunchStep) {
        goToStep(kDoneStep);
    }
}
