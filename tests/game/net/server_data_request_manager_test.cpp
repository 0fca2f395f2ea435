/*
 * Sends the advert and market reads to a local server and checks which answers reach the advert
 * handler. The handler is registered with the singleton manager, a request is made, and deliver()
 * has to run before the result can be checked.
 */
#include "game/net/server_data_request_manager.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "tests/game/net/net_fixture.h"

namespace {

using nettest::ServerReply;
using nettest::ServerRequest;

class RecordingHandler : public ServerDataRequestResponseHandler {
public:
    void onResponse(const rapidjson::Value& data) override {
        // The value is written out as text at once, because the handler only borrows it for the
        // call. The writer adds no spaces, so the result compares directly with a compact literal.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        data.Accept(writer);
        responses.emplace_back(buffer.GetString(), buffer.GetSize());
    }
    std::vector<std::string> responses;
};

constexpr const char kAdverts[] =
    R"({"data":{"advertisement":{"data":[{"market_transition_id":"s1"}]}}})";

class ServerDataRequestManagerTest : public nettest::NetTest {
protected:
    void TearDown() override {
        // The handler is a member of this fixture while the manager is a singleton, so the pointer
        // has to be cleared before the handler is destroyed.
        ServerDataRequestManager::getInstance()->setRequestAdvertisementDataHandler(nullptr);
        NetTest::TearDown();
    }
    RecordingHandler handler;
};

TEST_F(ServerDataRequestManagerTest, OnlyAGoodAdvertAnswerReachesTheHandler) {
    struct Case {
        const char* name;
        int code;
        const char* body;
        bool handled;
    };
    // Needs a name of its own because the case below keeps only a pointer into it.
    const std::string deep = R"({"data":{"advertisement":)" + std::string(200000, '[');
    const Case cases[] = {
        {"answer", 200, kAdverts, true},
        {"not found", 404, kAdverts, false},
        {"server error", 500, kAdverts, false},
        {"not JSON", 200, "<html>", false},
        {"nested past the depth limit", 200, deep.c_str(), false},
        {"no advertisement", 200, R"({"data":{}})", false},
        {"data not an object", 200, R"({"data":[]})", false},
    };
    ServerDataRequestManager* manager = ServerDataRequestManager::getInstance();
    manager->setRequestAdvertisementDataHandler(&handler);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler.responses.clear();
        nettest::LocalGameServer& server = startServer(
            [&](const ServerRequest&, size_t) { return ServerReply::answer(c.code, c.body); });
        manager->requestAdvertisementData();
        deliver();

        ASSERT_EQ(server.requestCount(), 1u);
        EXPECT_EQ(server.received()[0].method, "GET");
        EXPECT_EQ(server.received()[0].path, "/brackenly_1/bundle/cargo/advertisement/1/u1");
        if (c.handled) {
            // The handler gets the value of advertisement, two levels inside the body. The
            // one-element list also shows that it is called just once.
            EXPECT_EQ(handler.responses,
                      std::vector<std::string>{R"({"data":[{"market_transition_id":"s1"}]})"});
        } else {
            EXPECT_TRUE(handler.responses.empty());
        }
    }
}

TEST_F(ServerDataRequestManagerTest, TheMarketReadIsMadeAndItsAnswerDropped) {
    nettest::LocalGameServer& server = startServer(
        [](const ServerRequest&, size_t) { return ServerReply::answer(200, kAdverts); });
    // The body is one the advert handler would accept, so an empty record shows that the market
    // answer is not routed to it.
    ServerDataRequestManager::getInstance()->setRequestAdvertisementDataHandler(&handler);
    ServerDataRequestManager::getInstance()->requestRoadSideData();
    deliver();

    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.received()[0].path, "/brackenly_1/market/1/u1-market-1");
    EXPECT_TRUE(handler.responses.empty());
}

}  // namespace
