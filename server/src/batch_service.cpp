/*
 * Turns one HTTP post into either a new account or a batch of game actions applied to a stored
 * player. handleActionPost decodes the query, reads the JSON envelope and then takes core.mutex,
 * which both paths hold until their reply is built. A lone register action goes to handleRegister
 * before the token check, because a new account has no token yet; everything else must prove its
 * token before handleBatch runs. A batch loads the player once, runs its actions in order on that
 * state, and commits the saved player together with the answer, so a repeated uid gets the stored
 * text back.
 */
#include "server/src/batch_service.h"

#include "server/src/accounts.h"
#include "server/src/action_rules.h"
#include "server/src/data_set.h"
#include "server/src/device_key.h"
#include "server/src/ids.h"
#include "server/src/json_util.h"
#include "server/src/player_repo.h"
#include "server/src/server_core.h"
#include "server/src/time_text.h"
#include "server/src/wire_format.h"

#include <algorithm>
#include <map>

namespace farmsrv {
namespace {

// How far an action's timestamp may lie from the server clock. A batch waits
// in the client's queue and its retries for at most 120 s, so ten minutes in
// the past cover every honest batch while an action cannot be dated back to
// skip a wait; the future is only clock skew.
constexpr int64_t kPastSlackMs = 10LL * 60 * 1000;
// This also serves as the tolerance for an action stamped behind the account's last accepted one.
constexpr int64_t kFutureSlackMs = 60LL * 1000;

// Returns -1 for a character that is no hex digit, which percentDecode turns into a failure.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// On failure the output keeps what was decoded so far, so callers must drop it.
bool percentDecode(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%') {
            // Both digits must exist: "%4" has size 2, and 0 + 2 >= 2 fails, while "%41" has size
            // 3 and gives 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= in.size()) {
                return false;
            }
            const int hi = hexValue(in[i + 1]);
            const int lo = hexValue(in[i + 2]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (in[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(in[i]);
        }
    }
    return true;
}

// The first value of each key; false for a malformed escape.
bool parseQuery(const std::string& query, std::map<std::string, std::string>& out) {
    size_t start = 0;
    // The last round sets start to size + 1, which ends the loop. With "a=1&" start reaches 4,
    // equal to the size, so one more round sees an empty pair and skips it.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            std::string key;
            std::string value;
            // The pair is split before decoding, so an escaped "&" or "=" stays inside its key or
            // value. Without "=", eq is npos: substr takes the whole pair as the key and the value
            // is empty.
            if (!percentDecode(pair.substr(0, eq), key) ||
                !percentDecode(eq == std::string::npos ? "" : pair.substr(eq + 1), value)) {
                return false;
            }
            out.emplace(key, value);
        }
        start = end + 1;
    }
    return true;
}

// The elements must already be a complete JSON array, since RawValue copies the text into the
// answer without checking it.
std::string answerText(ServerCore& core, const std::string& elements) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    w.Key("state");
    writeStateObject(w, 0, core.now());
    w.Key("data");
    w.RawValue(elements.data(), elements.size(), rapidjson::kArrayType);
    w.EndObject();
    return buffer.GetString();
}

// Both pointers lead into doc, so they hold only while doc lives and is not parsed again. They are
// safe to dereference only after readEnvelope has returned true.
struct Envelope {
    rapidjson::Document doc;
    const rapidjson::Value* data = nullptr;
    const rapidjson::Value* actions = nullptr;
};

// The bytes after "d=" are the JSON text as they are: a form decoder would turn
// "+" into a blank and cut the text at "&".
bool readEnvelope(const std::string& body, Envelope& env, std::string* problem) {
    // A body shorter than two characters compares unequal rather than throwing, so substr(2) below
    // is always in range.
    if (body.compare(0, 2, "d=") != 0) {
        *problem = "the body must begin with d=";
        return false;
    }
    std::string error;
    if (!parseJson(body.substr(2), env.doc, &error)) {
        *problem = "the envelope is not JSON: " + error;
        return false;
    }
    env.data = findMember(env.doc, "data");
    if (env.data == nullptr || !env.data->IsObject()) {
        *problem = "the envelope has no \"data\" object";
        return false;
    }
    env.actions = findMember(*env.data, "actions");
    if (env.actions == nullptr || !env.actions->IsArray()) {
        *problem = "the envelope has no \"actions\" array";
        return false;
    }
    return true;
}

// A register that shares its envelope with other actions does not count here and goes through the
// token check like any batch.
bool isRegisterEnvelope(const Envelope& env) {
    if (env.actions->Size() != 1) {
        return false;
    }
    return textMember((*env.actions)[0], "type").value_or("") == "register";
}

// No token is checked on this path. Instead the account id must appear consistently in the query,
// the envelope, the world id and the action's parameters, and the device key decides whether an
// existing account may answer.
HttpReply handleRegister(ServerCore& core, const std::string& u, const std::string& uid,
                         const Envelope& env, const std::string& deviceKey) {
    const rapidjson::Value& action = (*env.actions)[0];
    const rapidjson::Value* params = findMember(action, "parameters");
    const bool shapeOk = textMember(*env.data, "user_id").value_or("") == u &&
                         textMember(*env.data, "world_id").value_or("") == u + "-farm" &&
                         textMember(*env.data, "uid").value_or("") == uid &&
                         textMember(*env.data, "type").value_or("") == "general" &&
                         params != nullptr && textMember(*params, "user_id").value_or("") == u;
    if (!shapeOk || !isAccountId(u)) {
        return errorReply(core, 400, "malformed register post");
    }
    if (!isDeviceKey(deviceKey)) {
        return errorReply(core, 400, "a registration needs the device key");
    }
    // Stays empty unless an account is created below, and so tells the code after the transaction
    // whether a broker login is due.
    std::string brokerHash;
    {
        Transaction tx(core.db);
        // A retried register of an account that exists already succeeds without
        // changes, from the device that made it.
        if (!tokenOf(core.db, u)) {
            brokerHash = createAccount(core.db, core.data, u, deviceKey, core.now());
        } else {
            const DeviceMatch match = matchDevice(core.db, u, deviceKey);
            if (match == DeviceMatch::Other) {
                return errorReply(core, 403, "the account belongs to another device");
            }
            // An existing account with no device yet is tied to the key sent with this post, so a
            // later register from a different key is refused.
            if (match == DeviceMatch::Unbound) {
                bindDevice(core.db, u, deviceKey);
            }
        }
        tx.commit();
    }
    // The login is added only after the commit, so the broker never learns of an account whose
    // creation was not stored.
    if (!brokerHash.empty()) {
        logLine("registered account " + u);
        core.addBrokerLogin(u, brokerHash);
    }
    return {200, answerText(core, "[{\"action\":\"register\",\"code\":0}]")};
}

// Passing null for the user leaves the drop fields out. Otherwise they show the state at the time
// of the call, which in handleBatch is after the action ran.
void writeElement(JsonWriter& w, const std::string& type, int code, const UserRecord* user) {
    w.StartObject();
    writeText(w, "action", type);
    writeNumber(w, "code", code);
    if (user != nullptr) {
        writeText(w, "next_drop_item", user->nextDropItem);
        w.Key("drop_convertion_rate");
        w.Double(user->dropRate);
    }
    w.EndObject();
}

// The caller must hold core.mutex and have matched the token. A bad envelope refuses the whole
// batch, whereas a bad action only gets its own code in the answer.
HttpReply handleBatch(ServerCore& core, const std::string& u, const std::string& uid,
                      const Envelope& env) {
    const std::string type = textMember(*env.data, "type").value_or("");
    // The uid is the key under which the answer is stored, so query and envelope must agree on it.
    if (!isOpaqueId(uid) || textMember(*env.data, "uid").value_or("") != uid ||
        (type != "general" && type != "transition")) {
        return errorReply(core, 400, "malformed batch envelope");
    }
    if (static_cast<int>(env.actions->Size()) > core.data.maxBatchActions()) {
        return errorReply(core, 400, "too many actions in one batch");
    }
    {
        // This lookup comes before any timestamp check, so a repeat still gets its first answer
        // when its actions have since grown too old.
        Statement st(core.db, "SELECT answer FROM batches WHERE user_id=? AND uid=?");
        st.bind(1, u).bind(2, uid);
        if (st.step()) {
            // The client posts a batch again after a lost answer: same answer, applied once.
            logLine("batch " + uid + " from " + u + " repeated");
            return {200, st.text(0)};
        }
    }
    Transaction tx(core.db);
    std::optional<PlayerState> state = loadPlayer(core.db, u);
    if (!state) {
        return errorReply(core, 404, "no such user");
    }
    // One clock reading serves the whole batch, so every action is measured against the same
    // window.
    const int64_t now = core.now();
    ActionContext ctx{core.db, core.data, *state, now, core.random};
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartArray();
    int refused = 0;
    for (const rapidjson::Value& action : env.actions->GetArray()) {
        const std::string actionType = textMember(action, "type").value_or("");
        const rapidjson::Value* params = findMember(action, "parameters");
        // A missing timestamp becomes -1 and fails the ts >= 0 test below.
        const int64_t ts =
            params != nullptr ? integerMember(*params, "timestamp").value_or(-1) : -1;
        // Both timestamp refusals below replace only the problem text, so they are answered with
        // this code as well.
        int code = kCodeMalformed;
        std::string problem = "an action needs a type and parameters with a timestamp";
        if (!actionType.empty() && params != nullptr && params->IsObject() && ts >= 0) {
            // With now at 1,000,000 ms, stamps from 400,000 to 1,060,000 pass, both ends included.
            if (ts < now - kPastSlackMs || ts > now + kFutureSlackMs) {
                problem = "the timestamp is far from the server clock";
            } else if (ts < state->guards.lastActionMs - kFutureSlackMs) {
                // The client stamps its actions in order; an earlier one would reopen
                // a wait. Its clock is synchronised to the second at each start, so
                // a new start may stamp a little behind the last action.
                problem = "the timestamp is before the account's last action";
            } else {
                code = applyAction(ctx, actionType, *params, ts, &problem);
            }
            // Only accepted actions move the mark, and max keeps it from sliding back: after
            // 1,000,000 a stamp of 950,000 is within the tolerance, yet the mark stays. Otherwise
            // a row of such stamps could walk it back step by step.
            if (code == kCodeOk) {
                state->guards.lastActionMs = std::max(state->guards.lastActionMs, ts);
            }
        }
        // A refusal does not stop the loop; later actions still run, and the answer keeps one
        // element per action in the order sent.
        if (code != kCodeOk) {
            ++refused;
            logLine("batch " + uid + " from " + u + ": " + actionType + " refused with " +
                    std::to_string(code) + ": " + problem);
        }
        writeElement(w, actionType, code,
                     answerCarriesNextDrop(actionType) ? &state->user : nullptr);
    }
    w.EndArray();
    const std::string answer = answerText(core, buffer.GetString());
    // The player and the answer are written in the same transaction. If only one were kept, a
    // repeat would either apply the actions twice or report changes that were lost.
    savePlayer(core.db, *state);
    {
        Statement st(core.db, "INSERT INTO batches (user_id, uid, answer, at_ms) VALUES (?,?,?,?)");
        st.bind(1, u).bind(2, uid).bind(3, answer).bind(4, now);
        st.run();
    }
    // The answer goes out only after the commit, so an answered batch is never lost.
    tx.commit();
    logLine("batch " + uid + " from " + u + ": " + std::to_string(env.actions->Size()) +
            " actions, " + std::to_string(refused) + " refused");
    return {200, answer};
}

}  // namespace

// The status goes out twice, as the HTTP status and as state.code. Error replies are not stored in
// batches, so posting the same uid again is judged afresh.
HttpReply errorReply(ServerCore& core, int status, const std::string& message) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    w.Key("state");
    w.StartObject();
    writeNumber(w, "code", status);
    writeText(w, "timestamp", toServerTimeText(core.now()));
    writeText(w, "message", message);
    w.EndObject();
    w.Key("data");
    w.Null();
    w.EndObject();
    return {status, buffer.GetString()};
}

HttpReply handleActionPost(ServerCore& core, const std::string& query, const std::string& body,
                           const std::string& deviceKey) {
    std::map<std::string, std::string> q;
    if (!parseQuery(query, q)) {
        return errorReply(core, 400, "malformed query");
    }
    // Only presence is tested, so an empty value passes here.
    for (const char* key : {"u", "o", "uid", "x", "y", "n"}) {
        if (q.count(key) == 0) {
            return errorReply(core, 400, std::string("the query lacks \"") + key + "\"");
        }
    }
    // References into a std::map stay valid across later lookups, and the loop above has made sure
    // that these keys exist.
    const std::string& u = q["u"];
    const std::string& uid = q["uid"];
    Envelope env;
    std::string problem;
    if (!readEnvelope(body, env, &problem)) {
        return errorReply(core, 400, problem);
    }
    // Parsing is done before the lock, so a malformed post never holds up others. From here the
    // lock makes handleBatch's search for a stored answer and its later insert one step, so two
    // copies of a batch posted at once cannot both be applied.
    std::lock_guard<std::mutex> lock(core.mutex);
    if (isRegisterEnvelope(env)) {
        return handleRegister(core, u, uid, env, deviceKey);
    }
    // Everything but a register is the account's own: "u" with its token "y",
    // and an envelope that names that account and its world.
    std::optional<std::string> token = isAccountId(u) ? tokenOf(core.db, u) : std::nullopt;
    // The test for a missing token must come first, as the next one dereferences it. An invalid
    // id, an unknown account and a wrong token all get the same 403 reply.
    if (!token || !sameSecret(*token, q["y"]) ||
        textMember(*env.data, "user_id").value_or("") != u ||
        textMember(*env.data, "world_id").value_or("") != u + "-farm") {
        logLine("batch " + uid + " refused: sender is not the account named");
        return errorReply(core, 403, "the sender is not this account");
    }
    return handleBatch(core, u, uid, env);
}

}  // namespace farmsrv
