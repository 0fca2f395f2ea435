#include "game/tutorials/level6to7/trade_building_tutorial.h"

#include "game/ui/player/npc_message_menu.h"

namespace {

constexpr int kDialogueStep = 0;
constexpr int kBuildingStep = 1;
constexpr int kDoneStep = 2;

}  // namespace

void TradeBuildingTutorial::playTutorial() {
    if (!mayPlay()) return;
    playStep();
}

void TradeBuildingTutorial::playStep() {
    switch (_step) {
        case kDialogueStep:
            step0();
            return;
        case kBuildingStep:
            step1();
            return;
        default:
            exit();
    }
}

void TradeBuildingTutorial::messageHandler(const std::string& message) {
    if (message == "taught" && _step == kDialogueStep) {
        _step = kBuildingStep;
    } else if (message == _building.usedMessage && _step == kBuildingStep) {
        _step = kDoneStep;
    } else {
        // Among them the roadside shop's "closemenu" when step 0 clears a
        // shop menu left open.
        return;
    }
    playStep();
}

void TradeBuildingTutorial::exit() {
    removeArrow();
    // Takes the guide off the map only when this tutorial's guide is there.
    removeGuide();
    complete();
}

void TradeBuildingTutorial::step0() {
    clearMenus(false);
    callScarecrowInstruction(false);
    openDialogue(NPCMessageMenu::SCARECROW, _building.dialogueTextKey, _building.dialogueContent);
}

void TradeBuildingTutorial::step1() {
    // The dialogue whose tap started this step closes itself.
    clearMenus(true);
    callScarecrowInstruction(true);
    setGuideMessage(_building.bubbleTextKey);
    putArrowOnBuilding();
}

bool TradeBuildingTutorial::putArrowOnBuilding() {
    return pointAt(services().mapChild(_building.nodeName), _building.arrowOffset);
}

bool TradeBuildingTutorial::callScarecrowInstruction(bool moveCamera) {
    return placeGuideBeside(services().mapChild(_building.nodeName), _building.guideOffset,
                            _building.guideContent, _building.cameraOffset, moveCamera);
}
