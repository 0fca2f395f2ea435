/*
 * Turns a PlayerState into database rows and back, and holds the state's in-memory lookups.
 * loadPlayer reads the users row and then fills the lists and maps table by table, hanging
 * productions and help requests on the objects loaded before them. savePlayer works by
 * replacement: it updates the users row, deletes the player's other rows and inserts what the
 * state holds. A change therefore stays in memory until savePlayer runs, and a state must be
 * complete before it is saved. Column positions, bind numbers and JSON member names on the two
 * sides have to stay in step.
 */
#include "server/src/player_repo.h"

#include "server/src/database.h"
#include "server/src/json_util.h"

namespace farmsrv {
namespace {

// Packs a list into one text column, for the id lists of a help request. An empty list becomes []
// and not an empty text.
std::string toJsonList(const std::vector<std::string>& list) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartArray();
    for (const std::string& s : list) {
        // Passing the length keeps a string with a zero byte inside it whole.
        w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    }
    w.EndArray();
    return buffer.GetString();
}

// Reads what toJsonList wrote. Text that is not a JSON array gives an empty list instead of an
// error, and elements that are not strings are dropped: ["a",5,"b"] gives a and b.
std::vector<std::string> fromJsonList(const std::string& text) {
    std::vector<std::string> out;
    rapidjson::Document doc;
    if (!parseJson(text, doc, nullptr) || !doc.IsArray()) {
        return out;
    }
    for (const rapidjson::Value& v : doc.GetArray()) {
        if (v.IsString()) {
            out.emplace_back(v.GetString(), v.GetStringLength());
        }
    }
    return out;
}

// The member names written here are the ones missionItemsFromJson looks up, and stored missions
// already use them, so renaming one makes older rows read as empty or 0.
std::string missionItemsToJson(const std::vector<MissionItem>& items) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartArray();
    for (const MissionItem& i : items) {
        w.StartObject();
        writeText(w, "item_id", i.itemId);
        writeNumber(w, "quantity", i.quantity);
        writeNumber(w, "reward_coin", i.rewardCoin);
        writeNumber(w, "reward_exp", i.rewardExp);
        w.EndObject();
    }
    w.EndArray();
    return buffer.GetString();
}

// Unlike fromJsonList, this keeps an element whose members cannot be read: the item stays in the
// list with an empty id or zeros, so the number and order of the lines are preserved.
std::vector<MissionItem> missionItemsFromJson(const std::string& text) {
    std::vector<MissionItem> out;
    rapidjson::Document doc;
    if (!parseJson(text, doc, nullptr) || !doc.IsArray()) {
        return out;
    }
    for (const rapidjson::Value& v : doc.GetArray()) {
        MissionItem i;
        i.itemId = textMember(v, "item_id").value_or("");
        i.quantity = static_cast<int>(integerMember(v, "quantity").value_or(0));
        i.rewardCoin = static_cast<int>(integerMember(v, "reward_coin").value_or(0));
        i.rewardExp = static_cast<int>(integerMember(v, "reward_exp").value_or(0));
        out.push_back(i);
    }
    return out;
}

// Shared by the ownerOf lookups below. The query must have one placeholder for the id and give the
// owner as its first column; no matching row gives nullopt.
std::optional<std::string> ownerOf(Database& db, const char* sql, const std::string& id) {
    Statement st(db, sql);
    st.bind(1, id);
    if (!st.step()) {
        return std::nullopt;
    }
    return st.text(0);
}

// readUser takes these columns by position, counting from 0, so a column put in the middle shifts
// all the later numbers there. The last one, at 18, is not a stored column but tells a NULL
// sns_arn from an empty one.
const char* kUserColumns =
    "user_id, facebook_id, email, name, exp, coin, premium_coin, user_level, register_ms, "
    "latest_free_ad_ms, next_drop_item, drop_rate, drop_count, train_score, paint_count, "
    "market_capacity, sns_arn, ab_group, sns_arn IS NULL";

// The statement must already stand on a row selected with kUserColumns.
UserRecord readUser(const Statement& st) {
    UserRecord u;
    u.id = st.text(0);
    u.facebookId = st.text(1);
    u.email = st.text(2);
    u.name = st.text(3);
    u.exp = st.integer(4);
    u.coin = st.integer(5);
    u.premiumCoin = st.integer(6);
    u.level = static_cast<int>(st.integer(7));
    u.registerMs = st.integer(8);
    u.latestFreeAdMs = st.integer(9);
    u.nextDropItem = st.text(10);
    u.dropRate = st.real(11);
    u.dropCount = static_cast<int>(st.integer(12));
    u.trainScore = static_cast<int>(st.integer(13));
    u.paintCount = static_cast<int>(st.integer(14));
    u.marketCapacity = static_cast<int>(st.integer(15));
    // Column 18 is 1 when sns_arn is NULL. Then snsArn stays unset, and savePlayer writes NULL
    // again rather than an empty text.
    if (st.integer(18) == 0) {
        u.snsArn = st.text(16);
    }
    u.abGroup = st.text(17);
    return u;
}

}  // namespace

// Returns a pointer into the objects vector, or null when the id is unknown. Adding or removing
// objects can move the elements, so the pointer must not be kept across such a change.
WorldObject* PlayerState::findObject(const std::string& id) {
    for (WorldObject& o : objects) {
        if (o.id == id) {
            return &o;
        }
    }
    return nullptr;
}

const WorldObject* PlayerState::findObject(const std::string& id) const {
    for (const WorldObject& o : objects) {
        if (o.id == id) {
            return &o;
        }
    }
    return nullptr;
}

// Searches the productions of all objects and returns the object that holds the match, with the
// production's place in that object's list in index. When nothing matches the result is null and
// index is left as it was, so the result must be checked first.
WorldObject* PlayerState::findProduction(const std::string& productionId, size_t* index) {
    for (WorldObject& o : objects) {
        for (size_t i = 0; i < o.productions.size(); ++i) {
            if (o.productions[i].id == productionId) {
                *index = i;
                return &o;
            }
        }
    }
    return nullptr;
}

Mission* PlayerState::findMission(const std::string& id) {
    for (Mission& m : missions) {
        if (m.id == id) {
            return &m;
        }
    }
    return nullptr;
}

VisitorRequest* PlayerState::findRequest(const std::string& id) {
    for (VisitorRequest& r : requests) {
        if (r.id == id) {
            return &r;
        }
    }
    return nullptr;
}

// Counts by model, not by object id. A decoration at (0, 5) counts, and so does an object of
// another sub-class at (0, 0); both coordinates must be 0 for a decoration to be left out.
int PlayerState::countObjects(const std::string& modelId) const {
    int n = 0;
    for (const WorldObject& o : objects) {
        // A decoration at (0, 0) is in the store and does not count as owned.
        const bool inStore = o.subClass == "decoration" && o.x == 0 && o.y == 0;
        if (o.modelId == modelId && !inStore) {
            ++n;
        }
    }
    return n;
}

// Uses find and not the index operator, which would add an entry for an item the player does not
// have. A missing item is the same as a quantity of 0.
int64_t PlayerState::stock(const std::string& itemId) const {
    auto it = stocks.find(itemId);
    return it == stocks.end() ? 0 : it->second;
}

// Takes a signed change: 3 in stock and a delta of -3 remove the entry, so used-up items leave no
// rows behind at the next save. No lower limit is enforced here; a delta of -4 would leave -1, so
// callers compare with stock() first.
void PlayerState::addStock(const std::string& itemId, int64_t delta) {
    int64_t& q = stocks[itemId];
    q += delta;
    if (q == 0) {
        stocks.erase(itemId);
    }
}

// Reads the users row alone, without the player's objects, stocks or other lists. An unknown id
// gives nullopt.
std::optional<UserRecord> loadUserRecord(Database& db, const std::string& userId) {
    Statement st(db,
                 (std::string("SELECT ") + kUserColumns + " FROM users WHERE user_id=?").c_str());
    st.bind(1, userId);
    if (!st.step()) {
        return std::nullopt;
    }
    return readUser(st);
}

bool userExists(Database& db, const std::string& userId) {
    return db.exists("SELECT 1 FROM users WHERE user_id=?", userId);
}

// Only a missing users row makes the result nullopt. Missing rows in the other tables leave empty
// lists or default values, as for a player who has none of those things yet.
std::optional<PlayerState> loadPlayer(Database& db, const std::string& userId) {
    std::optional<UserRecord> user = loadUserRecord(db, userId);
    if (!user) {
        return std::nullopt;
    }
    PlayerState s;
    s.user = *user;
    {
        Statement st(db, "SELECT item_id, quantity FROM stocks WHERE user_id=?");
        st.bind(1, userId);
        while (st.step()) {
            s.stocks[st.text(0)] = st.integer(1);
        }
    }
    {
        // Objects have to be loaded before productions and help requests, which are attached to
        // them by id. The seq order restores the order of the vector at the last save.
        Statement st(db,
                     "SELECT object_id, model_id, sub_class, x, y, rotated, finish_ms, capacity, "
                     "is_launched, help_cooldown_ms, home_id FROM world_objects WHERE user_id=? "
                     "ORDER BY seq");
        st.bind(1, userId);
        while (st.step()) {
            WorldObject o;
            o.id = st.text(0);
            o.modelId = st.text(1);
            o.subClass = st.text(2);
            o.x = static_cast<int>(st.integer(3));
            o.y = static_cast<int>(st.integer(4));
            o.rotated = static_cast<int>(st.integer(5));
            o.finishMs = st.integer(6);
            o.capacity = static_cast<int>(st.integer(7));
            o.isLaunched = static_cast<int>(st.integer(8));
            o.helpCooldownMs = st.integer(9);
            o.homeId = st.text(10);
            s.objects.push_back(o);
        }
    }
    {
        // seq starts at 0 for each object, so rows of different objects mix: two objects with two
        // jobs each arrive as 0, 0, 1, 1. Each object still gets its own jobs in order.
        Statement st(db,
                     "SELECT object_id, production_id, item_id, finish_ms, duration FROM "
                     "productions WHERE user_id=? ORDER BY seq");
        st.bind(1, userId);
        while (st.step()) {
            // A row whose object is not in the list is passed over, and so it is gone from the
            // table after the next save. The same holds for help requests below.
            if (WorldObject* o = s.findObject(st.text(0))) {
                o->productions.push_back(
                    {st.text(1), st.text(2), st.integer(3), static_cast<int>(st.integer(4))});
            }
        }
    }
    {
        Statement st(db,
                     "SELECT object_id, help_request_id, guild_id, type, created_ms, "
                     "completed_ms, production_ids, helper_ids FROM help_requests WHERE "
                     "user_id=?");
        st.bind(1, userId);
        while (st.step()) {
            if (WorldObject* o = s.findObject(st.text(0))) {
                HelpRequest h;
                h.id = st.text(1);
                h.guildId = st.text(2);
                h.type = st.text(3);
                h.createdMs = st.integer(4);
                h.completedMs = st.integer(5);
                h.productionIds = fromJsonList(st.text(6));
                h.helperIds = fromJsonList(st.text(7));
                // An object holds one help request; should several rows name the same object, the
                // last one read stays.
                o->help = h;
            }
        }
    }
    {
        Statement st(db, "SELECT object_id FROM destructions WHERE user_id=? ORDER BY seq");
        st.bind(1, userId);
        while (st.step()) {
            s.destructions.push_back(st.text(0));
        }
    }
    {
        // Missions have no seq column. savePlayer inserts them in list order, and the rowid order
        // brings that back; visitor requests work the same way.
        Statement st(db,
                     "SELECT mission_id, position, holder, reward_coin, reward_exp, "
                     "reward_ticket, trash_end_ms, level_when_create, items FROM missions WHERE "
                     "user_id=? ORDER BY rowid");
        st.bind(1, userId);
        while (st.step()) {
            Mission m;
            m.id = st.text(0);
            m.position = static_cast<int>(st.integer(1));
            m.holder = st.text(2);
            m.rewardCoin = static_cast<int>(st.integer(3));
            m.rewardExp = static_cast<int>(st.integer(4));
            m.rewardTicket = st.text(5);
            m.trashEndMs = st.integer(6);
            m.levelWhenCreate = static_cast<int>(st.integer(7));
            m.items = missionItemsFromJson(st.text(8));
            s.missions.push_back(m);
        }
    }
    {
        Statement st(db,
                     "SELECT request_id, item_id, quantity, price, character_model_id FROM "
                     "visitor_requests WHERE user_id=? ORDER BY rowid");
        st.bind(1, userId);
        while (st.step()) {
            s.requests.push_back({st.text(0), st.text(1), st.text(4),
                                  static_cast<int>(st.integer(2)),
                                  static_cast<int>(st.integer(3))});
        }
    }
    {
        Statement st(db,
                     "SELECT achievement_id, count, tier, is_claimed FROM achievements WHERE "
                     "user_id=?");
        st.bind(1, userId);
        while (st.step()) {
            s.achievements[st.text(0)] = {static_cast<int>(st.integer(1)),
                                          static_cast<int>(st.integer(2)),
                                          static_cast<int>(st.integer(3))};
        }
    }
    {
        Statement st(db, "SELECT last_action_ms, drop_earned FROM player_guards WHERE user_id=?");
        st.bind(1, userId);
        // savePlayer writes one row per player here, so a single step is enough. Without a row the
        // guards keep their defaults.
        if (st.step()) {
            s.guards.lastActionMs = st.integer(0);
            s.guards.dropEarned = st.integer(1) != 0;
        }
    }
    {
        Statement st(db,
                     "SELECT character_model_id, rest_end_ms FROM visitor_rests WHERE user_id=?");
        st.bind(1, userId);
        while (st.step()) {
            s.guards.visitorRestEndMs[st.text(0)] = st.integer(1);
        }
    }
    {
        // Loads whom this player follows, not who follows this player.
        Statement st(db, "SELECT followed_id FROM follows WHERE follower_id=?");
        st.bind(1, userId);
        while (st.step()) {
            s.following.insert(st.text(0));
        }
    }
    return s;
}

// Writes the whole state, not the differences: whatever is missing from s is deleted from the
// tables. Saving an older copy therefore undoes changes saved since it was loaded. The function
// opens no transaction of its own, so keeping the many statements together is up to the caller.
void savePlayer(Database& db, const PlayerState& s) {
    const std::string& id = s.user.id;
    {
        // The users row is inserted for a new player and updated in place for a known one, unlike
        // the other tables, which are emptied and refilled. A new column must be added to the
        // column list, the placeholders, the update part and the binds.
        Statement st(db,
                     "INSERT INTO users (user_id, facebook_id, email, name, exp, coin, "
                     "premium_coin, user_level, register_ms, latest_free_ad_ms, next_drop_item, "
                     "drop_rate, drop_count, train_score, paint_count, market_capacity, sns_arn, "
                     "ab_group) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) "
                     "ON CONFLICT(user_id) DO UPDATE SET facebook_id=excluded.facebook_id, "
                     "email=excluded.email, name=excluded.name, exp=excluded.exp, "
                     "coin=excluded.coin, premium_coin=excluded.premium_coin, "
                     "user_level=excluded.user_level, register_ms=excluded.register_ms, "
                     "latest_free_ad_ms=excluded.latest_free_ad_ms, "
                     "next_drop_item=excluded.next_drop_item, drop_rate=excluded.drop_rate, "
                     "drop_count=excluded.drop_count, train_score=excluded.train_score, "
                     "paint_count=excluded.paint_count, "
                     "market_capacity=excluded.market_capacity, sns_arn=excluded.sns_arn, "
                     "ab_group=excluded.ab_group");
        const UserRecord& u = s.user;
        st.bind(1, u.id).bind(2, u.facebookId).bind(3, u.email).bind(4, u.name);
        st.bind(5, u.exp).bind(6, u.coin).bind(7, u.premiumCoin).bind(8, u.level);
        st.bind(9, u.registerMs).bind(10, u.latestFreeAdMs).bind(11, u.nextDropItem);
        st.bind(12, u.dropRate).bind(13, u.dropCount).bind(14, u.trainScore);
        st.bind(15, u.paintCount).bind(16, u.marketCapacity);
        // A parameter that is never bound counts as NULL in SQLite, so skipping the bind stores a
        // missing snsArn as NULL.
        if (u.snsArn) {
            st.bind(17, *u.snsArn);
        }
        st.bind(18, u.abGroup);
        st.run();
    }
    // Each table named here must have a user_id column and be filled again below; a table added to
    // only one of the two places would lose its rows or collect repeated ones. The names are
    // joined into the text because SQL cannot bind a table name.
    for (const char* table :
         {"stocks", "world_objects", "productions", "help_requests", "destructions", "missions",
          "visitor_requests", "achievements", "player_guards", "visitor_rests"}) {
        Statement del(db, (std::string("DELETE FROM ") + table + " WHERE user_id=?").c_str());
        del.bind(1, id);
        del.run();
    }
    {
        // Handled apart because the player's column here is follower_id. Rows in which others
        // follow this player belong to their states and stay.
        Statement del(db, "DELETE FROM follows WHERE follower_id=?");
        del.bind(1, id);
        del.run();
    }
    {
        Statement st(db, "INSERT INTO stocks (user_id, item_id, quantity) VALUES (?,?,?)");
        for (const auto& [item, quantity] : s.stocks) {
            st.bind(1, id).bind(2, item).bind(3, quantity);
            st.run();
        }
    }
    {
        // The three statements are prepared once and bound anew for every row. Each pass sets all
        // their parameters, so no value of the previous object carries over.
        Statement obj(db,
                      "INSERT INTO world_objects (object_id, user_id, seq, model_id, sub_class, "
                      "x, y, rotated, finish_ms, capacity, is_launched, help_cooldown_ms, "
                      "home_id) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        Statement job(db,
                      "INSERT INTO productions (production_id, user_id, object_id, seq, item_id, "
                      "finish_ms, duration) VALUES (?,?,?,?,?,?,?)");
        Statement help(db,
                       "INSERT INTO help_requests (help_request_id, user_id, object_id, "
                       "guild_id, type, created_ms, completed_ms, production_ids, helper_ids) "
                       "VALUES (?,?,?,?,?,?,?,?,?)");
        int seq = 0;
        for (const WorldObject& o : s.objects) {
            obj.bind(1, o.id).bind(2, id).bind(3, seq++).bind(4, o.modelId).bind(5, o.subClass);
            obj.bind(6, o.x).bind(7, o.y).bind(8, o.rotated).bind(9, o.finishMs);
            obj.bind(10, o.capacity).bind(11, o.isLaunched).bind(12, o.helpCooldownMs);
            obj.bind(13, o.homeId);
            obj.run();
            // Restarts for every object, while seq runs on over the whole list.
            int jobSeq = 0;
            for (const Production& p : o.productions) {
                job.bind(1, p.id).bind(2, id).bind(3, o.id).bind(4, jobSeq++).bind(5, p.itemId);
                job.bind(6, p.finishMs).bind(7, p.duration);
                job.run();
            }
            // An object without a help request writes no row, and the earlier row is already
            // deleted, so clearing help in memory removes the request from the database.
            if (o.help) {
                const HelpRequest& h = *o.help;
                help.bind(1, h.id).bind(2, id).bind(3, o.id).bind(4, h.guildId).bind(5, h.type);
                help.bind(6, h.createdMs).bind(7, h.completedMs);
                help.bind(8, toJsonList(h.productionIds)).bind(9, toJsonList(h.helperIds));
                help.run();
            }
        }
    }
    {
        // The list holds only object ids, so seq is what keeps their order.
        Statement st(db, "INSERT INTO destructions (user_id, object_id, seq) VALUES (?,?,?)");
        int seq = 0;
        for (const std::string& d : s.destructions) {
            st.bind(1, id).bind(2, d).bind(3, seq++);
            st.run();
        }
    }
    {
        Statement st(db,
                     "INSERT INTO missions (mission_id, user_id, position, holder, reward_coin, "
                     "reward_exp, reward_ticket, trash_end_ms, level_when_create, items) VALUES "
                     "(?,?,?,?,?,?,?,?,?,?)");
        for (const Mission& m : s.missions) {
            st.bind(1, m.id).bind(2, id).bind(3, m.position).bind(4, m.holder);
            st.bind(5, m.rewardCoin).bind(6, m.rewardExp).bind(7, m.rewardTicket);
            // The mission's lines go into one JSON column, so reading or changing them takes the
            // whole list.
            st.bind(8, m.trashEndMs)
                .bind(9, m.levelWhenCreate)
                .bind(10, missionItemsToJson(m.items));
            st.run();
        }
    }
    {
        Statement st(db,
                     "INSERT INTO visitor_requests (request_id, user_id, item_id, quantity, "
                     "price, character_model_id) VALUES (?,?,?,?,?,?)");
        for (const VisitorRequest& r : s.requests) {
            st.bind(1, r.id).bind(2, id).bind(3, r.itemId).bind(4, r.quantity).bind(5, r.price);
            st.bind(6, r.characterModelId);
            st.run();
        }
    }
    {
        Statement st(db,
                     "INSERT INTO achievements (user_id, achievement_id, count, tier, is_claimed) "
                     "VALUES (?,?,?,?,?)");
        for (const auto& [aid, a] : s.achievements) {
            st.bind(1, id).bind(2, aid).bind(3, a.count).bind(4, a.tier).bind(5, a.isClaimed);
            st.run();
        }
    }
    {
        Statement st(db,
                     "INSERT INTO player_guards (user_id, last_action_ms, drop_earned) VALUES "
                     "(?,?,?)");
        // The flag is stored as 1 or 0, and loading treats every value other than 0 as true.
        st.bind(1, id).bind(2, s.guards.lastActionMs).bind(3, s.guards.dropEarned ? 1 : 0);
        st.run();
    }
    {
        Statement st(db,
                     "INSERT INTO visitor_rests (user_id, character_model_id, rest_end_ms) "
                     "VALUES (?,?,?)");
        // Every entry is written, including rests whose end has already passed; nothing is pruned
        // here.
        for (const auto& [character, endMs] : s.guards.visitorRestEndMs) {
            st.bind(1, id).bind(2, character).bind(3, endMs);
            st.run();
        }
    }
    {
        Statement st(db, "INSERT INTO follows (follower_id, followed_id) VALUES (?,?)");
        for (const std::string& f : s.following) {
            st.bind(1, id).bind(2, f);
            st.run();
        }
    }
}

// Looks across all players, so a command can find whose state to load when it knows only the id.
// Like the three lookups below, it reads the tables, and changes in a loaded state do not show
// until savePlayer has run.
std::optional<std::string> ownerOfProduction(Database& db, const std::string& id) {
    return ownerOf(db, "SELECT user_id FROM productions WHERE production_id=?", id);
}

std::optional<std::string> ownerOfHelpRequest(Database& db, const std::string& id) {
    return ownerOf(db, "SELECT user_id FROM help_requests WHERE help_request_id=?", id);
}

std::optional<std::string> ownerOfMission(Database& db, const std::string& id) {
    return ownerOf(db, "SELECT user_id FROM missions WHERE mission_id=?", id);
}

std::optional<std::string> ownerOfVisitorRequest(Database& db, const std::string& id) {
    return ownerOf(db, "SELECT user_id FROM visitor_requests WHERE request_id=?", id);
}

}  // namespace farmsrv
