#include "game/net/connect_server_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/http/http_client.h"
#include "engine/resources/user_default.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/connect_states.h"
#include "game/net/device_key.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/net/server_link_settings.h"
#include "tests/game/net/connect_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using nettest::LocalGameServer;
using nettest::ScriptedConnectServer;
using nettest::ServerReply;
using nettest::ServerRequest;
using ::testing::ElementsAre;

constexpr const char kP[] = "/brackenly_1";

std::string storedUserId() {
    return eng::UserDefault::getInstance()->getStringForKey(ConnectServerManager::kUserIdKey, "");
}

// The paths of a whole start-up for the account, registration left out.
std::vector<std::string> startUpPaths(const std::string& id) {
    return {
        std::string(kP) + "/static-data/game-parameter/1",
        std::string(kP) + "/user/1/user-id/" + id,
        std::string(kP) + "/bundle/market/advertisement/world/mastery/static-data/1/" + id + "/0",
        std::string(kP) + "/guild/1/" + id};
}

class ConnectServerManagerTest : public nettest::ConnectTest {};

TEST_F(ConnectServerManagerTest, FirstStartRegistersAnAccountAndTheNextStartReusesIt) {
    LocalGameServer& server = startScriptedServer();
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());

    EXPECT_EQ(currentState(), ServerIdleState::getInstance());
    EXPECT_THAT(callback.events, ElementsAre("register", "finish"));
    const std::string id = storedUserId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(account_user_id, id);
    EXPECT_EQ(_worldID, id + "-farm");
    const std::vector<std::string> base = startUpPaths(id);
    EXPECT_THAT(seenPaths(), ElementsAre(base[0], base[1], "POST " + std::string(kP) + "/action/1",
                                         base[1], base[2], base[3]));
    // The clock follows the server's timestamp text, 8 hours ahead of UTC.
    EXPECT_EQ(ServerTimeManager::getInstance()->getServerTime(), nettest::kNowMs);
    EXPECT_EQ(connect()->getUserSession(), "tok3n-Secret");
    EXPECT_EQ(platform->callsTo("trackAccountCreate").size(), 1u);
    ASSERT_EQ(platform->callsTo("setUserId").size(), 1u);
    EXPECT_EQ(platform->callsTo("setUserId")[0].args[0].text(), id);

    callback.events.clear();
    const size_t before = server.requestCount();
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());
    EXPECT_THAT(callback.events, ElementsAre("finish"));
    EXPECT_EQ(storedUserId(), id);
    const std::vector<std::string> all = seenPaths();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), base);
}

TEST_F(ConnectServerManagerTest, TheRegisterPostCarriesOneUidInUrlAndBody) {
    LocalGameServer& server = startScriptedServer();
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());

    const ServerRequest post = server.received()[2];
    const std::string id = storedUserId();
    EXPECT_EQ(post.param("u"), id);
    EXPECT_EQ(post.param("o"), "0");
    EXPECT_EQ(post.param("x"), "2017-05-03 14:07:09");
    EXPECT_EQ(post.param("y"), "");
    EXPECT_EQ(post.param("n"), "0");
    const std::string uid = post.param("uid");
    EXPECT_FALSE(uid.empty());
    EXPECT_EQ(post.body, "d={\"data\":{\"user_id\":\"" + id + "\",\"world_id\":\"" + id +
                             "-farm\",\"uid\":\"" + uid +
                             "\",\"type\":\"general\",\"actions\":[{\"type\":\"register\","
                             "\"parameters\":{\"user_id\":\"" +
                             id + "\"}}]}}");
}

TEST_F(ConnectServerManagerTest, EveryConnectRequestCarriesTheStoredDeviceKeyUnlogged) {
    LocalGameServer& server = startScriptedServer();
    farmtest::LogCapture log;
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());

    const std::string key =
        eng::UserDefault::getInstance()->getStringForKey(DeviceKey::kSettingKey, "");
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Registration, user data and bundles of both starts: one key, made once.
    ASSERT_GE(server.received().size(), 9u);
    for (const ServerRequest& request : server.received()) {
        auto header = request.headers.find(DeviceKey::kHeaderName);
        ASSERT_NE(header, request.headers.end()) << request.path;
        EXPECT_EQ(header->second, key) << request.path;
    }
    EXPECT_FALSE(log.contains(key));
}

TEST_F(ConnectServerManagerTest, TheGuildAnswerGoesToTheBrokerLink) {
    script.setAccountKnown(true);
    script.queueReplies(ConnectServerManager::GUILD_DATA, 1,
                        ServerReply::answer(200, R"({"state":{"code":0},"data":{"guild":{
                            "name":"Green Thumbs","exp":"0","require_level":"1","type":"0",
                            "size_limit":"20","helper_limit":"5","total_boost_time":"600",
                            "pattern":"p1","language":"en","level":"1","guild_id":"g1",
                            "members":[]},"dialogs":[]}})"));
    startScriptedServer();
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());
    EXPECT_THAT(callback.events, ElementsAre("finish"));
    EXPECT_TRUE(MQTTManager::getInstance()->hasJoinedGuild());
    EXPECT_EQ(MQTTManager::getInstance()->getGuildData()->name, "Green Thumbs");
}

// An id of an unusual form may still be the account a farm lives under: it
// is kept, and the paths carry it percent-encoded, so the server reads it
// back whole instead of taking "../" as a step up the path.
TEST_F(ConnectServerManagerTest, AStoredIdOfAnyFormIsKeptAndEncodedInPaths) {
    eng::UserDefault::getInstance()->setStringForKey(ConnectServerManager::kUserIdKey, "../x y");
    script.setAccountKnown(true);
    startScriptedServer();
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());
    EXPECT_THAT(callback.events, ElementsAre("finish"));
    EXPECT_EQ(storedUserId(), "../x y");
    EXPECT_EQ(account_user_id, "../x y");
    EXPECT_EQ(seenPaths(), startUpPaths("../x y"));
}

TEST_F(ConnectServerManagerTest, ARefusedRegistrationIsRetriedAndNeverReportedAsCreated) {
    script.setRegisterCode(400);
    LocalGameServer& server = startScriptedServer();
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());

    EXPECT_EQ(currentState(), ErrorState::getInstance());
    EXPECT_THAT(callback.events, ElementsAre("error 0"));
    // Each retry is built anew, with a batch uid of its own.
    std::set<std::string> uids;
    int posts = 0;
    for (const ServerRequest& request : server.received()) {
        if (request.method != "POST") continue;
        ++posts;
        uids.insert(request.param("uid"));
    }
    EXPECT_EQ(posts, 1 + ConnectServerManager::kMaxRetryCount);
    EXPECT_EQ(uids.size(), static_cast<size_t>(posts));
    EXPECT_TRUE(platform->callsTo("trackAccountCreate").empty());
    EXPECT_TRUE(platform->callsTo("setUserId").empty());
}

// A server that accepts the registration but goes on knowing no account
// gets one register post per sequence; the user data is then retried like
// any failed request and the error popup follows.
TEST_F(ConnectServerManagerTest, AnAccountStillUnknownAfterRegisteringIsNotRegisteredAgain) {
    script.queueReplies(ConnectServerManager::USER_DATA, 100,
                        ServerReply::answer(200, R"({"state":{"code":0},"data":{"user":null}})"));
    LocalGameServer& server = startScriptedServer();
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());

    EXPECT_EQ(currentState(), ErrorState::getInstance());
    EXPECT_THAT(callback.events, ElementsAre("register", "error 0"));
    int posts = 0, userData = 0;
    for (const ServerRequest& request : server.received()) {
        const int kind = ScriptedConnectServer::kindOf(request);
        posts += kind == ConnectServerManager::REGISTER_ACCOUNT;
        userData += kind == ConnectServerManager::USER_DATA;
    }
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(userData, 2 + ConnectServerManager::kMaxRetryCount);

    // The reconnect is a new sequence: it may register once more.
    callback.events.clear();
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());
    EXPECT_THAT(callback.events, ElementsAre("register", "error 0"));
}

// Every way a request can fail takes the same road: three retries of the
// sequence, then ErrorState and one report through the callback.
TEST_F(ConnectServerManagerTest, EachFailureIsRetriedThreeTimesThenReported) {
    struct Case {
        const char* name;
        ServerReply reply;
    };
    const Case cases[] = {
        {"HTTP 500", ServerReply::answer(500, R"({"state":{"code":500}})")},
        {"HTTP 404", ServerReply::answer(404, "{}")},
        {"malformed JSON", ServerReply::answer(200, R"({"state":{"timestamp":)")},
        {"no server time", ServerReply::answer(200, R"({"state":{"code":0}})")},
        {"time-out", ServerReply::silence()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        farmtest::LogCapture log;
        nettest::ScriptedConnectServer failing;
        failing.queueReplies(ConnectServerManager::GAME_PARAMETER, 10, c.reply);
        LocalGameServer server(failing.handler());
        serverDomain = server.baseUrl();
        eng::HttpClient::getInstance()->setTimeoutForRead(1);
        callback.events.clear();

        start(GetGameParameterState::getInstance());
        ASSERT_TRUE(runUntilResting());
        EXPECT_EQ(currentState(), ErrorState::getInstance());
        EXPECT_THAT(callback.events, ElementsAre("error 0"));
        EXPECT_EQ(log.count("Start get game parameter..."),
                  1u + ConnectServerManager::kMaxRetryCount);
        // Lets the held answers go before the next case's server starts.
        eng::HttpClient::destroyInstance();
    }
}

TEST_F(ConnectServerManagerTest, AnUnreachableServerIsRetriedThreeTimesThenReported) {
    farmtest::LogCapture log;
    serverDomain = "http://127.0.0.1:9/";
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());
    EXPECT_EQ(currentState(), ErrorState::getInstance());
    EXPECT_THAT(callback.events, ElementsAre("error 0"));
    EXPECT_EQ(log.count("Start get game parameter..."), 1u + ConnectServerManager::kMaxRetryCount);
    EXPECT_TRUE(log.contains("Get game parameter failed, 3 / 3"));
}

// The three retries are for failures in a row: a request that succeeds gives
// them back, so a sequence whose every request fails a few times still
// finishes, and only a request failing a fourth time in a row gives up.
TEST_F(ConnectServerManagerTest, EachRequestHasThreeRetriesInARow) {
    struct Case {
        const char* name;
        bool newAccount;
        // Failures before the good answer.
        int gameParameter, userData, registration, bundle, guild;
        const char* outcome;
        size_t requests;
    };
    const Case cases[] = {
        {"one failure of every request", false, 1, 1, 0, 1, 1, "finish", 8},
        {"three in a row, twice", false, 3, 3, 0, 0, 0, "finish", 10},
        {"the last request fails three times", false, 1, 1, 0, 1, 3, "finish", 10},
        {"a fourth failure in a row", false, 1, 4, 0, 0, 0, "error 0", 6},
        // The unknown-account answer is a good one: the registration after
        // it has retries of its own.
        {"a registration after three failures", true, 0, 3, 1, 0, 0, "finish", 10},
    };
    const ServerReply failure = ServerReply::answer(500, "{}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nettest::ScriptedConnectServer failing;
        failing.setAccountKnown(!c.newAccount);
        failing.queueReplies(ConnectServerManager::GAME_PARAMETER, c.gameParameter, failure);
        failing.queueReplies(ConnectServerManager::USER_DATA, c.userData, failure);
        failing.queueReplies(ConnectServerManager::REGISTER_ACCOUNT, c.registration, failure);
        failing.queueReplies(ConnectServerManager::BUNDLE_DATA, c.bundle, failure);
        failing.queueReplies(ConnectServerManager::GUILD_DATA, c.guild, failure);
        LocalGameServer server(failing.handler());
        serverDomain = server.baseUrl();
        callback.events.clear();

        start(GetGameParameterState::getInstance());
        ASSERT_TRUE(runUntilResting());
        ASSERT_FALSE(callback.events.empty());
        EXPECT_EQ(callback.events.back(), c.outcome);
        EXPECT_EQ(server.requestCount(), c.requests);
    }
}

// A server that fails every second request, whatever it is, against a game
// that connects again and again: every sequence gets through, including one
// that meets a failure at each of its four requests, and a sequence that
// gave up does not take retries from the reconnect after it.
TEST_F(ConnectServerManagerTest, EverySequenceSurvivesOneFailurePerRequest) {
    script.setAccountKnown(true);
    LocalGameServer& server = startServer([this](const ServerRequest& request, size_t index) {
        return index % 2 == 1 ? ServerReply::answer(500, "{}") : script.answer(request);
    });
    // Requests 1-7: user data, bundle and guild fail once each.
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());
    EXPECT_THAT(callback.events, ElementsAre("finish"));
    EXPECT_EQ(server.requestCount(), 7u);

    // Requests 8-15: all four fail once.
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());
    EXPECT_THAT(callback.events, ElementsAre("finish", "finish"));
    EXPECT_EQ(server.requestCount(), 15u);

    // A sequence that gives up, then the reconnect, which meets a failure at
    // each request again.
    script.queueReplies(ConnectServerManager::GAME_PARAMETER, 2, ServerReply::answer(500, "{}"));
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());
    EXPECT_EQ(currentState(), ErrorState::getInstance());
    start(GetGameParameterState::getInstance());
    ASSERT_TRUE(runUntilResting());
    EXPECT_THAT(callback.events, ElementsAre("finish", "finish", "error 0", "finish"));
}

// A batch queued but not yet delivered when a bundle is due: the bundle is
// asked for only after the batch's answer, so the server's state holds it.
TEST_F(ConnectServerManagerTest, BundlesWaitUntilEveryPendingBatchIsDelivered) {
    struct Case {
        const char* name;
        State<ConnectServerManager>* first;
        State<ConnectServerManager>* waiting;
        int bundleKind;
    };
    const Case cases[] = {
        {"start-up", GetGameParameterState::getInstance(), GetBundleTransitionState::getInstance(),
         ConnectServerManager::BUNDLE_DATA},
        {"friend visit", GetFriendWorldBundleDataState::getInstance(),
         GetFWTransitionState::getInstance(), ConnectServerManager::FRIEND_WORLD_BUNDLE_DATA},
        {"built-in character visit", GetNPCWorldBundleDataState::getInstance(),
         GetNPCWTransitionState::getInstance(), ConnectServerManager::NPC_WORLD_BUNDLE_DATA},
    };
    script.setAccountKnown(true);
    LocalGameServer& server = startScriptedServer();
    connect()->setFriendUserId("f1");
    connect()->setNPCUserId("npc_randy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerActionManager::getInstance()->insertRenameAction("Sunny Acres");
        start(c.first);
        for (int i = 0; i < 10 && currentState() != c.waiting; ++i) frame();
        ASSERT_EQ(currentState(), c.waiting);
        frame();
        EXPECT_EQ(currentState(), c.waiting);

        step();  // the queue posts the batch and takes its answer
        ASSERT_TRUE(SendActionManager::getInstance()->isHandleAllActionBatch());
        ASSERT_TRUE(runUntilResting());
        EXPECT_EQ(currentState(), ServerIdleState::getInstance());

        std::vector<int> kinds;
        for (const ServerRequest& request : server.received()) {
            kinds.push_back(ScriptedConnectServer::kindOf(request));
        }
        const auto bundle = std::find(kinds.rbegin(), kinds.rend(), c.bundleKind);
        const auto batch =
            std::find(kinds.rbegin(), kinds.rend(), ScriptedConnectServer::kActionBatch);
        ASSERT_NE(bundle, kinds.rend());
        ASSERT_NE(batch, kinds.rend());
        EXPECT_LT(bundle, batch) << "the bundle was asked for before the batch was delivered";
    }
}

TEST_F(ConnectServerManagerTest, VisitsFetchTheVisitedWorldAndEndWithoutTheStartUpCallback) {
    startScriptedServer();
    account_user_id = "1KMPBTOyJ6-9QICbar8ypP";
    connect()->setFriendUserId("f1");
    start(GetFriendWorldBundleDataState::getInstance());
    ASSERT_TRUE(runUntilResting());
    connect()->setNPCUserId("npc_randy");
    start(GetNPCWorldBundleDataState::getInstance());
    ASSERT_TRUE(runUntilResting());

    EXPECT_EQ(currentState(), ServerIdleState::getInstance());
    EXPECT_TRUE(callback.events.empty());
    EXPECT_THAT(seenPaths(),
                ElementsAre(std::string(kP) + "/bundle/world-visit/market/1/f1",
                            std::string(kP) + "/bundle/world-visit/market/daily-store/1/"
                                              "npc_randy/1KMPBTOyJ6-9QICbar8ypP"));
}

}  // namespace
