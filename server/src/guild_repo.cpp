/*
 * Maps rows of the guild, member, chat and help tables to structs and back, with one SQL statement
 * object for nearly every call and no state kept between calls. Single lookups return nullopt when
 * no row matches; list reads return an empty vector and fix their order in the SQL. Columns are
 * read by position, so each SELECT list and the code reading it must change together. Nothing here
 * opens a transaction: a caller whose writes must succeed or fail as one has to open it around the
 * calls.
 */
#include "server/src/guild_repo.h"

#include "server/src/data_set.h"
#include "server/src/database.h"
#include "server/src/json_util.h"

namespace farmsrv {
namespace {

// The order is a contract with readGuild, which reads these as columns 0 to 10. A name put in the
// middle would shift every later field without a compile error.
const char* kGuildColumns =
    "guild_id, name, exp, require_level, type, size_limit, helper_limit, total_boost_time, "
    "pattern, language, level";

// Needs a statement standing on a row, that is, one whose step() has just returned true.
Guild readGuild(const Statement& st) {
    Guild g;
    g.id = st.text(0);
    g.name = st.text(1);
    g.exp = static_cast<int>(st.integer(2));
    g.requireLevel = static_cast<int>(st.integer(3));
    g.type = static_cast<int>(st.integer(4));
    g.sizeLimit = static_cast<int>(st.integer(5));
    g.helperLimit = static_cast<int>(st.integer(6));
    g.totalBoostTime = static_cast<int>(st.integer(7));
    g.pattern = st.text(8);
    g.language = st.text(9);
    g.level = static_cast<int>(st.integer(10));
    return g;
}

// Fills GuildMember by position, so the SELECT lists of membershipOf and membersOf must follow the
// order of its fields.
GuildMember readMember(const Statement& st) {
    return {st.text(0), st.text(1), st.integer(2), static_cast<int>(st.integer(3)),
            static_cast<int>(st.integer(4))};
}

// Lenient on purpose: text that does not parse, or is not an array, gives an empty list, and
// elements that are not strings are dropped, so ["a", 3, "b"] gives a and b.
std::vector<std::string> listFromJson(const std::string& text) {
    std::vector<std::string> out;
    rapidjson::Document doc;
    if (parseJson(text, doc, nullptr) && doc.IsArray()) {
        for (const rapidjson::Value& v : doc.GetArray()) {
            if (v.IsString()) {
                out.emplace_back(v.GetString(), v.GetStringLength());
            }
        }
    }
    return out;
}

}  // namespace

// A guild already stored is skipped whole: it keeps the exp it has earned, and later edits to its
// seed do not reach it. New guilds start at exp 0.
void seedGuilds(Database& db, const DataSet& data) {
    Statement st(db,
                 "INSERT OR IGNORE INTO guilds (guild_id, name, exp, require_level, type, "
                 "size_limit, helper_limit, total_boost_time, pattern, language, level) VALUES "
                 "(?,?,0,?,?,?,?,?,?,?,?)");
    for (const GuildSeed& g : data.guilds()) {
        st.bind(1, g.guildId).bind(2, g.name).bind(3, g.requireLevel).bind(4, g.type);
        st.bind(5, g.sizeLimit).bind(6, g.helperLimit).bind(7, g.totalBoostTime);
        st.bind(8, g.pattern).bind(9, g.language).bind(10, g.level);
        st.run();
    }
}

std::optional<Guild> findGuild(Database& db, const std::string& guildId) {
    Statement st(
        db, (std::string("SELECT ") + kGuildColumns + " FROM guilds WHERE guild_id=?").c_str());
    st.bind(1, guildId);
    if (!st.step()) {
        return std::nullopt;
    }
    return readGuild(st);
}

std::vector<Guild> allGuilds(Database& db) {
    Statement st(
        db, (std::string("SELECT ") + kGuildColumns + " FROM guilds ORDER BY guild_id").c_str());
    std::vector<Guild> out;
    while (st.step()) {
        out.push_back(readGuild(st));
    }
    return out;
}

// Reads one row without an ORDER BY, so it counts on a user being in one guild at a time.
std::optional<GuildMember> membershipOf(Database& db, const std::string& userId) {
    Statement st(db,
                 "SELECT user_id, guild_id, joined_ms, role, score FROM guild_members WHERE "
                 "user_id=?");
    st.bind(1, userId);
    if (!st.step()) {
        return std::nullopt;
    }
    return readMember(st);
}

// The user id breaks ties between members who joined in the same millisecond, which keeps the
// order stable between calls.
std::vector<GuildMember> membersOf(Database& db, const std::string& guildId) {
    Statement st(db,
                 "SELECT user_id, guild_id, joined_ms, role, score FROM guild_members WHERE "
                 "guild_id=? ORDER BY joined_ms, user_id");
    st.bind(1, guildId);
    std::vector<GuildMember> out;
    while (st.step()) {
        out.push_back(readMember(st));
    }
    return out;
}

// Checks neither the guild's sizeLimit nor its requireLevel; the caller has to settle those first.
void addMember(Database& db, const GuildMember& m) {
    Statement st(db,
                 "INSERT INTO guild_members (user_id, guild_id, joined_ms, role, score) VALUES "
                 "(?,?,?,?,?)");
    st.bind(1, m.userId).bind(2, m.guildId).bind(3, m.joinedMs).bind(4, m.role).bind(5, m.score);
    st.run();
}

// Adds the same n to the member's score and the guild's exp. The member is found by user id alone,
// so guildId must be that user's guild or the two totals drift apart. An id that matches nothing
// changes no row.
void addMemberScore(Database& db, const std::string& userId, const std::string& guildId, int n) {
    Statement member(db, "UPDATE guild_members SET score=score+? WHERE user_id=?");
    member.bind(1, n).bind(2, userId);
    member.run();
    Statement guild(db, "UPDATE guilds SET exp=exp+? WHERE guild_id=?");
    guild.bind(1, n).bind(2, guildId);
    guild.run();
}

void addDialog(Database& db, const GuildDialog& d) {
    Statement st(db,
                 "INSERT INTO guild_dialogs (guild_id, type, author_user_id, author_name, "
                 "author_role, author_level, content, created_ms, help_request_id) VALUES "
                 "(?,?,?,?,?,?,?,?,?)");
    st.bind(1, d.guildId).bind(2, d.type).bind(3, d.authorUserId).bind(4, d.authorName);
    st.bind(5, d.authorRole).bind(6, d.authorLevel).bind(7, d.content).bind(8, d.createdMs);
    st.bind(9, d.helpRequestId);
    st.run();
}

// The inner query takes the newest rows and the outer one turns them round: with seq 1 to 5 and a
// limit of 3 it picks 5, 4, 3 and returns 3, 4, 5.
std::vector<GuildDialog> recentDialogs(Database& db, const std::string& guildId, int limit) {
    Statement st(db,
                 "SELECT guild_id, type, author_user_id, author_name, author_role, author_level, "
                 "content, created_ms, help_request_id FROM (SELECT * FROM guild_dialogs WHERE "
                 "guild_id=? ORDER BY seq DESC LIMIT ?) ORDER BY seq");
    st.bind(1, guildId).bind(2, limit);
    std::vector<GuildDialog> out;
    while (st.step()) {
        out.push_back({st.text(0), st.text(1), st.text(2), st.text(3),
                       static_cast<int>(st.integer(4)), static_cast<int>(st.integer(5)), st.text(6),
                       st.integer(7), st.text(8)});
    }
    return out;
}

// The join supplies the model id, and it also means that a request whose world object is gone
// counts as not found.
std::optional<StoredHelpRequest> findHelpRequest(Database& db, const std::string& helpRequestId) {
    Statement st(db,
                 "SELECT h.user_id, h.object_id, w.model_id, h.guild_id, h.type, h.created_ms, "
                 "h.completed_ms, h.production_ids, h.helper_ids FROM help_requests h JOIN "
                 "world_objects w ON w.object_id=h.object_id WHERE h.help_request_id=?");
    st.bind(1, helpRequestId);
    if (!st.step()) {
        return std::nullopt;
    }
    StoredHelpRequest s;
    s.requesterId = st.text(0);
    s.objectId = st.text(1);
    s.objectModelId = st.text(2);
    s.request.id = helpRequestId;
    s.request.guildId = st.text(3);
    s.request.type = st.text(4);
    s.request.createdMs = st.integer(5);
    s.request.completedMs = st.integer(6);
    s.request.productionIds = listFromJson(st.text(7));
    s.request.helperIds = listFromJson(st.text(8));
    return s;
}

// Adds a row per event instead of raising a counter, which lets countHelpEvents answer for any
// span of time.
void recordHelpEvent(Database& db, const std::string& userId, const char* kind, int64_t atMs) {
    Statement st(db, "INSERT INTO help_events (user_id, kind, at_ms) VALUES (?,?,?)");
    st.bind(1, userId).bind(2, std::string(kind)).bind(3, atMs);
    st.run();
}

// The bound is inclusive, and a sinceMs of 0 takes in the whole history. COUNT(*) yields one row
// even when nothing matches, so the result is then 0.
int countHelpEvents(Database& db, const std::string& userId, const char* kind, int64_t sinceMs) {
    Statement st(db, "SELECT COUNT(*) FROM help_events WHERE user_id=? AND kind=? AND at_ms>=?");
    st.bind(1, userId).bind(2, std::string(kind)).bind(3, sinceMs);
    st.step();
    return static_cast<int>(st.integer(0));
}

}  // namespace farmsrv
