/*
 * Leads a visitor in, lets her greet the player, opens the naming popup and closes with a second
 * dialogue. runStep performs a step's entry actions and messageHandler moves on only when the
 * message fits the current step. That check matters for kTaughtMessage, which ends both the
 * greeting and the closing dialogue.
 */
#include "game/tutorials/level2to5/farm_name_tutorial.h"

#include "game/objects/home.h"
#include "game/objects/scarecrow.h"
#include "game/ui/player/farm_name_popup.h"
#include "game/ui/player/npc_message_menu.h"

namespace {

const GuideSpot kByTheHome = {{-300, 120}, Scarecrow::FARM_NAME, {-200, 200}};

}  // namespace

void FarmNameTutorial::runStep() {
    switch (_step) {
        case kWalkInStep:
            placeGuideBy(mapChild(Home::kNodeName), kByTheHome, true);
            setGuideMessage("tutorial.naming.small.ben.start");
            farm().walkVisitorIn(VisitorNPC::DOROTHY);
            // The visitor has to be walked in first: putArrowOnNPC searches the world's objects
            // for her and places no arrow if she is not among them.
            putArrowOnNPC(VisitorNPC::DOROTHY);
            break;
        case kGreetStep:
            clearMenus(false);
            openDialogue(NPCMessageMenu::DOROTHY, "tutorial.naming.big.dickey.greet",
                         NPCMessageMenu::FARM_NAME);
            break;
        case kNamingStep:
            // The arrow from the walk-in step stays up through the greeting step, which does not
            // remove it.
            removeArrow();
            clearMenus(true);
            farm().openFarmNamePopup();
            break;
        case kClosingStep:
            services().removeAllMenu(FarmNamePopup::kNodeName);
            openDialogue(NPCMessageMenu::DOROTHY, "tutorial.naming.big.dickey.end",
                         NPCMessageMenu::FARM_NAME);
            break;
        default:
            if (_step >= kDoneStep) finish(false);
            break;
    }
}

void FarmNameTutorial::messageHandler(const std::string& message) {
    if (message == "npcin" && _step == kWalkInStep) {
        goToStep(kGreetStep);
    } else if (message == NPCMessageMenu::kTaughtMessage && _step == kGreetStep) {
        goToStep(kNamingStep);
    } else if (message == "named" && _step == kNamingStep) {
        goToStep(kClosingStep);
    } else if (message == NPCMessageMenu::kTaughtMessage && _step == kClosingStep) {
        // The walk-out belongs to this message and not to the entry of kDoneStep, so a replay that
        // enters at a saved kDoneStep completes without sending her out again.
        farm().walkVisitorOut(VisitorNPC::DOROTHY);
        goToStep(kDoneStep);
    }
}
