/*
 * Fills a guild from its JSON object and keeps its members in two linked structures: a vector that
 * owns them in received order and a map from user id to raw pointers into that vector. Adding and
 * clearing change both together, and lookups by user id go through the map.
 */
#include "game/data/social/guild_data.h"

#include "game/data/static/json_access.h"

void GuildData::setData(const rapidjson::Value& guild) {
    name = JsonAccess::getString(guild, "name");
    exp = JsonAccess::getInt(guild, "exp");
    require_level = JsonAccess::getInt(guild, "require_level");
    type = JsonAccess::getInt(guild, "type");
    size_limit = JsonAccess::getInt(guild, "size_limit");
    helper_limit = JsonAccess::getInt(guild, "helper_limit");
    total_boost_time = JsonAccess::getInt(guild, "total_boost_time");
    pattern = JsonAccess::getString(guild, "pattern");
    language = JsonAccess::getString(guild, "language");
    level = JsonAccess::getInt(guild, "level");
    guild_id = JsonAccess::getString(guild, "guild_id");
    clearMemberData();
    const rapidjson::Value* members = JsonAccess::getArray(guild, "members");
    // The old members are already gone here, so a guild without the array ends up with none.
    if (!members) return;
    for (const rapidjson::Value& member : members->GetArray()) {
        if (!member.IsObject()) continue;
        pushBackMemberData(GuildMemberData::fromJson(member));
    }
}

std::string GuildData::getGuildMemberName(const std::string& userId) const {
    const GuildMemberData* member = getMember(userId);
    return member ? member->info.name : std::string();
}

GuildMemberData* GuildData::getMember(const std::string& userId) const {
    auto it = _index.find(userId);
    return it == _index.end() ? nullptr : it->second;
}

void GuildData::increaseMemberExp(const std::string& userId, int n) {
    GuildMemberData* member = getMember(userId);
    if (!member) return;
    member->score += n;
    exp += n;
}

void GuildData::pushBackMemberData(std::unique_ptr<GuildMemberData> member) {
    if (!member) return;
    // The raw pointer is taken before the move empties member. It stays valid as the vector grows,
    // because only the unique_ptrs are relocated, not the objects.
    _index[member->user_id] = member.get();
    _members.push_back(std::move(member));
}

void GuildData::clearMemberData() {
    // The index points at objects the vector owns, so both are emptied together; pointers handed
    // out by getMember dangle afterwards.
    _index.clear();
    _members.clear();
}

int GuildData::getBoostPerHelp() const {
    // Whole-number division drops the remainder: 3600 seconds over 7 helpers gives 514 each. The
    // test also keeps a zero limit from dividing.
    return helper_limit > 0 ? total_boost_time / helper_limit : 0;
}
