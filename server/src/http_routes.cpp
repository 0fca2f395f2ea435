/*
 * Connects the game's URLs to functions that build JSON replies, each wrapped by okReply in an
 * envelope of server state and data. Reads run through readOnly, on the thread's own connection
 * and in one snapshot; the visit to the character's farm runs through guarded, on core.db under
 * core.mutex, because it opens a transaction. Posted batches are collected here and passed to
 * handleActionPost. The functions return an HttpReply and leave the response to send. The
 * installed handlers keep a reference to core, so it must outlive the server.
 */
#include "server/src/http_routes.h"

#include "server/src/accounts.h"
#include "server/src/batch_service.h"
#include "server/src/data_set.h"
#include "server/src/device_key.h"
#include "server/src/guild_repo.h"
#include "server/src/ids.h"
#include "server/src/json_util.h"
#include "server/src/market_repo.h"
#include "server/src/player_repo.h"
#include "server/src/server_core.h"
#include "server/src/wire_format.h"

#include <httplib.h>

namespace farmsrv {
namespace {

// 1,048,576 bytes. It serves both as the library's payload limit and as the limit the action
// handler applies while it reads.
constexpr size_t kMaxBodyBytes = 1 << 20;
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

// {"state": {...}, "data": <written by body>}
template <typename Body>
HttpReply okReply(ServerCore& core, Body body) {
    // The body must write exactly one JSON value, since it fills the "data" key. It runs before
    // this function returns, so callers can pass lambdas that capture their locals by reference.
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    w.Key("state");
    writeStateObject(w, 0, core.now());
    w.Key("data");
    body(w);
    w.EndObject();
    return {200, buffer.GetString()};
}

// A reply sent with a body is final: the error handler at the end of installRoutes fills in only
// responses whose body is empty.
void send(httplib::Response& res, const HttpReply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, "application/json; charset=utf-8");
}

void writeMarketOf(JsonWriter& w, Database& db, const UserRecord& owner) {
    writeMarket(w, owner.id, owner.marketCapacity, ordersOfSeller(db, owner.id));
}

// An advert whose seller record cannot be loaded is still written, with an empty name and level 1,
// whereas writeFriends drops an id it cannot load.
void writeAdverts(JsonWriter& w, ServerCore& core, Database& db, const std::string& viewer) {
    w.StartArray();
    for (const SaleOrder& o : runningAdverts(db, viewer, core.now(), core.data.advertLimit())) {
        std::optional<UserRecord> seller = loadUserRecord(db, o.sellerId);
        writeAdvert(w, o, seller ? seller->name : std::string(), seller ? seller->level : 1);
    }
    w.EndArray();
}

// The array can be shorter than ids, because ids without a user record are skipped.
void writeFriends(JsonWriter& w, Database& db, const std::vector<std::string>& ids) {
    w.StartArray();
    for (const std::string& id : ids) {
        std::optional<UserRecord> u = loadUserRecord(db, id);
        if (!u) {
            continue;
        }
        w.StartObject();
        writeText(w, "facebook_id", "");
        writeText(w, "user_id", u->id);
        writeText(w, "name", u->name);
        writeDecimal(w, "user_level", u->level);
        w.EndObject();
    }
    w.EndArray();
}

// The login token and the own world go only to the device the account was made on.
bool fromAccountDevice(ServerCore& core, Database& db, const std::string& u,
                       const std::string& deviceKey) {
    // The match is read on the caller's connection, but a first binding is a write and so goes to
    // core.db under the writers' lock. That mutex is not recursive: never call this from code run
    // by guarded.
    const DeviceMatch match = matchDevice(db, u, deviceKey);
    if (match == DeviceMatch::Same) {
        return true;
    }
    if (match == DeviceMatch::Unbound) {
        // An account from before device keys: the writer binds the first key.
        std::lock_guard<std::mutex> lock(core.mutex);
        bindDevice(core.db, u, deviceKey);
        return true;
    }
    logLine("request for " + u + " refused: not the account's device");
    return false;
}

// A malformed id gets 400, and a known account on another device 403. An unknown account gets a
// normal 200 with an empty token and a null user.
HttpReply userData(ServerCore& core, Database& db, const std::string& u,
                   const std::string& deviceKey) {
    if (!isAccountId(u)) {
        return errorReply(core, 400, "not an account id");
    }
    // The device is compared only when a token exists, as an unknown account has no device to
    // compare with. A token whose player state does not load also ends in the registration answer
    // below.
    std::optional<std::string> token = tokenOf(db, u);
    if (token && !fromAccountDevice(core, db, u, deviceKey)) {
        return errorReply(core, 403, "not the account's device");
    }
    std::optional<PlayerState> s = token ? loadPlayer(db, u) : std::nullopt;
    if (!s) {
        // An unknown account: the client registers it.
        return okReply(core, [](JsonWriter& w) {
            w.StartObject();
            writeText(w, "token", "");
            w.Key("user");
            w.Null();
            w.EndObject();
        });
    }
    std::vector<std::string> followers;
    {
        Statement st(db, "SELECT follower_id FROM follows WHERE followed_id=? ORDER BY 1");
        st.bind(1, u);
        while (st.step()) {
            followers.push_back(st.text(0));
        }
    }
    const std::vector<std::string> following(s->following.begin(), s->following.end());
    // A rolling window of 24 hours, not a calendar day, worked out once so that all the counters
    // below share the same start.
    const int64_t dayAgo = core.now() - kDayMs;
    return okReply(core, [&](JsonWriter& w) {
        w.StartObject();
        writeText(w, "token", *token);
        w.Key("user");
        writeUserRecord(w, s->user, false);
        w.Key("user_statistic");
        w.StartObject();
        // Each kind gives two fields, such as help_requested over all time (from 0) and
        // help_requested_24 since dayAgo.
        for (const char* kind : {"requested", "completed", "others"}) {
            writeNumber(w, (std::string("help_") + kind).c_str(), countHelpEvents(db, u, kind, 0));
            writeNumber(w, (std::string("help_") + kind + "_24").c_str(),
                        countHelpEvents(db, u, kind, dayAgo));
        }
        w.EndObject();
        w.Key("stocks");
        w.StartObject();
        // Entries with a quantity of zero or less are left out. The id premium-coin contains a "-"
        // and would pass the test for one, so it is excluded by name.
        for (const auto& [item, quantity] : s->stocks) {
            // Items only: the currencies travel in the user record, and an id
            // without "-" would be sorted into the wrong store at login.
            if (quantity > 0 && item.find('-') != std::string::npos && item != "premium-coin") {
                w.Key(item.c_str());
                w.String(decimalText(quantity).c_str());
            }
        }
        w.EndObject();
        w.Key("achievements");
        w.StartObject();
        for (const auto& [id, a] : s->achievements) {
            w.Key(id.c_str());
            w.StartObject();
            writeText(w, "user_id", u);
            writeDecimal(w, "count", a.count);
            writeDecimal(w, "tier", a.tier);
            writeDecimal(w, "is_claimed", a.isClaimed);
            w.EndObject();
        }
        w.EndObject();
        w.Key("followers");
        writeFriends(w, db, followers);
        // The key reads from the user's side: it lists the accounts this user follows, while
        // "followers" above lists those who follow the user.
        w.Key("followed_by");
        writeFriends(w, db, following);
        w.Key("sns_arn");
        if (s->user.snsArn) {
            w.String(s->user.snsArn->c_str());
        } else {
            w.Null();
        }
        w.Key("ab_test");
        w.StartObject();
        w.Key("guild_size");
        w.StartObject();
        writeText(w, "ab_test_id", "guild_size");
        writeText(w, "group", s->user.abGroup);
        w.EndObject();
        w.EndObject();
        w.EndObject();
    });
}

// Unlike userData, an unknown or malformed id is an error here, not a cue to register. The token
// is looked up before the player is loaded, so a player without a token also gets 404.
HttpReply ownBundle(ServerCore& core, Database& db, const std::string& u,
                    const std::string& deviceKey) {
    std::optional<PlayerState> s =
        isAccountId(u) && tokenOf(db, u) ? loadPlayer(db, u) : std::nullopt;
    if (!s) {
        return errorReply(core, 404, "no such user");
    }
    if (!fromAccountDevice(core, db, u, deviceKey)) {
        return errorReply(core, 403, "not the account's device");
    }
    const std::string& staticData = core.data.wireStaticData();
    return okReply(core, [&](JsonWriter& w) {
        w.StartObject();
        w.Key("static-data");
        // RawValue copies the text into the output without checking it, so wireStaticData must
        // already be one complete JSON object; a stray character there would break the whole
        // answer.
        w.RawValue(staticData.data(), staticData.size(), rapidjson::kObjectType);
        w.Key("world");
        w.StartObject();
        w.Key("data");
        w.StartObject();
        w.Key("world_object");
        writeWorldObjects(w, *s, true);
        w.Key("destructions");
        writeDestructions(w, *s);
        w.Key("missions");
        writeMissions(w, *s);
        w.Key("requests");
        writeVisitorRequests(w, *s);
        w.EndObject();
        w.EndObject();
        w.Key("advertisement");
        w.StartObject();
        w.Key("data");
        writeAdverts(w, core, db, u);
        w.EndObject();
        w.Key("market");
        w.StartObject();
        w.Key("data");
        writeMarketOf(w, db, s->user);
        w.EndObject();
        w.EndObject();
    });
}

// Shared by both kinds of visit, so a friend's farm and the character's farm have the same shape.
// It adds the user record, which ownBundle leaves to userData, and omits missions and visitor
// requests.
void writeVisitedWorld(JsonWriter& w, const PlayerState& s) {
    w.StartObject();
    w.Key("data");
    w.StartObject();
    w.Key("world_object");
    writeWorldObjects(w, s, false);
    w.Key("user");
    writeUserRecord(w, s.user, true);
    w.Key("destructions");
    writeDestructions(w, s);
    w.EndObject();
    w.EndObject();
}

// Asks for no device key, so whatever is added to this answer or to writeVisitedWorld reaches
// visitors and not just the owner.
HttpReply friendBundle(ServerCore& core, Database& db, const std::string& friendId) {
    std::optional<PlayerState> s = isOpaqueId(friendId) ? loadPlayer(db, friendId) : std::nullopt;
    if (!s) {
        return errorReply(core, 404, "no such user");
    }
    return okReply(core, [&](JsonWriter& w) {
        w.StartObject();
        w.Key("world");
        writeVisitedWorld(w, *s);
        w.Key("market");
        w.StartObject();
        w.Key("data");
        writeMarketOf(w, db, s->user);
        w.EndObject();
        w.EndObject();
    });
}

// Works on core.db and must be called with core.mutex held, which its route does through guarded.
HttpReply npcBundle(ServerCore& core, const std::string& npcId, const std::string& visitor) {
    // The cheap comparisons come first, so the token query runs only for the right character and a
    // well-formed visitor id.
    if (npcId != core.data.npcUserId() || !isAccountId(visitor) || !tokenOf(core.db, visitor)) {
        return errorReply(core, 404, "no such character or visitor");
    }
    std::optional<PlayerState> s = loadPlayer(core.db, npcId);
    if (!s) {
        return errorReply(core, 404, "the character's farm is missing");
    }
    // Opened after the early returns, so a refused visit starts no transaction. The commit comes
    // before the JSON is built, from slots already held in memory.
    Transaction tx(core.db);
    const std::vector<DailyStoreSlot> store = dailyStoreOf(core.db, core.data, visitor, core.now());
    tx.commit();
    return okReply(core, [&](JsonWriter& w) {
        w.StartObject();
        w.Key("world");
        writeVisitedWorld(w, *s);
        w.Key("market");
        w.StartObject();
        w.Key("data");
        w.StartObject();
        // The character's market carries just its user id; no orders are written, as they are for
        // a friend.
        writeText(w, "user_id", npcId);
        w.EndObject();
        w.EndObject();
        w.Key("daily-store");
        w.StartObject();
        w.Key("data");
        w.StartArray();
        // Slots are not filtered: one that is unavailable is still sent, with its flag false.
        for (const DailyStoreSlot& slot : store) {
            w.StartObject();
            writeNumber(w, "position", slot.position);
            writeNumber(w, "quantity", slot.quantity);
            writeNumber(w, "price", slot.price);
            writeText(w, "item_id", slot.itemId);
            writeBool(w, "available", slot.available);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
        w.EndObject();
    });
}

HttpReply guildData(ServerCore& core, Database& db, const std::string& u) {
    if (!isAccountId(u) || !userExists(db, u)) {
        return errorReply(core, 404, "no such user");
    }
    // A membership that points to a guild no longer stored is treated like no membership at all.
    std::optional<GuildMember> member = membershipOf(db, u);
    std::optional<Guild> guild = member ? findGuild(db, member->guildId) : std::nullopt;
    if (!guild) {
        // Any array means: no guild.
        return okReply(core, [](JsonWriter& w) {
            w.StartArray();
            w.EndArray();
        });
    }
    const std::vector<GuildDialog> dialogs = recentDialogs(db, guild->id, kGuildDialogLimit);
    return okReply(core, [&](JsonWriter& w) {
        w.StartObject();
        w.Key("guild");
        writeGuild(w, db, *guild);
        w.Key("dialogs");
        writeDialogs(w, db, dialogs);
        w.EndObject();
    });
}

// Uses the same advertisement and data nesting as ownBundle, so both answers have the adverts in
// the same place.
HttpReply advertPoll(ServerCore& core, Database& db, const std::string& u) {
    if (!isAccountId(u) || !userExists(db, u)) {
        return errorReply(core, 404, "no such user");
    }
    return okReply(core, [&](JsonWriter& w) {
        w.StartObject();
        w.Key("advertisement");
        w.StartObject();
        w.Key("data");
        writeAdverts(w, core, db, u);
        w.EndObject();
        w.EndObject();
    });
}

// Loads only the user record, not the whole player, since a market needs no more than the owner's
// id and capacity besides the orders.
HttpReply marketRead(ServerCore& core, Database& db, const std::string& owner) {
    std::optional<UserRecord> u = isOpaqueId(owner) ? loadUserRecord(db, owner) : std::nullopt;
    if (!u) {
        return errorReply(core, 404, "no such market");
    }
    return okReply(core, [&](JsonWriter& w) { writeMarketOf(w, db, *u); });
}

// Runs a change of state under the writers' lock.
template <typename Fn>
void guarded(ServerCore& core, httplib::Response& res, Fn fn) {
    // Held while fn runs and its reply is copied into res. Anything fn calls must not lock
    // core.mutex again, or the thread would block itself.
    std::lock_guard<std::mutex> lock(core.mutex);
    send(res, fn());
}

// Runs a read on this thread's own connection, in one snapshot, beside the
// writers: the write-ahead log serves readers while a writer works.
template <typename Fn>
void readOnly(ServerCore& core, httplib::Response& res, Fn fn) {
    // The function given must read through this db and not core.db, which belongs to the writers.
    // With one snapshot, a token, a player and a friend list read in turn agree even if a batch
    // commits in between.
    Database& db = core.readConnection();
    Snapshot snapshot(db);
    send(res, fn(db));
}

}  // namespace

void installRoutes(httplib::Server& http, ServerCore& core) {
    const std::string p = "/brackenly_1";
    http.set_payload_max_length(kMaxBodyBytes);

    // Answers with an empty object; the real static data travels in ownBundle.
    http.Get(p + "/static-data/game-parameter/1",
             [&core](const httplib::Request&, httplib::Response& res) {
                 send(res, okReply(core, [](JsonWriter& w) {
                          w.StartObject();
                          w.EndObject();
                      }));
             });
    // The library matches a pattern against the whole path, and [^/]+ takes one segment. That says
    // nothing about the id's form, so each function called checks it.
    http.Get(p + R"(/user/1/user-id/([^/]+))", [&core](const httplib::Request& req,
                                                       httplib::Response& res) {
        readOnly(core, res, [&](Database& db) {
            return userData(core, db, req.matches[1], req.get_header_value(kDeviceKeyHeader));
        });
    });
    http.Get(p + R"(/bundle/market/advertisement/world/mastery/static-data/1/([^/]+)/0)",
             [&core](const httplib::Request& req, httplib::Response& res) {
                 readOnly(core, res, [&](Database& db) {
                     return ownBundle(core, db, req.matches[1],
                                      req.get_header_value(kDeviceKeyHeader));
                 });
             });
    http.Get(
        p + R"(/guild/1/([^/]+))", [&core](const httplib::Request& req, httplib::Response& res) {
            readOnly(core, res, [&](Database& db) { return guildData(core, db, req.matches[1]); });
        });
    http.Get(p + R"(/bundle/world-visit/market/1/([^/]+))", [&core](const httplib::Request& req,
                                                                    httplib::Response& res) {
        readOnly(core, res, [&](Database& db) { return friendBundle(core, db, req.matches[1]); });
    });
    // The first segment is the character and the second the visitor, in the order npcBundle takes
    // them.
    http.Get(p + R"(/bundle/world-visit/market/daily-store/1/([^/]+)/([^/]+))",
             [&core](const httplib::Request& req, httplib::Response& res) {
                 guarded(core, res,
                         [&] { return npcBundle(core, req.matches[1], req.matches[2]); });
             });
    http.Get(p + R"(/bundle/cargo/advertisement/1/([^/]+))", [&core](const httplib::Request& req,
                                                                     httplib::Response& res) {
        readOnly(core, res, [&](Database& db) { return advertPoll(core, db, req.matches[1]); });
    });
    // The suffix is cut off the end: abc-market-1 gives abc, and an id that itself ends in
    // -market-1 loses only the last one.
    http.Get(p + R"(/market/1/([^/]+)-market-1)", [&core](const httplib::Request& req,
                                                          httplib::Response& res) {
        readOnly(core, res, [&](Database& db) { return marketRead(core, db, req.matches[1]); });
    });
    // A handler with its own content reader gets the body as bytes: the library
    // would otherwise form-decode a form-typed body and refuse one above 8 KiB,
    // and the game posts its batches form-typed.
    http.Post(p + "/action/1", [&core](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
        // Refused before anything is read, because the reader call below takes the body as one run
        // of bytes, not as separate parts.
        if (req.is_multipart_form_data()) {
            send(res, errorReply(core, 400, "the body must be d= and the JSON text"));
            return;
        }
        std::string body;
        // Returning false stops the reading, so a body sent without a length cannot grow past the
        // limit by more than one piece. Exactly 1,048,576 bytes still pass.
        const bool complete = reader([&body](const char* data, size_t length) {
            body.append(data, length);
            return body.size() <= kMaxBodyBytes;
        });
        if (!complete) {
            // The library skips a body whose announced length passes the limit.
            const std::optional<int64_t> announced =
                parseDecimal(req.get_header_value("Content-Length"));
            // Tells a refusal for size from a broken transfer. With 2,000,000 bytes announced,
            // body is still empty but the announced length gives 413; with 5,000 announced and
            // 3,000 received, neither test holds and the answer is 400.
            const bool tooLarge = body.size() > kMaxBodyBytes ||
                                  (announced && *announced > static_cast<int64_t>(kMaxBodyBytes));
            send(res, tooLarge ? errorReply(core, 413, "the body is too large")
                               : errorReply(core, 400, "the body is incomplete"));
            return;
        }
        // The raw target keeps the query exactly as sent.
        const size_t q = req.target.find('?');
        // Nothing is decoded: a target ending in ?a=%2B gives a=%2B. Without a question mark, or
        // with nothing after it, the query is empty.
        const std::string query = q == std::string::npos ? "" : req.target.substr(q + 1);
        send(res, handleActionPost(core, query, body, req.get_header_value(kDeviceKeyHeader)));
    });

    // By the time this runs, unwinding has released guarded's lock or readOnly's snapshot. The
    // exception's text goes to the log only; the client gets a fixed message.
    http.set_exception_handler(
        [&core](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown error";
            try {
                // An exception_ptr cannot be inspected directly, so it is thrown again to reach
                // its message. Anything not derived from std::exception keeps the default text.
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            logLine("http: " + req.method + " " + req.path + " failed: " + what);
            send(res, errorReply(core, 500, "server failure"));
        });
    // The library calls this for error statuses, including those set by the functions above; their
    // JSON bodies are kept, and the status is preserved when a body is filled in.
    http.set_error_handler([&core](const httplib::Request&, httplib::Response& res) {
        // Errors without a body of their own: unknown paths (404), oversized bodies (413).
        if (res.body.empty()) {
            send(res, errorReply(core, res.status,
                                 res.status == 404 ? "unknown path" : "request refused"));
        }
    });
}

}  // namespace farmsrv
