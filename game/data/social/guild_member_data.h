#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <rapidjson/document.h>

// What the guild response tells of a member's farm.
class GuildMemberInfo {
public:
    std::string facebook_id;
    // The member's farm name.
    std::string name;
    int user_level = 0;
};

// One member of the player's guild.
class GuildMemberData {
public:
    // One element of the guild's "members".
    static std::unique_ptr<GuildMemberData> fromJson(const rapidjson::Value& member);

    std::string user_id;
    int role = 0;
    int score = 0;
    int64_t joined = 0;
    GuildMemberInfo info;
};
