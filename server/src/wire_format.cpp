/*
 * Streams the server's records into a JsonWriter, member by member. Each public writer opens and
 * closes its own object or array, so a caller that nests one must write the key first. Whether a
 * number goes out as decimal text or as a JSON number is chosen field by field through
 * writeDecimal and writeNumber, and the same field can differ between two records. The writers
 * work from the state they are given; only writeGuild and writeDialogs also query the database
 * while they write.
 */
#include "server/src/wire_format.h"

#include "server/src/database.h"
#include "server/src/player_repo.h"
#include "server/src/time_text.h"

namespace farmsrv {
namespace {

// An empty list still gives the key with an empty array. The length is passed along, so a text is
// written whole even if it holds a zero byte.
void writeTextArray(JsonWriter& w, const char* key, const std::vector<std::string>& list) {
    w.Key(key);
    w.StartArray();
    for (const std::string& s : list) {
        w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    }
    w.EndArray();
}

// The object and world ids come from the arguments and not from the job, so `p` must be taken from
// the queue of `o`.
void writeProduction(JsonWriter& w, const WorldObject& o, const std::string& worldId,
                     const Production& p) {
    w.StartObject();
    writeText(w, "production_id", p.id);
    writeDecimal(w, "finish_time", p.finishMs);
    writeDecimal(w, "duration", p.duration);
    writeText(w, "world_object_id", o.id);
    writeText(w, "item_id", p.itemId);
    writeText(w, "world_id", worldId);
    w.EndObject();
}

// Writes an object keyed by job id, not an array; an empty queue gives an empty object.
void writeProductions(JsonWriter& w, const WorldObject& o, const std::string& worldId) {
    w.Key("productions");
    w.StartObject();
    // Member names are not read; the job ids keep them unique and the order is the queue's.
    for (const Production& p : o.productions) {
        w.Key(p.id.c_str(), static_cast<rapidjson::SizeType>(p.id.size()));
        writeProduction(w, o, worldId, p);
    }
    w.EndObject();
}

void writeHelpRequestElement(JsonWriter& w, const WorldObject& o, const std::string& ownerId) {
    // Dereferenced without a test: the caller must have made sure that the object has a help
    // request, as writeWorldObjects does.
    const HelpRequest& h = *o.help;
    w.StartObject();
    writeText(w, "help_request_id", h.id);
    writeText(w, "guild_id", h.guildId);
    writeTextArray(w, "production_ids", h.productionIds);
    // The two times are JSON numbers here, while writeHelpRequestObject sends "completed" as
    // decimal text. The two forms are not interchangeable.
    writeNumber(w, "completed", h.completedMs);
    writeText(w, "world_object_id", o.id);
    writeTextArray(w, "helper_user_ids", h.helperIds);
    writeText(w, "world_object_model_id", o.modelId);
    writeText(w, "user_id", ownerId);
    writeText(w, "type", h.type);
    writeNumber(w, "created", h.createdMs);
    w.EndObject();
}

// Writes bare members without the braces, so that writeAdvert can add the seller to the same
// object. The caller must have an object open.
void writeOrderHttpMembers(JsonWriter& w, const SaleOrder& o) {
    writeText(w, "market_transition_id", o.id);
    writeDecimal(w, "quantity", o.quantity);
    writeDecimal(w, "price", o.price);
    // Creation goes out as server-zone text, but the advert's end below stays a count of
    // milliseconds.
    writeText(w, "create_time", toServerTimeText(o.createMs));
    writeDecimal(w, "advertise_end_timestamp", o.advertiseEndMs);
    writeText(w, "market_id", o.marketId());
    writeDecimal(w, "position", o.position);
    writeText(w, "item_id", o.itemId);
    writeText(w, "seller_user_id", o.sellerId);
    writeText(w, "buyer_user_id", o.buyerId);
}

}  // namespace

// The code is a JSON number and the time is server-zone text, cut to whole seconds.
void writeStateObject(JsonWriter& w, int code, int64_t nowMs) {
    w.StartObject();
    writeNumber(w, "code", code);
    writeText(w, "timestamp", toServerTimeText(nowMs));
    w.EndObject();
}

void writeUserRecord(JsonWriter& w, const UserRecord& u, bool forVisitor) {
    w.StartObject();
    writeText(w, "user_id", u.id);
    // For a visitor the private members are blanked, not left out, so both forms of the record
    // have the same members. A new private field needs the same test.
    writeText(w, "facebook_id", forVisitor ? std::string() : u.facebookId);
    writeDecimal(w, "exp", u.exp);
    writeDecimal(w, "coin", u.coin);
    writeDecimal(w, "premium_coin", u.premiumCoin);
    writeDecimal(w, "user_level", u.level);
    writeText(w, "register_timestamp", toServerTimeText(u.registerMs));
    writeDecimal(w, "latest_free_ad_timestamp", u.latestFreeAdMs);
    writeText(w, "next_drop_item", u.nextDropItem);
    writeDecimal(w, "drop_count", u.dropCount);
    writeText(w, "email", forVisitor ? std::string() : u.email);
    writeText(w, "name", u.name);
    writeDecimal(w, "train_score", u.trainScore);
    // numberText makes the text itself, so the rate goes out as a JSON string like the other
    // numbers of this record.
    writeText(w, "drop_convertion_rate", numberText(u.dropRate));
    w.EndObject();
}

void writeWorldObjects(JsonWriter& w, const PlayerState& s, bool ownWorld) {
    const std::string worldId = s.worldId();
    w.StartArray();
    for (const WorldObject& o : s.objects) {
        w.StartObject();
        // The class stands both beside the "object" member and inside it.
        writeText(w, "sub_class", o.subClass);
        w.Key("object");
        w.StartObject();
        writeText(w, "world_object_id", o.id);
        writeDecimal(w, "x", o.x);
        writeDecimal(w, "y", o.y);
        writeText(w, "world_id", worldId);
        writeText(w, "world_object_model_id", o.modelId);
        writeText(w, "sub_class", o.subClass);
        // The class decides which further members follow. A class that matches none of the names
        // gets only "rotated" from the last branch.
        if (o.subClass == "production_building") {
            writeDecimal(w, "finish_time", o.finishMs);
            writeDecimal(w, "capacity", o.capacity);
            writeDecimal(w, "is_launched", o.isLaunched);
            writeDecimal(w, "rotated", o.rotated);
            writeDecimal(w, "help_cooldown_completed", o.helpCooldownMs);
            writeProductions(w, o, worldId);
            w.Key("help_requests");
            w.StartArray();
            // The array holds one element at most. For a visitor, or without a request, it is
            // written empty so that the key is still there.
            if (ownWorld && o.help) {
                writeHelpRequestElement(w, o, s.user.id);
            }
            w.EndArray();
        } else if (o.subClass == "storage") {
            writeDecimal(w, "capacity", o.capacity);
            writeDecimal(w, "rotated", o.rotated);
        } else if (o.subClass == "producer") {
            // A producer has a home and a queue, but unlike the other branches it writes no
            // "rotated".
            writeText(w, "home_id", o.homeId);
            writeProductions(w, o, worldId);
        } else {
            writeDecimal(w, "rotated", o.rotated);
        }
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
}

// Each id is wrapped in an object of its own instead of standing as a plain text in the array.
void writeDestructions(JsonWriter& w, const PlayerState& s) {
    w.StartArray();
    for (const std::string& d : s.destructions) {
        w.StartObject();
        writeText(w, "object_id", d);
        w.EndObject();
    }
    w.EndArray();
}

void writeMissions(JsonWriter& w, const PlayerState& s) {
    w.StartObject();
    for (const Mission& m : s.missions) {
        // The mission id is both the key and a member inside. The writer does not look for
        // duplicates, so two missions with one id would give a repeated key.
        w.Key(m.id.c_str(), static_cast<rapidjson::SizeType>(m.id.size()));
        w.StartObject();
        writeText(w, "mission_id", m.id);
        writeDecimal(w, "reward_coin", m.rewardCoin);
        writeDecimal(w, "reward_exp", m.rewardExp);
        writeText(w, "reward_ticket", m.rewardTicket);
        writeDecimal(w, "position", m.position);
        writeText(w, "mission_holder_model_id", m.holder);
        writeDecimal(w, "trash_end_timestamp", m.trashEndMs);
        writeDecimal(w, "level_when_create", m.levelWhenCreate);
        writeText(w, "world_id", s.worldId());
        w.Key("items");
        w.StartArray();
        // Each item carries its own coin and experience rewards, apart from those of the mission
        // above.
        for (const MissionItem& i : m.items) {
            w.StartObject();
            writeText(w, "item_id", i.itemId);
            writeDecimal(w, "reward_exp", i.rewardExp);
            writeDecimal(w, "reward_coin", i.rewardCoin);
            writeDecimal(w, "quantity", i.quantity);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();
}

void writeVisitorRequests(JsonWriter& w, const PlayerState& s) {
    w.StartObject();
    for (const VisitorRequest& r : s.requests) {
        // Keyed by request id in the same way as the missions, so the ids must be unique within
        // one player.
        w.Key(r.id.c_str(), static_cast<rapidjson::SizeType>(r.id.size()));
        w.StartObject();
        writeText(w, "request_id", r.id);
        writeDecimal(w, "quantity", r.quantity);
        writeDecimal(w, "price", r.price);
        writeText(w, "item_id", r.itemId);
        writeText(w, "character_model_id", r.characterModelId);
        writeText(w, "world_id", s.worldId());
        w.EndObject();
    }
    w.EndObject();
}

void writeMarket(JsonWriter& w, const std::string& ownerId, int capacity,
                 const std::vector<SaleOrder>& orders) {
    w.StartObject();
    writeDecimal(w, "capacity", capacity);
    // Derived from the owner and not passed in: owner "u7" gets "u7-market-1".
    writeText(w, "market_id", ownerId + "-market-1");
    writeText(w, "user_id", ownerId);
    w.Key("slots");
    // Holds orders only, with nothing in place of a free slot. The index in this array is
    // therefore not the slot number; each order's "position" is.
    w.StartArray();
    for (const SaleOrder& o : orders) {
        // Orders in slots beyond the capacity cannot be shown; none are made.
        if (o.position < capacity) {
            // Positions count from 0, so a capacity of 6 lets through positions up to 5.
            writeOrderHttp(w, o);
        }
    }
    w.EndArray();
    w.EndObject();
}

void writeOrderHttp(JsonWriter& w, const SaleOrder& o) {
    w.StartObject();
    writeOrderHttpMembers(w, o);
    w.EndObject();
}

void writeAdvert(JsonWriter& w, const SaleOrder& o, const std::string& sellerName,
                 int sellerLevel) {
    w.StartObject();
    // Leaves the object open, which puts "seller" next to the order's own members.
    writeOrderHttpMembers(w, o);
    w.Key("seller");
    w.StartObject();
    writeText(w, "name", sellerName);
    writeDecimal(w, "user_level", sellerLevel);
    w.EndObject();
    w.EndObject();
}

// Carries the same ten members as the HTTP form, but quantity, price, position and the advert's
// end are JSON numbers. A field added to one form has to be added to the other by hand.
void writeOrderMqtt(JsonWriter& w, const SaleOrder& o) {
    w.StartObject();
    writeText(w, "market_transition_id", o.id);
    writeText(w, "create_time", toServerTimeText(o.createMs));
    writeText(w, "market_id", o.marketId());
    writeText(w, "item_id", o.itemId);
    writeText(w, "seller_user_id", o.sellerId);
    writeText(w, "buyer_user_id", o.buyerId);
    writeNumber(w, "quantity", o.quantity);
    writeNumber(w, "price", o.price);
    writeNumber(w, "position", o.position);
    writeNumber(w, "advertise_end_timestamp", o.advertiseEndMs);
    w.EndObject();
}

void writeGuild(JsonWriter& w, Database& db, const Guild& g) {
    w.StartObject();
    writeText(w, "name", g.name);
    writeDecimal(w, "exp", g.exp);
    writeDecimal(w, "require_level", g.requireLevel);
    writeDecimal(w, "type", g.type);
    writeDecimal(w, "size_limit", g.sizeLimit);
    writeDecimal(w, "helper_limit", g.helperLimit);
    writeDecimal(w, "total_boost_time", g.totalBoostTime);
    writeText(w, "pattern", g.pattern);
    writeText(w, "language", g.language);
    writeDecimal(w, "level", g.level);
    writeText(w, "guild_id", g.id);
    w.Key("members");
    w.StartArray();
    // One query lists the members and then each member's record is loaded separately, so 30
    // members take 31 calls.
    for (const GuildMember& m : membersOf(db, g.id)) {
        std::optional<UserRecord> u = loadUserRecord(db, m.userId);
        w.StartObject();
        writeText(w, "user_id", m.userId);
        writeDecimal(w, "joined", m.joinedMs);
        writeDecimal(w, "role", m.role);
        writeDecimal(w, "score", m.score);
        w.Key("info");
        w.StartObject();
        // Blank for every member, as in the user record a visitor gets.
        writeText(w, "facebook_id", "");
        // A member whose record is not found stays in the list, with an empty name and level 1.
        writeText(w, "name", u ? u->name : std::string());
        writeDecimal(w, "user_level", u ? u->level : 1);
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

// Shorter than the element inside a world object: it has no guild, production ids or creation
// time.
void writeHelpRequestObject(JsonWriter& w, const StoredHelpRequest& s) {
    w.StartObject();
    writeDecimal(w, "completed", s.request.completedMs);
    writeTextArray(w, "helper_user_ids", s.request.helperIds);
    writeText(w, "user_id", s.requesterId);
    writeText(w, "help_request_id", s.request.id);
    writeText(w, "world_object_id", s.objectId);
    writeText(w, "world_object_model_id", s.objectModelId);
    writeText(w, "type", s.request.type);
    w.EndObject();
}

// Keeps the order of `dialogs`; nothing is sorted here, so the caller must pass them oldest first.
void writeDialogs(JsonWriter& w, Database& db, const std::vector<GuildDialog>& dialogs) {
    w.StartArray();
    for (const GuildDialog& d : dialogs) {
        if (d.type == "help-message") {
            // The request is looked up at writing time, so its helpers and completion are current.
            // The creation times must match as well as the id: a message from 1000 is left out if
            // the stored request dates from 5000. This is settled before the object is opened, so
            // a skipped message leaves nothing behind.
            std::optional<StoredHelpRequest> stored = findHelpRequest(db, d.helpRequestId);
            // A request replaced by a newer one on the same machine has no record left.
            if (!stored || stored->request.createdMs != d.createdMs) {
                continue;
            }
            w.StartObject();
            writeText(w, "type", "help-message");
            writeText(w, "help_request_id", d.helpRequestId);
            writeDecimal(w, "author_level", d.authorLevel);
            writeDecimal(w, "author_role", d.authorRole);
            writeText(w, "author_name", d.authorName);
            writeDecimal(w, "created", d.createdMs);
            writeText(w, "guild_id", d.guildId);
            w.Key("help_request");
            writeHelpRequestObject(w, *stored);
            w.EndObject();
        } else {
            w.StartObject();
            // Any type other than "help-message" is sent as a plain message, whatever `d.type`
            // holds.
            writeText(w, "type", "message");
            writeDecimal(w, "author_role", d.authorRole);
            writeDecimal(w, "created", d.createdMs);
            writeDecimal(w, "author_level", d.authorLevel);
            writeText(w, "content", d.content);
            writeText(w, "author_name", d.authorName);
            w.EndObject();
        }
    }
    w.EndArray();
}

}  // namespace farmsrv
