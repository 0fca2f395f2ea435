/*
 * Leads the player through buying fields: _step 0 opens the dialogue, 1 makes the shop button glow
 * and 2 finishes. Messages move _step forward, and showStep then runs the step it names.
 */
#include "game/tutorials/fields/farm_slot_buy_tutorial.h"

#include "engine/scene/node.h"
#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_targets.h"
#include "game/ui/player/npc_message_menu.h"

namespace {

const eng::Vec2 kGuideOffset(-300, 120);
const eng::Vec2 kCameraOffset(-200, 200);

}  // namespace

void FarmSlotBuyTutorial::playTutorial() {
    if (!mayPlay()) return;
    const bool ownsTheFields = TutorialTargets::get().numOfObject(kFieldModel) > kBoughtFieldCount;
    // Going straight to step 2 makes showStep finish at once, without dialogue or glow.
    if (_numOfBought >= kBuyLimit || ownsTheFields) _step = 2;
    showStep();
}

void FarmSlotBuyTutorial::showStep() {
    if (_step == 0) {
        step0();
    } else if (_step == 1) {
        step1();
    } else if (_step == 2) {
        exit();
    }
}

bool FarmSlotBuyTutorial::callScarecrowInstruction(bool moveCamera) {
    eng::Node* home = TutorialTargets::get().firstObject(TutorialTargets::Kind::HOME);
    // Without a house the guide is not placed and the result is false; the steps carry on
    // regardless.
    return home && placeGuide(home, home->getPosition() + kGuideOffset,
                              Scarecrow::FARMSLOT_PURCHASE, kCameraOffset, moveCamera);
}

void FarmSlotBuyTutorial::step0() {
    clearMenus(false);
    callScarecrowInstruction(true);
    openDialogue(NPCMessageMenu::SCARECROW, "tutorial.farmplot.big.ben.start",
                 NPCMessageMenu::FARMSLOT_BUY);
}

void FarmSlotBuyTutorial::step1() {
    callScarecrowInstruction(false);
    setGuideMessage("tutorial.farmplot.small.ben.buy");
    // While the button glows the shop opens at the fields, the field lit.
    highlightHud(TutorialServices::HudButton::SHOP, true);
}

void FarmSlotBuyTutorial::messageHandler(const std::string& message) {
    if (message == "taught" && _step == 0) {
        _step = 1;
        showStep();
    } else if (message == "bought") {
        // Counted before the step is checked. With two fields bought during step 0, the first one
        // bought in step 1 brings the count to three and ends the tutorial.
        addNumOfBought();
        if (_step != 1 || _numOfBought < kBuyLimit) return;
        services().closeShopMenu();
        highlightHud(TutorialServices::HudButton::SHOP, false);
        _step = 2;
        showStep();
    }
}

void FarmSlotBuyTutorial::exit() {
    removeArrow();
    complete();
}
