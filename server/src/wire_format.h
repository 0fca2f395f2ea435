// Writers of the records clients read: user records, world objects, markets,
// sale orders, guilds and dialogs. Kinds follow the wire format: most
// numbers are decimal texts, the few JSON numbers are written as numbers.
#pragma once

#include "server/src/guild_repo.h"
#include "server/src/json_util.h"
#include "server/src/market_repo.h"
#include "server/src/player_state.h"

#include <string>
#include <vector>

namespace farmsrv {

class Database;

// {"code": N, "timestamp": T}
void writeStateObject(JsonWriter& w, int code, int64_t nowMs);

// The user record. A visitor sees the farm but not the owner's e-mail or social id.
void writeUserRecord(JsonWriter& w, const UserRecord& user, bool forVisitor);

// The "world_object" array. The help request is sent only for the owner's own world.
void writeWorldObjects(JsonWriter& w, const PlayerState& state, bool ownWorld);
void writeDestructions(JsonWriter& w, const PlayerState& state);
void writeMissions(JsonWriter& w, const PlayerState& state);
void writeVisitorRequests(JsonWriter& w, const PlayerState& state);

// A market: {"capacity", "market_id", "user_id", "slots": [orders]}.
void writeMarket(JsonWriter& w, const std::string& ownerId, int capacity,
                 const std::vector<SaleOrder>& orders);
// A sale order as HTTP data (numbers as decimal text).
void writeOrderHttp(JsonWriter& w, const SaleOrder& order);
// An advert: the HTTP sale order with its seller's farm name and level.
void writeAdvert(JsonWriter& w, const SaleOrder& order, const std::string& sellerName,
                 int sellerLevel);
// A sale order inside an MQTT command (numbers as JSON numbers).
void writeOrderMqtt(JsonWriter& w, const SaleOrder& order);

// A guild with its members, each with the member's farm name and level.
void writeGuild(JsonWriter& w, Database& db, const Guild& guild);
// The dialogs array, oldest first; help messages carry their request as stored now.
void writeDialogs(JsonWriter& w, Database& db, const std::vector<GuildDialog>& dialogs);
// The "help_request" object of a help message or a help answer.
void writeHelpRequestObject(JsonWriter& w, const StoredHelpRequest& stored);

}  // namespace farmsrv
