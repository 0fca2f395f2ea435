#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "game/data/social/guild_member_data.h"

// The player's guild, from the guild response or the join answer.
class GuildData {
public:
    using Members = std::vector<std::unique_ptr<GuildMemberData>>;

    // A "guild" object: every field and the members anew.
    void setData(const rapidjson::Value& guild);

    std::string name;
    int exp = 0;
    int require_level = 0;
    int type = 0;
    int size_limit = 0;
    int helper_limit = 0;
    // Seconds of boost a fully helped request gives in all.
    int total_boost_time = 0;
    std::string pattern;
    std::string language;
    int level = 0;
    std::string guild_id;

    // In the order received.
    const Members& getMemebers() const { return _members; }
    // The member's farm name; "" for a non-member.
    std::string getGuildMemberName(const std::string& userId) const;
    GuildMemberData* getMember(const std::string& userId) const;
    // Adds n to the member's score and to the guild's exp; nothing for a
    // non-member.
    void increaseMemberExp(const std::string& userId, int n);
    // A second member of the same user id takes over the index entry.
    void pushBackMemberData(std::unique_ptr<GuildMemberData> member);
    void clearMemberData();
    // Seconds of boost one help gives; 0 when the guild allows no helpers.
    int getBoostPerHelp() const;

private:
    Members _members;
    std::map<std::string, GuildMemberData*> _index;
};
