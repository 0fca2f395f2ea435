/*
 * Shows a dialogue at step 0, the guide and an arrow at the chicken ranch at step 1, and completes
 * at step 2. "taught" and "launched" set the step without testing the current one, so "launched"
 * leads to the end even from the dialogue.
 */
#include "game/tutorials/ranches/ranch_activate_tutorial.h"

#include "game/ui/player/npc_message_menu.h"

namespace {

// A content no tutorial listens to: the ranch itself takes the tap here.
constexpr int kGuideContent = 21;

}  // namespace

void RanchActivateTutorial::playTutorial() {
    if (mayPlay()) showStep();
}

void RanchActivateTutorial::showStep() {
    if (_step == 0) {
        step0();
    } else if (_step == 1) {
        step1();
    } else if (_step == 2) {
        exit();
    }
}

void RanchActivateTutorial::step0() {
    clearMenus(false);
    placeGuideAtRanch(kGuideContent, true);
    openDialogue(NPCMessageMenu::SCARECROW, "tutorial.ranch.big.ben.start",
                 NPCMessageMenu::RANCH_ACTIVATE);
}

void RanchActivateTutorial::step1() {
    placeGuideAtRanch(kGuideContent, false);
    setGuideMessage("tutorial.ranch.small.ben.remove");
    putArrowOnRanch();
}

void RanchActivateTutorial::messageHandler(const std::string& message) {
    if (message == "taught") {
        _step = 1;
        showStep();
    } else if (message == "launched") {
        _step = 2;
        showStep();
    }
}

void RanchActivateTutorial::exit() {
    removeArrow();
    // This forgets the guide without removing it, so a later placeGuide can find it and move it.
    complete();
}
