/*
 * Supplies the Dairy lesson to HelpRequestTutorial, which owns the message handling and calls the
 * steps here. On a replay derivedStep replaces the saved step by what the farm shows, before the
 * base checks for a guild. Step 0 waits for "bought", and leaveStep0 then cleans up the shop
 * before the movie step starts.
 */
#include "game/tutorials/level6to7/mark_help_construction_tutorial.h"

#include "game/objects/home.h"
#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_menu.h"
#include "game/ui/player/npc_message_menu.h"

namespace {

const eng::Vec2 kGuideBesideHome(-300, 120);
const eng::Vec2 kCameraAtHome(-200, 200);
const eng::Vec2 kGuideBesideDairy(120, -40);
const eng::Vec2 kCameraAtDairy(0, 200);
const eng::Vec2 kArrowOverDairy(0, 320);

constexpr int kGuideContent = Scarecrow::MARK_HELP_CONSTRUCTION;

}  // namespace

MarkHelpConstructionTutorial::MarkHelpConstructionTutorial(std::string key)
    : HelpRequestTutorial(std::move(key), {"bought", TutorialMenu::MOVIE_CONSTRUCTION_HELP,
                                           "tutorial.guildmarkconsthelp.big.ben.end",
                                           NPCMessageMenu::MARKHELP_CONSTRUCTION}) {}

// The farm outweighs the saved step: a saved 2 with a Dairy still under construction gives 1, so
// the movie plays again. With its finish time reached, even exactly, the result is 4, done.
int MarkHelpConstructionTutorial::derivedStep(int saved) {
    int step = saved;
    bool dairyFound = false;
    const int64_t now = services().serverTime();
    for (const TutorialMachine& machine : services().playerMachines()) {
        // Help was asked on a construction: what the tutorial teaches is done.
        if (machine.asksConstructionHelp) return kDoneStep;
        if (machine.kind != TutorialMachine::Kind::DAIRY) continue;
        dairyFound = true;
        step = now >= machine.finishTimeMs ? kDoneStep : kMovieStep;
    }
    // No Dairy yet: the purchase comes first again.
    if (!dairyFound && step < kDoneStep) step = 0;
    return step;
}

void MarkHelpConstructionTutorial::step0() {
    clearMenus(false);
    callScarecrowInstruction(true);
    setGuideMessage("tutorial.guildmarkconsthelp.small.ben.start");
    highlightHud(TutorialServices::HudButton::SHOP, true);
}

// Called on "bought" while _step is still 0, so the shop is closed before the movie opens.
void MarkHelpConstructionTutorial::leaveStep0() {
    services().closeShopMenu();
    highlightHud(TutorialServices::HudButton::SHOP, false);
}

void MarkHelpConstructionTutorial::step1() {
    // A replay can start at this step without passing leaveStep0, so the highlight is cleared here
    // as well.
    highlightHud(TutorialServices::HudButton::SHOP, false);
    openMovie(TutorialMenu::MOVIE_CONSTRUCTION_HELP);
}

void MarkHelpConstructionTutorial::step2() {
    // The Dairy is looked up afresh on each use, so no node is kept between steps.
    pointAt(firstMachine(TutorialMachine::Kind::DAIRY), kArrowOverDairy);
    callScarecrowInstructionOnDairy(true);
    setGuideMessage("tutorial.guildmarkconsthelp.small.ben.markhelp");
}

bool MarkHelpConstructionTutorial::callScarecrowInstruction(bool moveCamera) {
    return placeGuideBeside(services().mapChild(Home::kNodeName), kGuideBesideHome, kGuideContent,
                            kCameraAtHome, moveCamera);
}

bool MarkHelpConstructionTutorial::callScarecrowInstructionOnDairy(bool moveCamera) {
    return placeGuideBeside(firstMachine(TutorialMachine::Kind::DAIRY), kGuideBesideDairy,
                            kGuideContent, kCameraAtDairy, moveCamera);
}
