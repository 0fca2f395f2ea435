/*
 * Turns another member's help request into the player's own help command and publishes it through
 * the broker manager.
 */
#include "game/ui/social/guild_help_button.h"

#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"

namespace guild_help_button {

bool press(const MQTTCommand& request) {
    MQTTManager* link = MQTTManager::getInstance();
    const auto* marked = request.getPayloadAs<MHCommandPayload>();
    // The payload is tested first, since its fields are read further down.
    if (!marked || request.getUserId() == account_user_id || !link->hasJoinedGuild()) return false;
    std::unique_ptr<MQTTCommand> help = MQTTCommand::createForHelp();
    help->setUserId(account_user_id);
    auto* payload = help->getPayloadAs<GuildHelpCommandPayload>();
    UserDataManager* users = UserDataManager::getInstance();
    payload->author_name = users->getFarmName(UserDataManager::PLAYER);
    payload->author_level = users->getUserLevel(UserDataManager::PLAYER);
    // The name and level above are the helper's, but this id is the requester's; the helper's id
    // went in through setUserId.
    payload->author_user_id = request.getUserId();
    payload->help_type = marked->help_type;
    payload->help_request_id = marked->help_request_id;
    payload->world_object_id = marked->world_object_id;
    payload->world_object_model_id = marked->world_object_model_id;
    payload->created = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    link->publishGuildHelp(*help);
    // Tells that the help was handed over for publishing. Unlike sendGuildHelp, this leaves the
    // buffered request and the guild score as they are.
    return true;
}

}  // namespace guild_help_button
