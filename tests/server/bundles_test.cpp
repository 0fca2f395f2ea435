// Registration, login and every bundle a client fetches, with the kinds the
// client reads them as.
#include "server/src/time_text.h"
#include "tests/server/game_client.h"
#include "tests/server/server_harness.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

namespace servertest {
namespace {

// Walks a new account through registration, login and the reads that follow, checking the JSON
// kind of what comes back: numbers as decimal text, real integers, arrays or objects. Each test
// gets its own client on the server harness they share. The long test goes in order, because the
// later reads need the account registered earlier; the second test asks for unknown paths and
// accounts and expects the HTTP status repeated inside a JSON body.
class ServerBundles : public ::testing::Test {
protected:
    // A port that is not above 0 means that the harness did not start, and its error is printed. A
    // fatal failure in SetUp keeps the test body from running, so no test uses a null client.
    void SetUp() override {
        ASSERT_GT(sharedHarness().httpPort(), 0) << sharedHarness().error();
        client = std::make_unique<TestClient>(sharedHarness().httpPort());
    }
    std::unique_ptr<TestClient> client;
};

// Membership is checked before the lookup, because RapidJSON asserts when a missing member is
// indexed. The ASSERT leaves only this helper: the names after a missing one go unchecked while
// the calling test runs on.
void expectDecimals(const rapidjson::Value& object, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        ASSERT_TRUE(object.HasMember(name)) << name;
        EXPECT_TRUE(isDecimal(object[name])) << name << " is not decimal text";
    }
}

TEST_F(ServerBundles, RegisterLogInAndFetchEveryBundle) {
    // The clock the client sets itself by.
    Reply clock = client->get("/static-data/game-parameter/1");
    ASSERT_EQ(clock.status, 200);
    std::optional<int64_t> serverTime =
        farmsrv::parseServerTimeText(text((*clock.doc)["state"]["timestamp"]));
    ASSERT_TRUE(serverTime);
    EXPECT_LT(std::llabs(*serverTime - nowMs()), 5000);

    // The id is new and not yet registered. Reading such a user still answers 200, with a null
    // user and an empty token, unlike the 404 the other test expects from the bundle and market
    // paths.
    Player p(*client, newAccountId());
    Reply unknown = p.userData();
    ASSERT_EQ(unknown.status, 200);
    EXPECT_TRUE(unknown.data()["user"].IsNull());
    EXPECT_EQ(text(unknown.data()["token"]), "");

    ASSERT_TRUE(p.registerAndLogin());
    for (char c : p.token()) {
        // Sent unencoded in the action URL.
        EXPECT_TRUE(isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
    }

    Reply user = p.userData();
    ASSERT_EQ(user.status, 200);
    // A reference into the reply's document, so `user` has to stay alive as long as `record` is
    // read.
    const rapidjson::Value& record = user.data()["user"];
    EXPECT_EQ(text(record["user_id"]), p.id());
    expectDecimals(record, {"exp", "coin", "premium_coin", "user_level", "latest_free_ad_timestamp",
                            "drop_count", "train_score"});
    EXPECT_TRUE(farmsrv::parseServerTimeText(text(record["register_timestamp"])));
    EXPECT_EQ(userNumber(user, "user_level"), 1);
    EXPECT_TRUE(user.data()["user_statistic"]["help_requested_24"].IsInt());
    for (auto it = user.data()["stocks"].MemberBegin(); it != user.data()["stocks"].MemberEnd();
         ++it) {
        const std::string id = it->name.GetString();
        // Items only: no currency line and no id the client would sort into the silo by mistake.
        EXPECT_NE(id.find('-'), std::string::npos) << id;
        // This id contains a dash and would pass the check above, so it needs one of its own.
        EXPECT_NE(id, "premium-coin");
        EXPECT_TRUE(isDecimal(it->value));
    }
    EXPECT_GT(stockOf(user, "crop-01"), 0);
    EXPECT_EQ(text(user.data()["achievements"]["achievement-01"]["tier"]), "1");
    EXPECT_TRUE(user.data()["followers"].IsArray());
    EXPECT_TRUE(user.data()["followed_by"].IsArray());
    EXPECT_TRUE(user.data()["ab_test"]["guild_size"]["group"].IsString());

    // A retried register changes nothing, not even the token.
    Player again(*client, p.id(), p.deviceKey());
    ASSERT_TRUE(again.registerAndLogin());
    EXPECT_EQ(again.token(), p.token());

    Reply bundle = p.bundle();
    ASSERT_EQ(bundle.status, 200);
    const rapidjson::Value& statics = bundle.data()["static-data"];
    for (const char* table : {"data", "game_parameter", "level_setting", "achievement",
                              "ticket_cost", "monetization_cost"}) {
        EXPECT_TRUE(statics[table].IsObject()) << table;
    }
    EXPECT_GE(statics["level_setting"].MemberCount(), 14u);
    EXPECT_EQ(text(statics["game_parameter"]["ACTION_SEND_TIME"]["id"]), "ACTION_SEND_TIME");
    expectDecimals(statics["data"]["productionbuilding-01"], {"exp", "duration", "queue_init"});
    EXPECT_EQ(text(statics["data"]["crop-01"]["ingredients"][0]["item_id"]), "crop-01");

    // The vectors hold pointers into the bundle's document, so `bundle` must outlive them. Their
    // sizes are asserted before the first element is read.
    auto barns = objectsOfModel(bundle, "storage-a");
    auto silos = objectsOfModel(bundle, "storage-b");
    ASSERT_EQ(barns.size(), 1u);
    ASSERT_EQ(silos.size(), 1u);
    EXPECT_EQ(text((*barns[0])["sub_class"]), "storage");
    expectDecimals(*silos[0], {"x", "y", "capacity", "rotated"});
    auto fields = objectsOfModel(bundle, "productionbuilding-farm");
    ASSERT_EQ(fields.size(), 6u);
    for (const rapidjson::Value* f : fields) {
        auto jobs = productionsOf(*f);
        ASSERT_EQ(jobs.size(), 1u);
        // Ripe at the first login, for the harvest tutorial.
        EXPECT_LE(decimal((*jobs[0])["finish_time"]), nowMs());
        EXPECT_TRUE((*f)["help_requests"].IsArray());
    }
    EXPECT_EQ(objectsOfModel(bundle, "ranchbuilding-01").size(), 1u);
    // A new farm may have nothing in these, but even an empty container must have the right kind:
    // an array for destructions, an object keyed by id for missions and requests.
    EXPECT_TRUE(bundle.data()["world"]["data"]["destructions"].IsArray());
    EXPECT_TRUE(bundle.data()["world"]["data"]["missions"].IsObject());
    EXPECT_TRUE(bundle.data()["world"]["data"]["requests"].IsObject());
    EXPECT_TRUE(bundle.data()["advertisement"]["data"].IsArray());
    const rapidjson::Value& market = bundle.data()["market"]["data"];
    EXPECT_EQ(text(market["market_id"]), p.id() + "-market-1");
    EXPECT_TRUE(isDecimal(market["capacity"]));

    Reply guild = client->get("/guild/1/" + p.id());
    ASSERT_EQ(guild.status, 200);
    EXPECT_TRUE(guild.data().IsArray());

    // A second account to visit. The world and the market in the answer must be the visited
    // player's, since that is the id in the path.
    Player friendPlayer(*client, newAccountId());
    ASSERT_TRUE(friendPlayer.registerAndLogin());
    Reply visit = client->get("/bundle/world-visit/market/1/" + friendPlayer.id());
    ASSERT_EQ(visit.status, 200);
    EXPECT_EQ(text(visit.data()["world"]["data"]["user"]["user_id"]), friendPlayer.id());
    EXPECT_EQ(text(visit.data()["world"]["data"]["user"]["email"]), "");
    EXPECT_EQ(text(visit.data()["market"]["data"]["user_id"]), friendPlayer.id());
    EXPECT_EQ(objectsOfModel(visit, "storage-b").size(), 1u);

    // Here the path ends with the visitor's own id, yet the market and the user in the answer
    // belong to the character named before it.
    Reply npc = client->get("/bundle/world-visit/market/daily-store/1/npc_randy/" + p.id());
    ASSERT_EQ(npc.status, 200);
    EXPECT_EQ(text(npc.data()["market"]["data"]["user_id"]), "npc_randy");
    EXPECT_EQ(text(npc.data()["world"]["data"]["user"]["user_id"]), "npc_randy");
    // The goods in this store carry true JSON integers and booleans, while the market's capacity
    // above is decimal text. The size is asserted before the first entry is indexed.
    const rapidjson::Value& store = npc.data()["daily-store"]["data"];
    ASSERT_EQ(store.Size(), 6u);
    EXPECT_TRUE(store[0]["quantity"].IsInt());
    EXPECT_TRUE(store[0]["price"].IsInt());
    EXPECT_TRUE(store[0]["available"].IsBool());

    Reply adverts = client->get("/bundle/cargo/advertisement/1/" + p.id());
    ASSERT_EQ(adverts.status, 200);
    EXPECT_TRUE(adverts.data()["advertisement"]["data"].IsArray());

    Reply marketRead = client->get("/market/1/" + p.id() + "-market-1");
    ASSERT_EQ(marketRead.status, 200);
    EXPECT_EQ(text(marketRead.data()["market_id"]), p.id() + "-market-1");
}

TEST_F(ServerBundles, UnknownPathsAndUsersGetJsonErrors) {
    // Well formed but not registered, so the paths that name it answer 404. The last case uses an
    // id of the wrong form and gets 400 instead.
    const std::string ghost = newAccountId();
    struct Case {
        std::string path;
        int status;
    } cases[] = {
        {"/no/such/path", 404},
        {"/static-data/game-parameter/2", 404},
        {"/bundle/market/advertisement/world/mastery/static-data/1/" + ghost + "/0", 404},
        {"/guild/1/" + ghost, 404},
        {"/bundle/world-visit/market/1/" + ghost, 404},
        {"/bundle/world-visit/market/daily-store/1/npc_nobody/" + ghost, 404},
        {"/market/1/" + ghost + "-market-1", 404},
        {"/user/1/user-id/not_an_account", 400},
    };
    for (const Case& c : cases) {
        Reply r = client->get(c.path);
        EXPECT_EQ(r.status, c.status) << c.path;
        // Without a parsed document the next line would dereference nothing; the raw body is
        // printed to show what came instead of JSON.
        ASSERT_TRUE(r.doc) << c.path << ": " << r.body;
        EXPECT_EQ((*r.doc)["state"]["code"].GetInt(), c.status) << c.path;
    }
}

}  // namespace
}  // namespace servertest
