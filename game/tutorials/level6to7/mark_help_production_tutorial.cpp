/*
 * Supplies the Feedmill lesson to HelpRequestTutorial, which moves the steps on by messages and
 * calls the ones here. Step 0 ends on "added", the movie follows after a short delay, and the
 * guide and arrow then return to the mill for the help request.
 */
#include "game/tutorials/level6to7/mark_help_production_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_menu.h"
#include "game/ui/player/npc_message_menu.h"

namespace {

const eng::Vec2 kGuideBesideMill(60, 300);
const eng::Vec2 kCameraAtMill(0, 200);
const eng::Vec2 kArrowOverMill(0, 320);
// Lets the player see the queued job before the movie covers it.
constexpr float kMovieDelaySeconds = 0.5f;

}  // namespace

MarkHelpProductionTutorial::MarkHelpProductionTutorial(std::string key)
    : HelpRequestTutorial(std::move(key), {"added", TutorialMenu::MOVIE_PRODUCTION_HELP,
                                           "tutorial.guildmarkprodhelp.big.ben.end",
                                           NPCMessageMenu::MARKHELP_PRODUCTION}) {}

// Only a saved 0 or 1 is corrected, and only by a launched mill: a saved 1 with an empty queue
// gives 0, a saved 0 with a job gives 1. A saved 2 or 3 is kept, whatever the queue holds.
int MarkHelpProductionTutorial::derivedStep(int saved) {
    int step = saved;
    bool millFound = false;
    for (const TutorialMachine& machine : services().playerMachines()) {
        if (machine.kind != TutorialMachine::Kind::FEEDMILL) continue;
        millFound = true;
        if ((step == 0 || step == kMovieStep) && machine.launched)
            step = machine.hasQueuedJob ? kMovieStep : 0;
    }
    // Without a mill the result is 4, which makes playStep end the tutorial.
    return millFound ? step : kDoneStep;
}

void MarkHelpProductionTutorial::step0() {
    clearMenus(false);
    standAtFeedmill(true, "tutorial.guildmarkprodhelp.small.ben.start");
    pointAt(firstMachine(TutorialMachine::Kind::FEEDMILL), kArrowOverMill);
}

void MarkHelpProductionTutorial::step1() {
    standAtFeedmill(true, "tutorial.guildmarkprodhelp.small.ben.cando");
    callLater(kMovieDelaySeconds, [this] {
        // Menus are cleared when the delay is over, so one opened in the meantime is covered too.
        clearMenus(false);
        openMovie(TutorialMenu::MOVIE_PRODUCTION_HELP);
    });
}

void MarkHelpProductionTutorial::step2() {
    pointAt(firstMachine(TutorialMachine::Kind::FEEDMILL), kArrowOverMill);
    // The camera stays where it is; steps 0 and 1 are the ones that move it.
    standAtFeedmill(false, "tutorial.guildmarkprodhelp.small.ben.markhelp");
}

void MarkHelpProductionTutorial::standAtFeedmill(bool moveCamera, const std::string& textKey) {
    placeGuideBeside(firstMachine(TutorialMachine::Kind::FEEDMILL), kGuideBesideMill,
                     Scarecrow::MARK_HELP_PRODUCTION, kCameraAtMill, moveCamera);
    setGuideMessage(textKey);
}
