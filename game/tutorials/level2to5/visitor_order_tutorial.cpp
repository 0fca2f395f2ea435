/*
 * Plays one visitor's order from walk-in to departure: runStep acts on entering a step, and
 * messageHandler advances only when the message fits the current step. Penny is sent off by the
 * handler, since the done step itself does nothing but finish.
 */
#include "game/tutorials/level2to5/visitor_order_tutorial.h"

#include "game/objects/home.h"
#include "game/objects/scarecrow.h"
#include "game/ui/player/npc_message_menu.h"
#include "game/ui/trade/npc_request_menu.h"

namespace {

const GuideSpot kByTheHome = {{-300, 120}, Scarecrow::VISITOR_ORDER, {-200, 200}};

}  // namespace

void VisitorOrderTutorial::runStep() {
    switch (_step) {
        case kWalkInStep:
            clearMenus(false);
            placeGuideBy(mapChild(Home::kNodeName), kByTheHome, true);
            setGuideMessage("tutorial.npcorder.small.ben.start");
            farm().walkVisitorIn(VisitorNPC::PENNY);
            putArrowOnNPC(VisitorNPC::PENNY);
            break;
        // The arrow set at the walk-in stays on Penny through the greeting; the request step
        // removes it.
        case kGreetStep:
            openDialogue(NPCMessageMenu::PENNY, "tutorial.npcorder.big.ann.greet",
                         NPCMessageMenu::VISITOR_ORDER);
            break;
        case kRequestStep:
            removeArrow();
            farm().openVisitorRequest(VisitorNPC::PENNY);
            break;
        default:
            // Steps 0 to 2 have their own cases, so this ends the tutorial from 3 on.
            if (_step >= kDoneStep) finish(true);
            break;
    }
}

void VisitorOrderTutorial::messageHandler(const std::string& message) {
    if (message == "npcin" && _step == kWalkInStep) {
        goToStep(kGreetStep);
    } else if (message == NPCMessageMenu::kTaughtMessage && _step == kGreetStep) {
        goToStep(kRequestStep);
    } else if (message == NPCRequestMenu::kSoldMessage && _step == kRequestStep) {
        farm().walkVisitorOut(VisitorNPC::PENNY);
        goToStep(kDoneStep);
    }
}
