/*
 * Builds one guild member, owned by the caller, from its JSON element, reading the farm details
 * from a nested "info" object.
 */
#include "game/data/social/guild_member_data.h"

#include "game/data/static/json_access.h"

std::unique_ptr<GuildMemberData> GuildMemberData::fromJson(const rapidjson::Value& member) {
    auto data = std::make_unique<GuildMemberData>();
    data->user_id = JsonAccess::getString(member, "user_id");
    data->joined = JsonAccess::getInt64(member, "joined");
    data->role = JsonAccess::getInt(member, "role");
    data->score = JsonAccess::getInt(member, "score");
    // Without an "info" object the member is still returned, with empty texts and farm level 0.
    if (const rapidjson::Value* info = JsonAccess::getObject(member, "info")) {
        data->info.facebook_id = JsonAccess::getString(*info, "facebook_id");
        data->info.name = JsonAccess::getString(*info, "name");
        data->info.user_level = JsonAccess::getInt(*info, "user_level");
    }
    return data;
}
