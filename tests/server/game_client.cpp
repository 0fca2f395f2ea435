/*
 * Builds requests in the shape the game sends and turns the HTTP answers into Reply values that
 * tests can inspect. An Action gathers parameters as JSON text, a Player wraps a list of them in a
 * "d=" body with its ids, and a TestClient sends that to a server on the loopback address. The
 * token that batch sends is filled in by registerAndLogin, so that call has to succeed first.
 */
#include "tests/server/game_client.h"

#include "server/src/database.h"
#include "server/src/device_key.h"
#include "server/src/ids.h"
#include "server/src/json_util.h"
#include "server/src/time_text.h"

#include <httplib.h>

namespace servertest {
namespace {

// Returns the text with its surrounding quotes. The length is passed explicitly so that a NUL
// inside the text does not end it early.
std::string quoted(const std::string& s) {
    rapidjson::StringBuffer buffer;
    farmsrv::JsonWriter w(buffer);
    w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
    return buffer.GetString();
}

// A request that got no response returns a default Reply. A body that is not JSON keeps its status
// and text but sets no doc, so callers test doc before reading data.
Reply toReply(const httplib::Result& r) {
    Reply reply;
    if (!r) {
        return reply;
    }
    reply.status = r->status;
    reply.body = r->body;
    auto doc = std::make_shared<rapidjson::Document>();
    doc->Parse(reply.body.c_str());
    if (!doc->HasParseError()) {
        reply.doc = doc;
    }
    return reply;
}

}  // namespace

int64_t nowMs() { return farmsrv::wallClockMs(); }

std::string newAccountId() {
    return "T" + farmsrv::randomBase62(10) + "-" + farmsrv::randomBase62(10);
}

std::string newId(const std::string& prefix) { return prefix + "-" + farmsrv::randomBase62(16); }

// Values in members_ are finished JSON text, which json() copies without escaping. The timestamp
// goes in first and so leads the parameters.
Action::Action(const std::string& type, int64_t timestamp) : type_(type) {
    members_.emplace_back("timestamp", std::to_string(timestamp));
}

Action& Action::text(const std::string& key, const std::string& value) {
    members_.emplace_back(key, quoted(value));
    return *this;
}

Action& Action::number(const std::string& key, int64_t value) {
    members_.emplace_back(key, std::to_string(value));
    return *this;
}

// Writes the number as a JSON string: 5 becomes "5" in quotes, where number() writes a bare 5.
Action& Action::decimal(const std::string& key, int64_t value) {
    members_.emplace_back(key, quoted(std::to_string(value)));
    return *this;
}

// The caller must pass one complete JSON value, since a malformed one spoils the whole batch body
// it ends up in.
Action& Action::raw(const std::string& key, const std::string& json) {
    members_.emplace_back(key, json);
    return *this;
}

// Type "follow" at timestamp 7 with text followed_by T1 gives
// {"type":"follow","parameters":{"timestamp":7,"followed_by":"T1"}}. A key added twice is written
// twice.
std::string Action::json() const {
    std::string out = "{\"type\":" + quoted(type_) + ",\"parameters\":{";
    for (size_t i = 0; i < members_.size(); ++i) {
        out += (i ? "," : "") + quoted(members_[i].first) + ":" + members_[i].second;
    }
    return out + "}}";
}

TestClient::TestClient(int port) : http_(std::make_unique<httplib::Client>("127.0.0.1", port)) {
    // Both limits are in seconds; a server that stops answering yields a failed request instead of
    // a hung test.
    http_->set_connection_timeout(5);
    http_->set_read_timeout(10);
}

// Defined here because destroying the unique_ptr needs the complete httplib::Client type.
TestClient::~TestClient() = default;

namespace {

httplib::Headers deviceHeaders(const std::string& deviceKey) {
    httplib::Headers headers;
    // An empty key sends no header at all, which differs from sending an empty one.
    if (!deviceKey.empty()) {
        headers.emplace(farmsrv::kDeviceKeyHeader, deviceKey);
    }
    return headers;
}

}  // namespace

Reply TestClient::get(const std::string& path, const std::string& deviceKey) {
    return toReply(http_->Get(("/brackenly_1" + path).c_str(), deviceHeaders(deviceKey)));
}

Reply TestClient::post(const std::string& pathAndQuery, const std::string& body,
                       const std::string& deviceKey) {
    // The game's HTTP client posts the body as a form would; the server must not decode it.
    return toReply(http_->Post(("/brackenly_1" + pathAndQuery).c_str(), deviceHeaders(deviceKey),
                               body, "application/x-www-form-urlencoded"));
}

std::string newDeviceKey() {
    static const char kHex[] = "0123456789abcdef";
    const std::string digits = farmsrv::randomBase62(32);
    std::string key;
    for (char c : digits) {
        // Maps each character's code to a hex digit: 'A' is 65, and 65 % 16 = 1 gives '1'.
        key.push_back(kHex[static_cast<unsigned char>(c) % 16]);
    }
    return key;
}

// The ids are pasted in unescaped, so they must hold nothing that JSON or a URL would need
// escaped. The same uid goes in both query and body, and the token is left empty because none has
// been issued yet.
Reply Player::registerWithKey(const std::string& deviceKey) {
    const std::string uid = farmsrv::randomBase62(12) + "-" + farmsrv::randomBase62(12);
    const std::string body = "d={\"data\":{\"user_id\":\"" + id_ + "\",\"world_id\":\"" +
                             worldId() + "\",\"uid\":\"" + uid +
                             "\",\"type\":\"general\",\"actions\":[{\"type\":\"register\","
                             "\"parameters\":{\"user_id\":\"" +
                             id_ + "\"}}]}}";
    return client_.post(
        "/action/1?u=" + id_ + "&o=0&uid=" + uid + "&x=2017-05-03%2014%3A07%3A09&y=&n=0", body,
        deviceKey);
}

bool Player::registerAndLogin() {
    Reply r = registerWithKey(deviceKey_);
    if (r.status != 200 || !r.doc) {
        return false;
    }
    Reply user = userData();
    if (user.status != 200 || !user.doc || !user.data()["token"].IsString()) {
        return false;
    }
    // Stored only once the user document has been checked; a failure before this point leaves the
    // old token in place.
    token_ = user.data()["token"].GetString();
    return !token_.empty();
}

Reply Player::userData(const std::string& deviceKey) {
    return client_.get("/user/1/user-id/" + id_, deviceKey);
}

Reply Player::bundle(const std::string& deviceKey) {
    return client_.get("/bundle/market/advertisement/world/mastery/static-data/1/" + id_ + "/0",
                       deviceKey);
}

Reply Player::batch(const std::vector<Action>& actions, const std::string& uid) {
    return batchWithToken(actions, uid, token_);
}

Reply Player::batchWithToken(const std::vector<Action>& actions, const std::string& givenUid,
                             const std::string& token) {
    // An empty givenUid gets a fresh random one, while a test that passes its own can send the
    // same uid again.
    const std::string uid =
        givenUid.empty() ? farmsrv::randomBase62(12) + "-" + farmsrv::randomBase62(12) : givenUid;
    std::string list;
    for (size_t i = 0; i < actions.size(); ++i) {
        list += (i ? "," : "") + actions[i].json();
    }
    const std::string body = "d={\"data\":{\"user_id\":\"" + id_ + "\",\"world_id\":\"" +
                             worldId() + "\",\"uid\":\"" + uid +
                             "\",\"type\":\"general\","
                             "\"actions\":[" +
                             list + "]}}";
    return client_.post("/action/1?u=" + id_ + "&o=0&uid=" + uid +
                            "&x=2017-05-03%2014%3A07%3A09&y=" + token + "&n=0",
                        body);
}

// Keeps the order of the answer's entries. An answer without a data array gives an empty list, so
// check the size before indexing; each entry must carry an integer code.
std::vector<int> Player::codes(const Reply& reply) {
    std::vector<int> out;
    if (!reply.doc || !reply.data().IsArray()) {
        return out;
    }
    for (const rapidjson::Value& e : reply.data().GetArray()) {
        out.push_back(e["code"].GetInt());
    }
    return out;
}

void runSql(const std::string& dbPath, const std::string& sql) {
    farmsrv::Database db;
    db.open(dbPath);
    db.exec(sql);
}

}  // namespace servertest
