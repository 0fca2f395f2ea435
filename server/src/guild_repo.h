// Guilds, their members, their chat and help history, and the help counters
// of the user statistics.
#pragma once

#include "server/src/player_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace farmsrv {

class Database;
class DataSet;

struct Guild {
    std::string id;
    std::string name;
    int exp = 0;
    int requireLevel = 0;
    int type = 0;
    int sizeLimit = 0;
    int helperLimit = 0;
    int totalBoostTime = 0;  // seconds, shared by `helperLimit` helps
    std::string pattern;
    std::string language;
    int level = 0;
};

struct GuildMember {
    std::string userId;
    std::string guildId;
    int64_t joinedMs = 0;
    int role = 0;
    int score = 0;
};

struct GuildDialog {
    std::string guildId;
    std::string type;  // "message" or "help-message"
    std::string authorUserId;
    std::string authorName;
    int authorRole = 0;
    int authorLevel = 0;
    std::string content;
    int64_t createdMs = 0;
    std::string helpRequestId;
};

// A stored help request with the object it belongs to.
struct StoredHelpRequest {
    std::string requesterId;
    std::string objectId;
    std::string objectModelId;
    HelpRequest request;
};

// Adds the data set's guilds that the database does not hold yet.
void seedGuilds(Database& db, const DataSet& data);

std::optional<Guild> findGuild(Database& db, const std::string& guildId);
std::vector<Guild> allGuilds(Database& db);
std::optional<GuildMember> membershipOf(Database& db, const std::string& userId);
std::vector<GuildMember> membersOf(Database& db, const std::string& guildId);
void addMember(Database& db, const GuildMember& member);
void addMemberScore(Database& db, const std::string& userId, const std::string& guildId, int n);

void addDialog(Database& db, const GuildDialog& dialog);
// How many dialogs a guild answer carries; the client keeps 49 messages.
constexpr int kGuildDialogLimit = 100;

// The latest `limit` dialogs, oldest first.
std::vector<GuildDialog> recentDialogs(Database& db, const std::string& guildId, int limit);

std::optional<StoredHelpRequest> findHelpRequest(Database& db, const std::string& helpRequestId);

// Help counters: kinds "requested", "completed" and "others".
void recordHelpEvent(Database& db, const std::string& userId, const char* kind, int64_t atMs);
int countHelpEvents(Database& db, const std::string& userId, const char* kind, int64_t sinceMs);

}  // namespace farmsrv
