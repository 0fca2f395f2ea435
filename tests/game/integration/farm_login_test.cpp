/*
 * Runs the login program against the development server and compares what it prints with what the
 * server itself answers for the same account. The first run registers and saves its id and device
 * key in the data folder; the second run must reuse them. The test then reads that key from the
 * saved settings and asks the server directly, building the expected lines from the raw JSON, so
 * the client's parsing is checked by a separate path.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/game/integration/client_run.h"
#include "tests/server/game_client.h"
#include "tests/server/server_harness.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

using farmtest::readFile;
using LoginRun = farmtest::ClientRun;

LoginRun runFarmLogin(const std::string& server, int brokerPort, const std::string& dataDir,
                      const std::vector<std::string>& extra = {}) {
    // Starts the login program and not the game; both write into the given folder, so one folder
    // used twice means one account used twice.
    return farmtest::runClient(FARM_LOGIN_BIN, server, brokerPort, dataDir, extra);
}

// The stock lines the program prints for the server's "stocks": crops and
// plants in the silo, tickets in the other store with the currencies, the
// rest in the barn; by item id.
std::map<std::string, std::string> expectedStockLines(const rapidjson::Value& data) {
    // Ordered maps, so that each line lists its items by id, as the comparison of whole lines
    // needs.
    std::map<std::string, std::map<std::string, int>> stores;
    for (const auto& stock : data["stocks"].GetObject()) {
        const std::string id = stock.name.GetString();
        // The part before the first dash decides the store: "crop-01" gives "crop" and so the
        // silo. An id without a dash is taken whole, because substr then runs to the end.
        const std::string word = id.substr(0, id.find('-'));
        const char* store = word == "crop" || word == "plant" ? "silo"
                            : word == "ticket"                ? "other"
                                                              : "barn";
        // The server sends quantities as strings, so they are converted before they are printed
        // again.
        stores[store][id] = std::atoi(stock.value.GetString());
    }
    // The currencies are not among the stocks; they come from the user record and join the
    // tickets' store before the lines are built.
    stores["other"]["coin"] = std::atoi(data["user"]["coin"].GetString());
    stores["other"]["premium-coin"] = std::atoi(data["user"]["premium_coin"].GetString());
    std::map<std::string, std::string> lines;
    // Walks the three names and not the map, so a store without items still gets a line: an empty
    // silo gives "stock silo: empty".
    for (const char* store : {"silo", "barn", "other"}) {
        std::string line;
        for (const auto& [id, quantity] : stores[store]) {
            // Two items give "crop-01 4, crop-02 1", with the comma only from the second item on.
            line += (line.empty() ? "" : ", ") + id + " " + std::to_string(quantity);
        }
        lines[store] = std::string("stock ") + store + ": " + (line.empty() ? "empty" : line);
    }
    return lines;
}

class FarmLoginTest : public ::testing::Test {
protected:
    static servertest::ServerHarness& harness() { return servertest::sharedHarness(); }
    // Stops the test before its body when the server has no port, and shows the harness's own
    // error.
    void SetUp() override { ASSERT_GT(harness().httpPort(), 0) << harness().error(); }
    std::string serverUrl() { return "http://127.0.0.1:" + std::to_string(harness().httpPort()); }
};

TEST_F(FarmLoginTest, RegistersOnceThenReusesTheAccountAndPrintsWhatTheServerStored) {
    farmtest::TempDir data;
    const LoginRun first = runFarmLogin(serverUrl(), harness().brokerPort(), data.path());
    ASSERT_EQ(first.status, 0) << readFile(data.path() + "farm_login.log");
    const std::string account = first.lineStarting("account: ");
    ASSERT_NE(account.find("(registered now)"), std::string::npos) << account;
    // Takes the text between the prefix and the next space: in "account: u17 (registered now)" the
    // space is at 12, and 12 - 9 leaves the three characters "u17".
    const std::string id = account.substr(9, account.find(' ', 9) - 9);
    EXPECT_NE(readFile(data.path() + "UserDefault.json").find(id), std::string::npos);
    EXPECT_TRUE(first.has("action batch: rename answered with code 0"));
    EXPECT_TRUE(first.has("scene: game scene"));
    EXPECT_NE(readFile(data.path() + "UserDefault.json").find("ReadStory"), std::string::npos)
        << "the story was played through";

    // The same folder again, so the id saved by the first run must come back marked as existing.
    const LoginRun second =
        runFarmLogin(serverUrl(), harness().brokerPort(), data.path(), {"--visit-npc"});
    ASSERT_EQ(second.status, 0) << readFile(data.path() + "farm_login.log");
    EXPECT_EQ(second.lineStarting("account: "), "account: " + id + " (existing)");

    // The server answers the program's own device, whose key it stored.
    rapidjson::Document settings;
    settings.Parse(readFile(data.path() + "UserDefault.json").c_str());
    ASSERT_TRUE(settings.IsObject() && settings.HasMember("device_key"));
    const std::string deviceKey = settings["device_key"].GetString();
    // The device key is what the server accepts for this account, so it must not appear in the
    // log.
    EXPECT_EQ(readFile(data.path() + "farm_login.log").find(deviceKey), std::string::npos);
    servertest::TestClient client(harness().httpPort());
    // Asked after the second run has ended, so no client is changing the account while the two
    // sides are compared.
    const servertest::Reply user = client.get("/user/1/user-id/" + id, deviceKey);
    ASSERT_TRUE(user.doc);
    const rapidjson::Value& record = user.data()["user"];
    EXPECT_EQ(second.lineStarting("player: "),
              std::string("player: \"") + record["name"].GetString() + "\" level " +
                  record["user_level"].GetString() + " exp " + record["exp"].GetString() +
                  " coins " + record["coin"].GetString() + " diamonds " +
                  record["premium_coin"].GetString());
    // Each whole line must match, so an item too many in a store fails as well as a missing one.
    for (const auto& [store, line] : expectedStockLines(user.data())) {
        EXPECT_TRUE(second.has(line)) << line;
    }
    const servertest::Reply bundle = client.get(
        "/bundle/market/advertisement/world/mastery/static-data/1/" + id + "/0", deviceKey);
    ASSERT_TRUE(bundle.doc);
    size_t placed = 0;
    for (const auto& element : bundle.data()["world"]["data"]["world_object"].GetArray()) {
        // Counts the records that are not producers, adding 1 for each true comparison; the
        // printed number leaves producers out.
        placed += std::string(element["sub_class"].GetString()) != "producer";
    }
    // The space after the number belongs to the prefix, so an expected 12 does not match a printed
    // 120.
    EXPECT_EQ(second.lineStarting("world objects: ")
                  .rfind("world objects: " + std::to_string(placed) + " ", 0),
              0u)
        << second.lineStarting("world objects: ");
    EXPECT_TRUE(second.has("market: " + id + "-market-1, " +
                           bundle.data()["market"]["data"]["capacity"].GetString() +
                           " slots, 0 orders"));
    EXPECT_NE(second.lineStarting("visit npc_randy: "), "");
    EXPECT_TRUE(second.has("back home"));
}

TEST_F(FarmLoginTest, ReportsAServerThatCannotBeReached) {
    farmtest::TempDir data;
    // The broker's port is the working one, so only the HTTP server is out of reach. The run must
    // end with status 2 and without an account line.
    const LoginRun run =
        runFarmLogin("http://127.0.0.1:" + std::to_string(servertest::freeLoopbackPort()),
                     harness().brokerPort(), data.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.lineStarting("account: "), "");
}

}  // namespace
