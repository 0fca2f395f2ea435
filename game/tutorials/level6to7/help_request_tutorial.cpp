#include "game/tutorials/level6to7/help_request_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/ui/player/npc_message_menu.h"

namespace {

constexpr int kStartStep = 0;
constexpr int kAskHelpStep = 2;
constexpr int kEndDialogueStep = 3;
// Past every step: the player is not in a guild, so there is no one to ask.
constexpr int kNotInGuildStep = 10;
// Lets the menus close before the dialogue comes.
constexpr float kDialogueDelaySeconds = 0.5f;

}  // namespace

void HelpRequestTutorial::playTutorial() {
    if (!mayPlay()) return;
    _step = derivedStep(_step);
    if (!services().hasJoinedGuild()) _step = kNotInGuildStep;
    playStep();
}

void HelpRequestTutorial::playStep() {
    switch (_step) {
        case kStartStep:
            step0();
            return;
        case kMovieStep:
            step1();
            return;
        case kAskHelpStep:
            step2();
            return;
        case kEndDialogueStep:
            step3();
            return;
        default:
            exit();
    }
}

void HelpRequestTutorial::messageHandler(const std::string& message) {
    if (message == "instructed") {
        // At step 0 there is nothing to show yet.
        if (_step < kMovieStep) return;
        clearMenus(false);
        openMovie(_lesson.movie);
        return;
    }
    const int before = _step;
    if (message == _lesson.firstStepDone && _step == kStartStep) {
        leaveStep0();
        _step = kMovieStep;
    } else if (message == "watched" && _step == kMovieStep) {
        _step = kAskHelpStep;
    } else if (message == "markedhelp" && _step == kAskHelpStep) {
        _step = kEndDialogueStep;
    } else if (message == "taught" && _step == kEndDialogueStep) {
        _step = kDoneStep;
    }
    if (_step != before) playStep();
}

void HelpRequestTutorial::exit() {
    removeArrow();
    // The guide stays on the farm; only its bubble goes, and only when the
    // guide is still there (a level-up or a restart may have left none).
    if (Scarecrow* shown = guide()) shown->removeBubble();
    complete();
}

eng::Node* HelpRequestTutorial::firstMachine(TutorialMachine::Kind kind) {
    for (const TutorialMachine& machine : services().playerMachines()) {
        if (machine.kind == kind) return machine.node;
    }
    return nullptr;
}

void HelpRequestTutorial::step3() {
    clearMenus(false);
    callLater(kDialogueDelaySeconds, [this] {
        openDialogue(NPCMessageMenu::SCARECROW, _lesson.endTextKey, _lesson.endDialogue);
    });
}
