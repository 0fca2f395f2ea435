/*
 * Shows a dialogue and then a picture, and completes once the picture has been watched. The
 * messages "taught" and "watched" each advance _step by one, and showStep acts on the new value.
 */
#include "game/tutorials/fields/farm_slot_multiply_tutorial.h"

#include "game/tutorials/tutorial_menu.h"
#include "game/ui/player/npc_message_menu.h"

void FarmSlotMultiplyTutorial::playTutorial() {
    if (mayPlay()) showStep();
}

void FarmSlotMultiplyTutorial::showStep() {
    if (_step == 0) {
        step0();
    } else if (_step == 1) {
        step1();
    } else if (_step == 2) {
        exit();
    }
}

void FarmSlotMultiplyTutorial::step0() {
    clearMenus(false);
    openDialogue(NPCMessageMenu::SCARECROW, "tutorial.farm.big.ben.multiply",
                 NPCMessageMenu::FARMSLOT_MULTIPLY);
}

void FarmSlotMultiplyTutorial::step1() {
    // The dialogue that sent "taught" closes itself.
    clearMenus(true);
    openMovie(TutorialMenu::PICTURE_MULTIPLY);
}

void FarmSlotMultiplyTutorial::messageHandler(const std::string& message) {
    // The step check makes repeated or early messages harmless: a second "taught", or "watched"
    // during step 0, changes nothing.
    if (message == "taught" && _step == 0) {
        _step = 1;
        showStep();
    } else if (message == "watched" && _step == 1) {
        _step = 2;
        showStep();
    }
}

void FarmSlotMultiplyTutorial::exit() { complete(); }
