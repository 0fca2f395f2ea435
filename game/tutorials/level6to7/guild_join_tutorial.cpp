#include "game/tutorials/level6to7/guild_join_tutorial.h"

#include "game/objects/guild_house.h"
#include "game/objects/scarecrow.h"

namespace {

constexpr int kJoinStep = 0;
constexpr int kJoinedStep = 1;
// Long enough for the camera to reach the guild house first.
constexpr float kPopupDelaySeconds = 1.5f;
constexpr float kGuideAboveHouse = -100.0f;

}  // namespace

void GuildJoinTutorial::playTutorial() {
    if (!mayPlay()) return;
    if (services().hasJoinedGuild()) _step = kJoinedStep;
    if (_step == kJoinStep) {
        step0();
    } else {
        exit();
    }
}

void GuildJoinTutorial::messageHandler(const std::string& message) {
    if (message == "joined" && _step == kJoinStep) {
        _step = kJoinedStep;
        exit();
    }
}

void GuildJoinTutorial::exit() {
    // The guide stays at the guild house for the next guild tutorial; only
    // its bubble goes. A level-up may have taken the guide away already.
    if (Scarecrow* shown = guide()) shown->removeBubble();
    complete();
}

void GuildJoinTutorial::step0() {
    clearMenus(false);
    if (eng::Node* house = services().mapChild(GuildHouse::kNodeName)) {
        const eng::Vec2 spot(
            house->getPositionX() + house->getContentSize().width * house->getAnchorPoint().x,
            house->getPositionY() + kGuideAboveHouse);
        placeGuide(house, spot, Scarecrow::GUILD_JOIN, eng::Vec2::ZERO, true);
    }
    setGuideMessage("tutorial.guild.small.ben.join");
    callLater(kPopupDelaySeconds, [this] { services().openGuildJoinPopup(); });
}
