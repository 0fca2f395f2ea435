#include "game/ui/social/guild_help_sender.h"

#include <memory>

#include "engine/scene/node.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"

namespace {
// The wire text of a help: the server knows the helper by the sender and
// takes nothing else of the author fields, so they carry no claim.
constexpr int kHelpAuthorRole = 1;
constexpr int kHelpAuthorLevel = 1;
// A help is worth this much guild experience to the helper.
constexpr int kGuildExpPerHelp = 1;
constexpr float kFlyScale = 0.5f;
}  // namespace

void sendGuildHelp(const GuildHelpTarget& target, const eng::Node* button) {
    MQTTManager* link = MQTTManager::getInstance();
    std::unique_ptr<MQTTCommand> help = MQTTCommand::createForHelp();
    help->setUserId(account_user_id);
    auto* payload = help->getPayloadAs<GuildHelpCommandPayload>();
    payload->author_name = "";
    payload->author_role = kHelpAuthorRole;
    payload->author_level = kHelpAuthorLevel;
    payload->created = 0;
    payload->help_type = target.helpType;
    payload->help_request_id = target.helpRequestId;
    payload->world_object_id = target.worldObjectId;
    payload->world_object_model_id = target.worldObjectModelId;
    payload->author_user_id = target.requesterUserId;
    link->publishGuildHelp(*help);
    link->removeMarkHelpCommandFromBuffer(target.helpRequestId);
    // The point counts once: in the member's score and the guild's total,
    // as the server counts it; the fly-in and the guild bar add nothing more.
    link->getGuildData()->increaseMemberExp(account_user_id, kGuildExpPerHelp);
    Utils::collectGxpProcess(0);
    if (button && button->getParent()) {
        const eng::Vec2 start = button->getParent()->convertToWorldSpace(button->getPosition());
        UIAction::getGxp(std::to_string(kGuildExpPerHelp), kFlyScale, 0.0f, start);
    }
}
