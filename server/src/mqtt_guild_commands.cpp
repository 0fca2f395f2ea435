// The guild's commands: joining, chat, help requests and helps.
#include "server/src/action_rules.h"
#include "server/src/data_set.h"
#include "server/src/guild_repo.h"
#include "server/src/help_rules.h"
#include "server/src/mqtt_commands.h"
#include "server/src/mqtt_commands_internal.h"
#include "server/src/player_repo.h"
#include "server/src/server_core.h"
#include "server/src/wire_format.h"
#include "shared/social_rules/player_text.h"

#include <algorithm>

namespace farmsrv::mqttcmd {
namespace {

using rapidjson::Value;

// Counts UTF-8 bytes, not characters: a text of two-byte letters may have at most 250 of them.
constexpr size_t kMaxChatBytes = 500;
constexpr int kMemberRole = 1;

// Returns the guild only if the user's stored membership is in it. No membership, an unknown guild
// and a membership elsewhere all give the same forbidden refusal. The handlers call this before
// they store anything, and later lookups of the same membership rely on it.
Guild guildOfMember(ServerCore& core, const std::string& userId, const std::string& guildId) {
    std::optional<GuildMember> m = membershipOf(core.db, userId);
    std::optional<Guild> g = findGuild(core.db, guildId);
    if (!m || !g || m->guildId != guildId) {
        throw Refusal{kCodeForbidden, "not a member of " + guildId};
    }
    return *g;
}

// Looks for a request of the same kind on the player's other machines. Only its end time counts,
// so a request that already has all its helpers still blocks until it ends.
bool hasActiveRequest(const PlayerState& s, const std::string& type, int64_t now,
                      const std::string& except) {
    for (const WorldObject& o : s.objects) {
        if (o.id != except && o.help && o.help->type == type && o.help->completedMs > now) {
            return true;
        }
    }
    return false;
}

// One help on a request, by a guild member or by the built-in character.
// Returns the stored request as it is after the help.
StoredHelpRequest helpOnce(ServerCore& core, const std::string& helperId,
                           const std::string& requestId, const Guild& guild) {
    std::optional<StoredHelpRequest> stored = findHelpRequest(core.db, requestId);
    if (!stored) {
        throw Refusal{kCodeNotFound, "no such help request"};
    }
    const int64_t now = core.now();
    const HelpRequest& h = stored->request;
    // A request that ends exactly now counts as closed. The search through the helpers lets each
    // one help a request only once.
    if (h.guildId != guild.id || h.completedMs <= now ||
        std::find(h.helperIds.begin(), h.helperIds.end(), helperId) != h.helperIds.end()) {
        throw Refusal{kCodeRefused, "closed, in another guild, or helped already"};
    }
    // This is the requester's state, not the helper's: the boost lands on the requester's machine,
    // and that state is saved below.
    PlayerState s = loadOrThrow(core, stored->requesterId);
    WorldObject* machine = s.findObject(stored->objectId);
    // Each helper gives an equal share, cut to whole seconds before the step to milliseconds. A
    // total of 100 with 3 helpers gives 33 seconds, so 33000.
    const int64_t boostMs = static_cast<int64_t>(guild.totalBoostTime / guild.helperLimit) * 1000;
    // applyHelp works on the machine inside the loaded state. A refusal here comes before
    // savePlayer, so nothing of it is stored.
    if (machine == nullptr || !applyHelp(*machine, helperId, boostMs, guild.helperLimit, now)) {
        throw Refusal{kCodeRefused, "the request is full"};
    }
    savePlayer(core.db, s);
    if (static_cast<int>(machine->help->helperIds.size()) >= guild.helperLimit) {
        recordHelpEvent(core.db, stored->requesterId, "completed", now);
    }
    // The copy in `stored` was read before the help, so it is refreshed from the machine. Without
    // this the response would lack the new helper.
    stored->request = *machine->help;
    return *stored;
}

// Shared by both kinds of help. The helper stands in user_id, which is the built-in character's id
// when that one helps.
std::string helpResponseText(const std::string& helperId, const StoredHelpRequest& stored) {
    return commandText("help-response", helperId, [&](JsonWriter& w) {
        w.Key("help_request");
        writeHelpRequestObject(w, stored);
    });
}

}  // namespace

// Opens a help request on one of the sender's own machines. The checks go from the payload's shape
// to the membership, the machine, its jobs and the request id, and nothing is stored until the
// last of them has passed. Then the request is saved with the player, a guild dialog and an event
// are recorded, and the guild's message is queued in the answer, which is published after the
// commit.
void markHelp(ServerCore& core, const Command& c, Answer& a) {
    const Value& p = *c.payload;
    std::optional<std::string> requestId = idMember(p, "help_request_id");
    std::optional<std::string> type = textMember(p, "type");
    std::optional<std::string> objectId = idMember(p, "world_object_id");
    std::optional<std::string> modelId = textMember(p, "world_object_model_id");
    std::optional<std::string> guildId = textMember(p, "guild_id");
    std::optional<int64_t> created = integerMember(p, "created");
    const Value* ids = findMember(p, "production_ids");
    // Only two types pass, so the later branches can treat whatever is not "construction" as
    // "production".
    if (!requestId || !type || !objectId || !modelId || !guildId || !created || ids == nullptr ||
        !ids->IsArray() || (*type != "construction" && *type != "production")) {
        throw Refusal{kCodeMalformed, "malformed help request"};
    }
    const Guild guild = guildOfMember(core, c.sender, *guildId);
    PlayerState s = loadOrThrow(core, c.sender);
    WorldObject* o = s.findObject(*objectId);
    if (o == nullptr) {
        throw Refusal{kCodeNotFound, "no such machine"};
    }
    // The client's model must match the stored one, and the farm model is excluded even when its
    // sub-class fits.
    if (o->subClass != "production_building" || o->modelId == "productionbuilding-farm" ||
        o->modelId != *modelId) {
        throw Refusal{kCodeMalformed, "not a machine"};
    }
    const int64_t now = core.now();
    std::vector<std::string> covered;
    for (const Value& v : ids->GetArray()) {
        if (!v.IsString()) {
            throw Refusal{kCodeMalformed, "production ids are texts"};
        }
        covered.emplace_back(v.GetString(), v.GetStringLength());
    }
    int64_t completed = 0;
    if (*type == "construction") {
        // Construction help is asked once, while the machine is being built.
        if (o->isLaunched != 0 || o->finishMs <= now ||
            (o->help && o->help->type == "construction")) {
            throw Refusal{kCodeRefused, "no construction to help, or asked already"};
        }
        completed = o->finishMs;
    } else {
        // A cooldown that ends exactly now still blocks.
        if (o->isLaunched == 0 || covered.empty() || o->helpCooldownMs >= now) {
            throw Refusal{kCodeRefused, "no jobs to help, or cooling down"};
        }
        // One unknown or finished job refuses the whole request. The request stays open until the
        // last covered job ends: jobs ending at 5000 and 9000 give 9000.
        for (const std::string& id : covered) {
            auto job = std::find_if(o->productions.begin(), o->productions.end(),
                                    [&](const Production& j) { return j.id == id; });
            if (job == o->productions.end() || job->finishMs <= now) {
                throw Refusal{kCodeRefused, "a covered job is not queued"};
            }
            completed = std::max(completed, job->finishMs);
        }
    }
    // The machine itself is left out because its own former request is about to be replaced.
    if (hasActiveRequest(s, *type, now, o->id)) {
        throw Refusal{kCodeRefused, "another machine has a running request of this kind"};
    }
    // An id may come again only on the machine that already carries it. On any other machine, the
    // sender's own included, an existing id is refused.
    const bool reused = o->help && o->help->id == *requestId;
    std::optional<std::string> owner = ownerOfHelpRequest(core.db, *requestId);
    if (!reused && owner) {
        throw Refusal{kCodeRefused, "the help request id exists"};
    }
    HelpRequest h;
    h.id = *requestId;
    h.guildId = guild.id;
    h.type = *type;
    h.productionIds = *type == "production" ? covered : std::vector<std::string>{};
    // The client's time is kept within 10 minutes of the server's: a clock one hour behind yields
    // now minus 10 minutes. This bounds how far a wrong clock can shift the dialog's time and the
    // cooldown.
    h.createdMs = std::clamp(*created, now - kClientClockSlackMs, now + kClientClockSlackMs);
    h.completedMs = completed;
    // Replaces the former request as a whole, so the new one starts without helpers.
    o->help = h;
    if (*type == "production") {
        // The parameter is in seconds; the fallback of 86400 is one day and adds 86400000
        // milliseconds to the creation time.
        const double cooldown = core.data.parameter("MARK_HELP_COOLDOWN").value_or(86400);
        o->helpCooldownMs = h.createdMs + static_cast<int64_t>(cooldown) * 1000;
    }
    savePlayer(core.db, s);
    // The membership is known to exist, since guildOfMember would have refused otherwise.
    const int role = membershipOf(core.db, c.sender)->role;
    // The entry has no text of its own; its last field ties it to the request.
    addDialog(core.db, {guild.id, "help-message", c.sender, s.user.name, role, s.user.level, "",
                        h.createdMs, h.id});
    recordHelpEvent(core.db, c.sender, "requested", now);
    a.add(guildUpdateTopic(guild.id),
          commandText("mark-help", c.sender,
                      [&](JsonWriter& w) {
                          writeText(w, "help_request_id", h.id);
                          writeText(w, "type", h.type);
                          writeText(w, "world_object_id", o->id);
                          writeText(w, "world_object_model_id", o->modelId);
                          writeText(w, "author_name", s.user.name);
                          writeNumber(w, "author_role", role);
                          writeNumber(w, "author_level", s.user.level);
                          writeText(w, "guild_id", guild.id);
                          w.Key("production_ids");
                          w.StartArray();
                          for (const std::string& id : h.productionIds) {
                              w.String(id.c_str());
                          }
                          w.EndArray();
                          writeNumber(w, "created", h.createdMs);
                          writeNumber(w, "completed", h.completedMs);
                      }),
          2);
}

// Applies one member's help to another member's request. An unknown request, a wrongly named
// requester and the sender's own request are all refused alike.
void memberHelp(ServerCore& core, const Command& c, Answer& a) {
    const Value& p = *c.payload;
    std::optional<std::string> requestId = idMember(p, "help_request_id");
    std::optional<std::string> requester = textMember(p, "author_user_id");
    std::optional<std::string> guildId = textMember(p, "guild_id");
    if (!requestId || !requester || !guildId) {
        throw Refusal{kCodeMalformed, "malformed help"};
    }
    const Guild guild = guildOfMember(core, c.sender, *guildId);
    std::optional<StoredHelpRequest> stored = findHelpRequest(core.db, *requestId);
    // The requester named must be the request's real one, in the same guild.
    if (!stored || stored->requesterId != *requester || *requester == c.sender) {
        throw Refusal{kCodeForbidden, "not another member's request"};
    }
    // Called only for its refusal: the requester must still belong to the guild, not just the
    // sender.
    guildOfMember(core, *requester, *guildId);
    const StoredHelpRequest after = helpOnce(core, c.sender, *requestId, guild);
    // Event and score follow only after helpOnce has returned; a refusal there throws past them
    // and leaves the transaction uncommitted.
    recordHelpEvent(core.db, c.sender, "others", core.now());
    addMemberScore(core.db, c.sender, guild.id, 1);
    a.add(guildUpdateTopic(guild.id), helpResponseText(c.sender, after), 2);
}

// Unlike memberHelp, this takes the guild from the stored request and not from the payload, and it
// records no score and no helper event. The character's id joins the helpers like a member's, so
// it can help each request once.
void builtInHelp(ServerCore& core, const Command& c, Answer& a) {
    std::optional<std::string> requestId = idMember(*c.payload, "help_request_id");
    if (!requestId) {
        throw Refusal{kCodeMalformed, "malformed help"};
    }
    std::optional<StoredHelpRequest> stored = findHelpRequest(core.db, *requestId);
    // The built-in character helps only the sender's own open request.
    if (!stored) {
        throw Refusal{kCodeNotFound, "no such help request"};
    }
    if (stored->requesterId != c.sender) {
        throw Refusal{kCodeForbidden, "not the sender's own request"};
    }
    const Guild guild = guildOfMember(core, c.sender, stored->request.guildId);
    const StoredHelpRequest after = helpOnce(core, core.data.npcUserId(), *requestId, guild);
    // Only on the requester's response topic: on a guild topic every member would take it
    // as the answer to their own queued help.
    a.add(responseTopic(c.sender), helpResponseText(core.data.npcUserId(), after), 2);
}

// Answers with the guild and its recent dialogs whether the player has just joined or was a member
// before, so a repeated command adds no second membership.
void joinGuild(ServerCore& core, const Command& c, Answer& a) {
    // This is a user_id inside the payload, separate from the outer one that was compared before
    // the handler ran.
    if (textMember(*c.payload, "user_id").value_or("") != c.sender) {
        throw Refusal{kCodeMalformed, "join-guild names another player"};
    }
    std::optional<GuildMember> member = membershipOf(core.db, c.sender);
    if (!member) {
        std::optional<UserRecord> user = loadUserRecord(core.db, c.sender);
        std::optional<Guild> chosen;
        // The player names no guild: the first open to the level that has room, so
        // that players of a development server meet in one guild.
        for (const Guild& g : allGuilds(core.db)) {
            const size_t members = membersOf(core.db, g.id).size();
            // A guild with a limit of 50 takes a player at 49 members and is passed over at 50.
            // Without a user record no guild matches, and the refusal below follows.
            if (user && user->level >= g.requireLevel && static_cast<int>(members) < g.sizeLimit) {
                chosen = g;
                break;
            }
        }
        if (!chosen) {
            throw Refusal{kCodeRefused, "no guild is open to this player"};
        }
        addMember(core.db, {c.sender, chosen->id, core.now(), kMemberRole, 0});
        // Read back so that new and old members share the path below.
        member = membershipOf(core.db, c.sender);
    }
    const Guild guild = *findGuild(core.db, member->guildId);
    const std::vector<GuildDialog> dialogs = recentDialogs(core.db, guild.id, kGuildDialogLimit);
    a.add(responseTopic(c.sender),
          commandText("join-guild-response", c.sender,
                      [&](JsonWriter& w) {
                          w.Key("guild");
                          writeGuild(w, core.db, guild);
                          w.Key("dialog");
                          writeDialogs(w, core.db, dialogs);
                      }),
          2);
}

// Checks a chat text, stores it as a guild dialog and relays it. The relay is written from the
// stored entry `d`, so what members receive agrees with what later dialogs show.
void guildMessage(ServerCore& core, const Command& c, Answer& a) {
    std::optional<std::string> content = textMember(*c.payload, "content");
    std::optional<std::string> guildId = textMember(*c.payload, "guild_id");
    if (!content || !guildId || content->size() > kMaxChatBytes) {
        throw Refusal{kCodeMalformed, "malformed chat message"};
    }
    // Every member's chat shows it as one row of text.
    if (!socialrules::mayPostGuildMessage(*content)) {
        throw Refusal{kCodeMalformed, "a chat message is not empty and has no control characters"};
    }
    const Guild guild = guildOfMember(core, c.sender, *guildId);
    std::optional<UserRecord> user = loadUserRecord(core.db, c.sender);
    const int role = membershipOf(core.db, c.sender)->role;
    // The author's name and level are the server's, not the payload's claim.
    GuildDialog d{guild.id,    "message", c.sender,   user->name, role,
                  user->level, *content,  core.now(), ""};
    addDialog(core.db, d);
    // Chat goes out at QoS 0, at most once, while the guild updates use QoS 2. A message lost on
    // the way is still in the stored dialogs.
    a.add(guildMessagesTopic(guild.id),
          commandText("guild-message", c.sender,
                      [&](JsonWriter& w) {
                          writeText(w, "content", d.content);
                          writeText(w, "author_name", d.authorName);
                          writeNumber(w, "author_role", d.authorRole);
                          writeNumber(w, "author_level", d.authorLevel);
                          writeText(w, "guild_id", d.guildId);
                          writeNumber(w, "created", d.createdMs);
                      }),
          0);
}

}  // namespace farmsrv::mqttcmd
