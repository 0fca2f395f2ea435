/*
 * Plays an introduction dialogue and then a buy step, with texts, contents and the final step
 * number read from _lesson. runStep holds what happens on entering a step, messageHandler moves on
 * when the dialogue is done or the building is bought, and correctedStep decides where a replay
 * enters.
 */
#include "game/tutorials/level2to5/building_purchase_tutorial.h"

#include "game/objects/home.h"
#include "game/ui/player/npc_message_menu.h"

namespace {

const GuideSpot kByTheHome = {{-300, 120}, 0, {-200, 200}};

}  // namespace

int BuildingPurchaseTutorial::correctedStep(int savedStep) {
    if (buildingStands()) return _lesson.doneStep;
    // A saved step 1 stays 1 only if the lesson resumes there. Every other saved step goes back to
    // 0, even a saved doneStep, as long as the building does not stand.
    return _lesson.resumesBuyStep && savedStep == kBuyStep ? kBuyStep : kIntroStep;
}

void BuildingPurchaseTutorial::runStep() {
    // A copy, because the shared constant has content 0 and each lesson fills in its own.
    GuideSpot spot = kByTheHome;
    spot.content = _lesson.guideContent;
    switch (_step) {
        case kIntroStep:
            clearMenus(false);
            placeGuideBy(mapChild(Home::kNodeName), spot, true);
            openDialogue(NPCMessageMenu::SCARECROW, _lesson.introText, _lesson.dialogueContent);
            break;
        case kBuyStep:
            placeGuideBy(mapChild(Home::kNodeName), spot, false);
            setGuideMessage(_lesson.buyText);
            highlightHud(TutorialServices::HudButton::SHOP, true);
            break;
        default:
            // doneStep differs between lessons and so cannot be a case label. With doneStep 3,
            // step 2 would do nothing.
            if (_step >= _lesson.doneStep) finish(false);
            break;
    }
}

void BuildingPurchaseTutorial::messageHandler(const std::string& message) {
    if (message == NPCMessageMenu::kTaughtMessage && _step == kIntroStep) {
        goToStep(kBuyStep);
    } else if (message == "bought" && _step == kBuyStep) {
        services().closeShopMenu();
        // finish only deals with the arrow and the completion, so the highlight of the buy step
        // has to be switched off here.
        highlightHud(TutorialServices::HudButton::SHOP, false);
        goToStep(_lesson.doneStep);
    }
}
