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
            placeGuideByBoard(false);
            farm().callTruckToAppear();
            break;
        case kStartStep:
            placeGuideByBoard(false);
            clearMenus(false);
            openTruckDialogue("tutorial.truck.big.ben.start");
            break;
        case kIntroStep:
            // The first dialogue is closing itself as this step begins.
            clearMenus(true);
            placeGuideByBoard(true);
            callLater(kIntroDelay, [this] { openTruckDialogue("tutorial.truck.big.ben.intro"); });
            break;
        case kFirstOrderStep:
            placeGuideByBoard(false);
            putArrowOnOrderBoard();
            setGuideMessage("tutorial.truck.small.ben.firstorder");
            break;
        case kSentStep:
            placeGuideByBoard(false);
            removeArrow();
            openTruckDialogue("tutorial.truck.big.ben.sent");
            break;
        case kWaitStep:
            placeGuideByBoard(false);
            setGuideMessage(kWaitText);
            break;
        case kCollectStep:
            placeGuideByBoard(false);
            setGuideMessage(kWaitText);
            putArrowOnTruck();
            break;
        case kSecondOrderStep:
            placeGuideByBoard(false);
            putArrowOnOrderBoard();
            setGuideMessage("tutorial.truck.small.ben.secondorder");
            break;
        case kEndStep:
            placeGuideByBoard(false);
            removeArrow();
            openTruckDialogue("tutorial.truck.big.ben.end");
            break;
        default:
            if (_step >= kDoneStep) finish(true);
            break;
    }
}

void TruckOrderTutorial::messageHandler(const std::string& message) {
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

void TruckOrderTutorial::placeGuideByBoard(bool moveCamera) {
    placeGuideBy(mapChild(TruckOrderBoard::kNodeName), kByTheBoard, moveCamera);
}

void TruckOrderTutorial::putArrowOnOrderBoard() {
    pointAt(mapChild(TruckOrderBoard::kNodeName), kArrowOverTheBoard);
}

void TruckOrderTutorial::putArrowOnTruck() {
    pointAt(mapChild(Truck::kNodeName), kArrowOverTheTruck);
}

void TruckOrderTutorial::openTruckDialogue(const char* textKey) {
    openDialogue(NPCMessageMenu::SCARECROW, textKey, NPCMessageMenu::TRUCK_ORDER);
}
