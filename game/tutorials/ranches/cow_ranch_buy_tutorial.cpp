/*
 * Leads the player through buying a cow ranch, buying a cow and feeding it. playTutorial takes the
 * starting step from the farm, and messageHandler then advances it on "taught", "bought", "bought"
 * again and "fed", each accepted only in its own step. Each advance calls showStep, which sets up
 * the guide and text for the new step and, past the last one, calls exit.
 */
#include "game/tutorials/ranches/cow_ranch_buy_tutorial.h"

#include "engine/scene/node.h"
#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_targets.h"
#include "game/ui/player/npc_message_menu.h"

namespace {

const eng::Vec2 kHomeGuideOffset(-300, 120);
const eng::Vec2 kHomeCameraOffset(-200, 200);
const eng::Vec2 kRanchGuideOffset(170, 280);
const eng::Vec2 kRanchCameraOffset(0, 250);
// The guide by the cow ranch reports no tap.
constexpr int kRanchGuideContent = 9;
constexpr int kFedStep = 4;

using HudButton = TutorialServices::HudButton;

}  // namespace

void CowRanchBuyTutorial::playTutorial() {
    if (!mayPlay()) return;
    const bool ranchBought = TutorialTargets::get().firstObject(TutorialTargets::Kind::COW_RANCH);
    // Replaces the step that was read from the file: a save at step 2 with the ranch standing
    // resumes at 3, and a save at step 1 without a ranch goes back to the dialogue at 0.
    _step = ranchBought ? 3 : 0;
    showStep();
}

void CowRanchBuyTutorial::showStep() {
    switch (_step) {
        case 0:
            step0();
            break;
        case 1:
            step1();
            break;
        case 2:
            step2();
            break;
        case 3:
            step3();
            break;
        // kFedStep, which is 4, arrives here and ends the tutorial.
        default:
            exit();
    }
}

bool CowRanchBuyTutorial::callScarecrowInstruction(bool moveCamera) {
    eng::Node* home = TutorialTargets::get().firstObject(TutorialTargets::Kind::HOME);
    return home && placeGuide(home, home->getPosition() + kHomeGuideOffset,
                              Scarecrow::COW_RANCH_PURCHASE, kHomeCameraOffset, moveCamera);
}

// Without a cow ranch this returns false and leaves the guide where it was, so the bubble text set
// next still appears on a guide placed earlier by the house.
bool CowRanchBuyTutorial::callScarecrowInstructionOnCowRanch() {
    eng::Node* ranch = TutorialTargets::get().firstObject(TutorialTargets::Kind::COW_RANCH);
    return ranch && placeGuide(ranch, ranch->getPosition() + kRanchGuideOffset, kRanchGuideContent,
                               kRanchCameraOffset, false);
}

void CowRanchBuyTutorial::step0() {
    clearMenus(false);
    callScarecrowInstruction(true);
    openDialogue(NPCMessageMenu::SCARECROW, "tutorial.cow.big.ben.start",
                 NPCMessageMenu::COWRANCH_BUY);
}

void CowRanchBuyTutorial::step1() {
    callScarecrowInstruction(false);
    setGuideMessage("tutorial.cow.small.ben.buy");
    // While in this step the shop opens at the ranches, the cow ranch lit.
    highlightHud(HudButton::SHOP, true);
}

void CowRanchBuyTutorial::step2() {
    callScarecrowInstructionOnCowRanch();
    setGuideMessage("tutorial.cow.small.ben.drag");
    highlightHud(HudButton::SHOP, true);
    // The shop that sold the ranch is still open: it turns to the cow.
    TutorialTargets::get().pointShopForTutorial();
}

void CowRanchBuyTutorial::step3() {
    callScarecrowInstructionOnCowRanch();
    setGuideMessage("tutorial.cow.small.ben.feed");
}

void CowRanchBuyTutorial::messageHandler(const std::string& message) {
    if (message == "taught" && _step == 0) {
        _step = 1;
        showStep();
    } else if (message == "bought" && _step == 1) {
        // The same message ends both purchase steps. Because the tests form one else-if chain, a
        // single "bought" moves step 1 to 2 and cannot run on to 3 in the same call.
        _step = 2;
        showStep();
    } else if (message == "bought" && _step == 2) {
        _step = 3;
        services().closeShopMenu();
        highlightHud(HudButton::SHOP, false);
        showStep();
    } else if (message == "fed" && _step == 3) {
        _step = kFedStep;
        highlightHud(HudButton::SHOP, false);
        showStep();
    }
}

void CowRanchBuyTutorial::exit() {
    removeArrow();
    // Has to come before complete(), which forgets that this tutorial placed the guide; after that
    // removeGuide would take nothing off the map.
    removeGuide();
    complete();
}
