/*
 * Runs the truck lesson as a chain of numbered steps, from the truck's arrival through a first
 * order and its gold to a second order. runStep maps the current step to its entry actions, and
 * messageHandler moves on when a message fits that step. Each of the nine entry actions places the
 * guide by the order board again, so a replay can enter at any saved step and still have it there.
 */
#include "game/tutorials/level2to5/truck_order_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/objects/truck.h"
#include "game/objects/truck_order_board.h"
#include "game/ui/player/npc_message_menu.h"

namespace {

const GuideSpot kByTheBoard = {{120, 200}, Scarecrow::TRUCK_ORDER, {0, 200}};
const eng::Vec2 kArrowOverTheBoard(48, 240);
const eng::Vec2 kArrowOverTheTruck(0, 200);
constexpr const char kWaitText[] = "tutorial.truck.small.ben.wait";

}  // namespace

void TruckOrderTutorial::runStep() {
    switch (_step) {
        case kArrivalStep:
            step0();
            break;
        case kStartStep:
            step1();
            break;
        case kIntroStep:
            step2();
            break;
        case kFirstOrderStep:
            step3();
            break;
        case kSentStep:
            step4();
            break;
        case kWaitStep:
            step5();
            break;
        case kCollectStep:
            step6();
            break;
        case kSecondOrderStep:
            step7();
            break;
        case kEndStep:
            step8();
            break;
        default:
            // Passing true removes the guide as well as the arrow.
            if (_step >= kDoneStep) finish(true);
            break;
    }
}

void TruckOrderTutorial::step0() {
    callScarecrowInstruction(false);
    // Nothing more happens in this step until "reached" arrives.
    farm().callTruckToAppear();
}

void TruckOrderTutorial::step1() {
    callScarecrowInstruction(false);
    clearMenus(false);
    openTruckDialogue("tutorial.truck.big.ben.start");
}

void TruckOrderTutorial::step2() {
    // The first dialogue is closing itself as this step begins.
    clearMenus(true);
    // This is the only step that moves the camera to the order board; the others pass false and
    // leave the player's view alone.
    callScarecrowInstruction(true);
    // Without the delay of 0.1 seconds the second dialogue would open while the first is still
    // closing.
    callLater(kIntroDelay, [this] { openTruckDialogue("tutorial.truck.big.ben.intro"); });
}

void TruckOrderTutorial::step3() {
    callScarecrowInstruction(false);
    putArrowOnOrderBoard();
    setGuideMessage("tutorial.truck.small.ben.firstorder");
}

void TruckOrderTutorial::step4() {
    callScarecrowInstruction(false);
    // Takes down the arrow that the first order step put over the board.
    removeArrow();
    openTruckDialogue("tutorial.truck.big.ben.sent");
}

void TruckOrderTutorial::step5() {
    callScarecrowInstruction(false);
    // The collect step sets the same text again, so the player sees only an arrow over the truck
    // being added, and a replay entering there still gets the text.
    setGuideMessage(kWaitText);
}

void TruckOrderTutorial::step6() {
    callScarecrowInstruction(false);
    setGuideMessage(kWaitText);
    putArrowOnTruck();
}

void TruckOrderTutorial::step7() {
    callScarecrowInstruction(false);
    putArrowOnOrderBoard();
    setGuideMessage("tutorial.truck.small.ben.secondorder");
}

void TruckOrderTutorial::step8() {
    callScarecrowInstruction(false);
    // Takes down the arrow of the second order step before the last dialogue opens.
    removeArrow();
    openTruckDialogue("tutorial.truck.big.ben.end");
}

void TruckOrderTutorial::messageHandler(const std::string& message) {
    // Four dialogues end with this same message, so the current step alone tells which of them is
    // done.
    const bool taught = message == NPCMessageMenu::kTaughtMessage;
    if (message == "reached" && _step == kArrivalStep) {
        goToStep(kStartStep);
    } else if (taught && _step == kStartStep) {
        goToStep(kIntroStep);
    } else if (taught && _step == kIntroStep) {
        goToStep(kFirstOrderStep);
    } else if (message == "sent" && _step == kFirstOrderStep) {
        goToStep(kSentStep);
    } else if (taught && _step == kSentStep) {
        goToStep(kWaitStep);
    } else if (message == "ready_for_getgold" && _step == kWaitStep) {
        goToStep(kCollectStep);
    } else if (message == "getgold" && _step <= kCollectStep) {
        goToStep(kSecondOrderStep);
    } else if (message == "sent" && _step == kSecondOrderStep) {
        goToStep(kEndStep);
    } else if (taught && _step == kEndStep) {
        goToStep(kDoneStep);
    }
}

void TruckOrderTutorial::callScarecrowInstruction(bool moveCamera) {
    // Without an order board on the map no guide is placed, and the step goes on with its other
    // actions.
    placeGuideBy(mapChild(TruckOrderBoard::kNodeName), kByTheBoard, moveCamera);
}

void TruckOrderTutorial::putArrowOnOrderBoard() {
    pointAt(mapChild(TruckOrderBoard::kNodeName), kArrowOverTheBoard);
}

void TruckOrderTutorial::putArrowOnTruck() {
    pointAt(mapChild(Truck::kNodeName), kArrowOverTheTruck);
}

void TruckOrderTutorial::openTruckDialogue(const char* textKey) {
    // All four dialogues pass the same content, which is what brings their end message back to
    // this tutorial.
    openDialogue(NPCMessageMenu::SCARECROW, textKey, NPCMessageMenu::TRUCK_ORDER);
}
