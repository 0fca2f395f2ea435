/*
 * Leads the player through the guild chat by three messages, "opened", "changedtap" and "closed",
 * accepted in that order only. messageHandler advances _step and then calls playStep, which shows
 * the new step or, past the last one, ends the tutorial through exit. A replay enters at playStep
 * too, with whatever step is stored.
 */
#include "game/tutorials/level6to7/guild_chat_tutorial.h"

#include "game/objects/guild_house.h"
#include "game/objects/scarecrow.h"

namespace {

constexpr int kOpenChatStep = 0;
constexpr int kHelpTabStep = 1;
constexpr int kCloseChatStep = 2;
constexpr int kDoneStep = 3;

const eng::Vec2 kGuideBesideHouse(-120, -100);
const eng::Vec2 kCameraAtHouse(0, 200);

}  // namespace

void GuildChatTutorial::playTutorial() {
    if (!mayPlay()) return;
    playStep();
}

void GuildChatTutorial::playStep() {
    switch (_step) {
        case kOpenChatStep:
            standAtGuildHouse("tutorial.guildui.small.ben.start");
            highlightHud(TutorialServices::HudButton::CHAT, true);
            return;
        case kHelpTabStep:
            standAtGuildHouse("tutorial.guildui.small.ben.second");
            return;
        case kCloseChatStep:
            standAtGuildHouse("tutorial.guildui.small.ben.end");
            return;
        // Reached at step 3, after the chat closes or when a replay starts with that step.
        default:
            exit();
    }
}

void GuildChatTutorial::messageHandler(const std::string& message) {
    if (message == "opened" && _step == kOpenChatStep) {
        _step = kHelpTabStep;
        // The help-tab step does not touch the button, so its highlight must end here.
        highlightHud(TutorialServices::HudButton::CHAT, false);
    } else if (message == "changedtap" && _step == kHelpTabStep) {
        _step = kCloseChatStep;
    } else if (message == "closed" && _step == kCloseChatStep) {
        _step = kDoneStep;
    } else {
        // Returning here keeps an unrelated message from replaying the step, which would place the
        // guide and move the camera again.
        return;
    }
    playStep();
}

void GuildChatTutorial::exit() {
    // The guide stays at the guild house; its bubble goes when it is there.
    if (Scarecrow* shown = guide()) shown->removeBubble();
    complete();
}

void GuildChatTutorial::standAtGuildHouse(const std::string& textKey) {
    // The guide's tap tells the construction help, which has ended by now:
    // tapping it here does nothing.
    placeGuideBeside(services().mapChild(GuildHouse::kNodeName), kGuideBesideHouse,
                     Scarecrow::MARK_HELP_CONSTRUCTION, kCameraAtHouse, true);
    setGuideMessage(textKey);
}
