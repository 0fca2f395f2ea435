// A small HTTP client that speaks to the server as the game does: the URLs,
// the "d=" action envelope and the answers it expects.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Client;
}

namespace servertest {

struct Reply {
    int status = 0;
    std::string body;
    std::shared_ptr<rapidjson::Document> doc;  // null when the body is not JSON

    const rapidjson::Value& data() const { return (*doc)["data"]; }
};

int64_t nowMs();
// A fresh account id of the client's form: two base-62 halves joined by "-".
std::string newAccountId();
std::string newId(const std::string& prefix);
// 32 random hexadecimal digits, as the game makes at its first start.
std::string newDeviceKey();

// One action object, written as the client writes it.
class Action {
public:
    explicit Action(const std::string& type, int64_t timestamp = nowMs());
    Action& text(const std::string& key, const std::string& value);
    Action& number(const std::string& key, int64_t value);
    Action& decimal(const std::string& key, int64_t value);
    // A member whose value is raw JSON text (arrays of order lines).
    Action& raw(const std::string& key, const std::string& json);
    std::string json() const;

private:
    std::string type_;
    std::vector<std::pair<std::string, std::string>> members_;  // key, JSON value text
};

class TestClient {
public:
    explicit TestClient(int port);
    ~TestClient();
    // With a device key, the request carries it as the game's client does.
    Reply get(const std::string& path, const std::string& deviceKey = "");
    Reply post(const std::string& pathAndQuery, const std::string& body,
               const std::string& deviceKey = "");

private:
    std::unique_ptr<httplib::Client> http_;
};

class Player {
public:
    // A player on a device of its own, or on the device with this key.
    Player(TestClient& client, std::string id)
        : client_(client), id_(std::move(id)), deviceKey_(newDeviceKey()) {}
    Player(TestClient& client, std::string id, std::string deviceKey)
        : client_(client), id_(std::move(id)), deviceKey_(std::move(deviceKey)) {}

    const std::string& id() const { return id_; }
    std::string worldId() const { return id_ + "-farm"; }
    const std::string& token() const { return token_; }
    const std::string& deviceKey() const { return deviceKey_; }

    // Registers (H4), then reads the token from the user data (H1).
    bool registerAndLogin();
    Reply registerWithKey(const std::string& deviceKey);
    // The player's own user data and bundle, from its own device unless a key is given.
    Reply userData() { return userData(deviceKey_); }
    Reply userData(const std::string& deviceKey);
    Reply bundle() { return bundle(deviceKey_); }
    Reply bundle(const std::string& deviceKey);
    // Posts the actions as one batch; a fresh uid unless one is given.
    Reply batch(const std::vector<Action>& actions, const std::string& uid = "");
    Reply batchWithToken(const std::vector<Action>& actions, const std::string& uid,
                         const std::string& token);
    // The codes of a batch answer's elements, in order.
    static std::vector<int> codes(const Reply& reply);

private:
    TestClient& client_;
    std::string id_;
    std::string deviceKey_;
    std::string token_;
};

// Runs SQL on the server's database, to set up a player's level, coins or stock.
void runSql(const std::string& dbPath, const std::string& sql);

}  // namespace servertest
