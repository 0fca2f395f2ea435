/*
 * Runs a step machine that spans two farms: runStep performs the entry actions of _step, and
 * messageHandler moves on when the message that step waits for arrives. Each message is tested
 * together with the step, so one that comes early or late changes nothing. The same two messages
 * serve several steps, which makes _step the only thing that tells their meanings apart.
 * Highlights, arrow and guide outlive the step that set them, so a later step or the handler has
 * to take them back.
 */
#include "game/tutorials/level2to5/visit_other_world_tutorial.h"

#include "game/objects/home.h"
#include "game/objects/scarecrow.h"
#include "game/ui/player/npc_message_menu.h"

namespace {

const GuideSpot kByTheHome = {{-300, 120}, Scarecrow::VISIT_OTHER_WORLD, {-200, 200}};
const GuideSpot kByTheVisitedShop = {{350, 100}, Scarecrow::VISIT_OTHER_WORLD, {280, 200}};
constexpr const char kChangeWorld[] = "changeworld";

}  // namespace

// Steps 4 to 7 need the visited farm, so a saved 5 comes back as 3 and the player travels again. A
// saved 0, 1 or 3 is kept, and so is 8, which runStep then finishes.
int VisitOtherWorldTutorial::correctedStep(int savedStep) {
    if (savedStep >= kWelcomeStep && savedStep <= kGoHomeStep) return kFriendsBarStep;
    return savedStep;
}

void VisitOtherWorldTutorial::runStep() {
    switch (_step) {
        case kWalkInStep:
            step0();
            break;
        case kInviteStep:
            step1();
            break;
        case kFriendsBarStep:
            step3();
            break;
        case kWelcomeStep:
            step4();
            break;
        case kShopStep:
            step5();
            break;
        case kEndStep:
            step6();
            break;
        case kGoHomeStep:
            step7();
            break;
        default:
            // The unused number 2 also lands here and does nothing; only 8 and above finish.
            if (_step >= kDoneStep) finish(true);
            break;
    }
}

void VisitOtherWorldTutorial::step0() {
    clearMenus(false);
    callScarecrowInstruction(true);
    setGuideMessage("tutorial.friendvisit.small.ben.start");
    farm().walkVisitorIn(VisitorNPC::RANDY);
    putArrowOnNPC(VisitorNPC::RANDY);
}

void VisitOtherWorldTutorial::step1() {
    callScarecrowInstruction(false);
    removeArrow();
    openVisitDialogue(NPCMessageMenu::SCARECROW, "tutorial.friendvisit.big.dickey.invite");
}

void VisitOtherWorldTutorial::step3() {
    callScarecrowInstruction(false);
    setGuideMessage("tutorial.friendvisit.small.ben.openbar");
    highlightHud(TutorialServices::HudButton::FRIENDS, true);
}

void VisitOtherWorldTutorial::step4() {
    openVisitDialogue(NPCMessageMenu::RANDY, "tutorial.friendvisit.big.dickey.welcome");
    highlightHud(TutorialServices::HudButton::FRIENDS, false);
}

void VisitOtherWorldTutorial::step5() {
    // The player's guide leaves its farm once: its bubble and node
    // go, and its exit takes it out of the world-object list.
    removeGuide();
    clearMenus(true);
    callScarecrowInstructionInOtherWorld(true, "tutorial.friendvisit.small.ben.tapshop");
}

void VisitOtherWorldTutorial::step6() {
    // Placing the guide again with no text leaves its bubble empty, so the shop hint is gone while
    // the dialogue speaks.
    callScarecrowInstructionInOtherWorld(false, nullptr);
    openVisitDialogue(NPCMessageMenu::RANDY, "tutorial.friendvisit.big.dickey.end");
}

void VisitOtherWorldTutorial::step7() {
    callScarecrowInstructionInOtherWorld(false, nullptr);
    farm().removeVisitedShopSoldMark();
    highlightHud(TutorialServices::HudButton::BACK_HOME, true);
}

void VisitOtherWorldTutorial::messageHandler(const std::string& message) {
    const bool taught = message == NPCMessageMenu::kTaughtMessage;
    if (message == "npcin" && _step == kWalkInStep) {
        goToStep(kInviteStep);
    } else if (taught && _step == kInviteStep) {
        // The step is set by hand so that Randy is sent off before the friends-bar entry actions
        // run.
        _step = kFriendsBarStep;
        farm().walkVisitorOut(VisitorNPC::RANDY);
        runStep();
    } else if (message == kChangeWorld && _step == kFriendsBarStep) {
        // The first world change is the arrival at the visited farm; the one at step 7 is the
        // return. At steps 4 to 6 a world change is ignored.
        goToStep(kWelcomeStep);
    } else if (taught && _step == kWelcomeStep) {
        goToStep(kShopStep);
    } else if (message == "closemenu" && _step == kShopStep) {
        goToStep(kEndStep);
    } else if (taught && _step == kEndStep) {
        goToStep(kGoHomeStep);
    } else if (message == kChangeWorld && _step == kGoHomeStep) {
        // The done step's only action is to finish, so the button's highlight has to go here.
        highlightHud(TutorialServices::HudButton::BACK_HOME, false);
        goToStep(kDoneStep);
    }
}

void VisitOtherWorldTutorial::callScarecrowInstruction(bool moveCamera) {
    placeGuideBy(mapChild(Home::kNodeName), kByTheHome, moveCamera);
}

void VisitOtherWorldTutorial::callScarecrowInstructionInOtherWorld(bool moveCamera,
                                                                   const char* textKey) {
    Scarecrow* guide = farm().placeVisitedGuide(kByTheVisitedShop.offset, kByTheVisitedShop.content,
                                                kByTheVisitedShop.cameraOffset, moveCamera);
    // Without a visited shop there is no guide, and the text is dropped.
    if (guide && textKey) guide->setMessage(services().text(textKey));
}

void VisitOtherWorldTutorial::openVisitDialogue(int speaker, const char* textKey) {
    openDialogue(speaker, textKey, NPCMessageMenu::VISIT_OTHERWORLD);
}
