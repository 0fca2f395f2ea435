/*
 * Runs the game's networking, action queue and machines against a real server and broker, with no
 * screen and no player. The fixture logs the game in as one account and connects a bare MQTT
 * client as a second guild member. Tests act on one side, run frames by hand until the other
 * side's effect shows, and then compare the game's state with the server's answers. Much of the
 * game's state sits in singletons, so SetUp and TearDown reset them around each test. Nothing
 * moves in the game unless a test runs frames.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/core/autorelease_pool.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/orders/sale_order.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/connect_server_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/net/server_link_settings.h"
#include "game/objects/machine_kinds.h"
#include "game/ui/farm/machine_on_click_menu.h"
#include "game/ui/social/guild_message_popup.h"
#include "game/world/world_object_manager.h"
#include "server/src/time_text.h"
#include "tests/server/game_client.h"
#include "tests/server/mqtt_client.h"
#include "tests/server/server_harness.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {
using servertest::Action;
using servertest::MqttTestClient;
using servertest::Player;
using servertest::TestClient;

// Time as the game sees it, not real time: 15 seconds of waiting is about 300 frames of 0.05, and
// with the pause in each frame that is at least 1.5 real seconds.
constexpr float kFrame = 0.05f;
constexpr float kWait = 15.0f;  // seconds of frames for one exchange
// The first bakery takes this long to build; the server checks the end.
constexpr int64_t kBakeryBuildMs = 60000;

// For the id "u1" this gives "private/command/u1/server/request", where the raw client publishes
// its commands.
std::string requestTopic(const std::string& u) {
    return "private/command/" + u + "/server/request";
}

// The game's link, also keeping what reached it.
class GameLink : public MQTTManager {
public:
    // The link is the manager's instance for as long as it lives, so game code that asks for the
    // instance reaches this object.
    GameLink() { replaceInstance(this); }
    ~GameLink() override { replaceInstance(nullptr); }
    // The message is stored before the manager handles it, so it is kept whatever the handling
    // does. Note the order: the parameters are payload then topic, the stored pair is topic then
    // payload.
    void didReceiveMessage(std::string payload, std::string topic) override {
        received.push_back({topic, payload});
        MQTTManager::didReceiveMessage(payload, topic);
    }
    std::vector<servertest::MqttMessage> received;
};

// The game logs in as one player; a raw client plays the other member.
class GuildEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        servertest::ServerHarness& harness = servertest::sharedHarness();
        // A port of 0 or less means the harness did not start, and its error text then explains
        // the failure.
        ASSERT_GT(harness.httpPort(), 0) << harness.error();
        _http = std::make_unique<TestClient>(harness.httpPort());
        // The database is shared between tests, so each test takes new accounts and finds no
        // stock, orders or machines of an earlier one under its ids.
        _player = std::make_unique<Player>(*_http, servertest::newAccountId());
        _other = std::make_unique<Player>(*_http, servertest::newAccountId());
        ASSERT_TRUE(_player->registerAndLogin());
        ASSERT_TRUE(_other->registerAndLogin());
        // Level and coins are written straight into the database. The level must agree with the
        // user_level of 6 given to the game's own user data below.
        servertest::runSql(harness.dbPath(),
                           "UPDATE users SET user_level=6, coin=5000 WHERE user_id IN ('" +
                               _player->id() + "','" + _other->id() + "')");

        // What the game writes goes to this test's temporary directory.
        eng::FileUtils::getInstance()->setWritablePath(_dir.path());
        rapidjson::Document user;
        const std::string userJson =
            R"({"user_id":")" + _player->id() + R"(","name":"Sunny","user_level":"6"})";
        user.Parse(userJson.c_str());
        UserDataManager::getInstance()->setUserData(user, UserDataManager::PLAYER);
        // The game's server clock is set from the same source the tests use for the times in their
        // commands.
        ServerTimeManager::getInstance()->setServerTime(
            static_cast<unsigned long long>(servertest::nowMs()));
        // The queue is a singleton and could still hold commands of an earlier test.
        SendActionManager::getInstance()->reset();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        eng::Director::getInstance()->mainLoop(0.0f);

        _link = std::make_unique<GameLink>();
        // The broker login uses the id and token from registerAndLogin, so the accounts must exist
        // before this point.
        _link->init("127.0.0.1", harness.brokerPort(), _player->id(), _player->token());
        _link->enableMQTT();
        // A message published before the game has subscribed to its topic could be missed, so no
        // test starts until the subscriptions are in place.
        ASSERT_TRUE(runUntil([this] { return allSubscribed(); })) << "game link not up";

        _raw = std::make_unique<MqttTestClient>(_other->id());
        ASSERT_EQ(_raw->connectWithin(harness.brokerPort(), _other->id(), _other->token(), 5000),
                  0);
        // The other player's answers arrive on this topic. It has to be subscribed before the
        // first command, or waitForMessages could wait for an answer that has already gone by.
        ASSERT_TRUE(
            _raw->subscribe("private/command/" + _other->id() + "/server/response", 2, 3000));
    }

    // The clients go first, so no message arrives while the world is taken down. The manager then
    // lets go of the map root before the director and the pool drop the nodes, so it holds no
    // pointer to one of them. GoogleTest also runs this after a failed SetUp, when the clients may
    // still be null; reset accepts that.
    void TearDown() override {
        _raw.reset();
        _link.reset();
        WorldObjectManager::getInstance()->setMapRoot(nullptr);
        SendActionManager::getInstance()->reset();
        eng::Director::getInstance()->reset();
        eng::AutoreleasePool::getInstance()->drain();
        eng::FileUtils::getInstance()->setWritablePath("");
    }

    bool allSubscribed() const {
        if (!_link->isMQTTConnected()) return false;
        for (const SubscrideInfo& info : _link->getSubscriptions()) {
            // A topic for guild members holds things up only once the guild is joined. Before
            // that, the link counts as ready without it.
            if (!info.subscribed && (!info.guildOnly || _link->hasJoinedGuild())) return false;
        }
        return true;
    }

    // One step of the game: link, action queue and scene each advance by the same 0.05 seconds.
    // The sleep is real time and gives the server and broker a chance to answer between frames.
    void frame() {
        _link->update(kFrame);
        SendActionManager::getInstance()->update(kFrame);
        eng::Director::getInstance()->mainLoop(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // The condition is checked before each frame, so one that already holds costs none. The check
    // after the loop catches a change made by the very last frame.
    bool runUntil(const std::function<bool()>& done, float limit = kWait) {
        for (float t = 0.0f; t < limit; t += kFrame) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // The other player joins first, so the game's guild lists it as a member.
    void bothJoin() {
        // The user id is given twice, in the command itself and in its payload.
        _raw->publish(requestTopic(_other->id()),
                      R"({"type":"join-guild","user_id":")" + _other->id() +
                          R"(","payload":{"user_id":")" + _other->id() + R"("}})",
                      2);
        ASSERT_TRUE(_raw->waitForMessages(1, 5000)) << "the other player's join";
        _link->joinGuild();
        // Once the guild is joined, allSubscribed also waits for the guild's topics, so chat and
        // updates sent after this reach the game.
        ASSERT_TRUE(runUntil([this] { return _link->hasJoinedGuild() && allSubscribed(); }));
        const std::string guild = _link->getGuildData()->guild_id;
        ASSERT_FALSE(guild.empty());
        ASSERT_TRUE(_raw->subscribe("public/guild/" + guild + "/messages", 0, 3000));
        ASSERT_TRUE(_raw->subscribe("public/guild/" + guild + "/update", 2, 3000));
        // Drops the join answer and whatever else has arrived, so a test that waits for one
        // message counts from zero.
        _raw->clear();
    }

    // The payload goes in as it is and must already be valid JSON: type "help" with "{}" gives
    // {"type":"help","user_id":"...","payload":{}}.
    std::string otherCommand(const std::string& type, const std::string& payload) {
        return R"({"type":")" + type + R"(","user_id":")" + _other->id() + R"(","payload":)" +
               payload + "}";
    }

    // Sets the quantity on the server rather than adding to it. The game's own storage is not
    // touched, so a test that needs the item on both sides must also add it there.
    void giveStock(const std::string& userId, const std::string& item, int quantity) {
        servertest::runSql(servertest::sharedHarness().dbPath(),
                           "INSERT OR REPLACE INTO stocks (user_id, item_id, quantity) VALUES ('" +
                               userId + "','" + item + "'," + std::to_string(quantity) + ")");
    }

    // Tells that nothing is waiting, not that the answers were good. Tests that care about success
    // also look at the queue's status or the log.
    bool queueIdle() const { return SendActionManager::getInstance()->isHandleAllActionBatch(); }

    bool bufferHolds(const std::string& content) const {
        for (const auto& command : _link->getMQTTCommandInBuffer()) {
            // The buffer can hold other kinds of commands; those without a guild message payload
            // are passed over.
            const auto* message = command->getPayloadAs<GuildMessageCommandPayload>();
            if (message && message->content == content) return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so the directory and the log capture outlive the
    // clients below them.
    farmtest::TempDir _dir;
    farmtest::LogCapture _log;
    // The players are built on this client, so it is declared before them and destroyed after
    // them.
    std::unique_ptr<TestClient> _http;
    std::unique_ptr<Player> _player;
    std::unique_ptr<Player> _other;
    std::unique_ptr<GameLink> _link;
    std::unique_ptr<MqttTestClient> _raw;
};

TEST_F(GuildEndToEnd, ChatMessagesTravelBothWaysThroughTheGuild) {
    bothJoin();
    const std::string guild = _link->getGuildData()->guild_id;
    // Both players must have landed in the same guild, or neither would see the other's messages.
    EXPECT_NE(_link->getGuildData()->getMember(_other->id()), nullptr);

    auto message = MQTTCommand::createForGuildMessage();
    message->setUserId(_player->id());
    auto* fields = message->getPayloadAs<GuildMessageCommandPayload>();
    // The quotes test the escaping both ways: on the wire the text must read hello \"guild\",
    // while the game's buffer must hold it without the backslashes.
    fields->content = "hello \"guild\"";
    fields->author_name = "Sunny";
    fields->author_role = 1;
    fields->author_level = 6;
    fields->created = servertest::nowMs();
    _link->publishGuildMessage(*message);
    // The sender's chat shows its message only from the echo.
    EXPECT_TRUE(runUntil([this] { return bufferHolds("hello \"guild\""); }));
    EXPECT_TRUE(_raw->waitForMessages(1, 5000));
    const auto relayed = _raw->messagesOn("public/guild/" + guild + "/messages");
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_NE(relayed[0].payload.find(R"(hello \"guild\")"), std::string::npos);

    // Read after the echo of the game's own message, so only the other player's message can
    // account for the one added below.
    const int unreadBefore = _link->getUnReadMessageCount();
    _raw->publish(
        requestTopic(_other->id()),
        otherCommand("guild-message", R"({"content":"hi back","author_name":"x","author_role":1,)"
                                      R"("author_level":6,"guild_id":")" +
                                          guild + R"(","created":)" +
                                          std::to_string(servertest::nowMs()) + "}"),
        0);
    EXPECT_TRUE(runUntil([this] { return bufferHolds("hi back"); }));
    EXPECT_EQ(_link->getUnReadMessageCount(), unreadBefore + 1);
}

TEST_F(GuildEndToEnd, TheJoinAnswerBringsTheGuildsChatUpTo49Messages) {
    // bothJoin is not used here because it would bring the game into the guild too early. The game
    // must join after the messages are stored, so that it gets them with the join answer and not
    // one by one.
    _raw->publish(requestTopic(_other->id()),
                  R"({"type":"join-guild","user_id":")" + _other->id() +
                      R"(","payload":{"user_id":")" + _other->id() + R"("}})",
                  2);
    ASSERT_TRUE(_raw->waitForMessages(1, 5000));
    rapidjson::Document answer;
    // Only the response topic is subscribed so far, so the first message is the join answer. It
    // carries the guild id that the subscription and the messages need.
    answer.Parse(_raw->messages()[0].payload.c_str());
    ASSERT_TRUE(answer.IsObject());
    const std::string guild = answer["payload"]["guild"]["guild_id"].GetString();
    // The server passes each message on to the guild once it has it, so
    // seeing all 50 there means all 50 are stored.
    ASSERT_TRUE(_raw->subscribe("public/guild/" + guild + "/messages", 0, 3000));
    _raw->clear();
    // Numbered contents, m0 to m49, let the checks tell which message was left out.
    for (int i = 0; i < 50; ++i) {
        _raw->publish(requestTopic(_other->id()),
                      otherCommand("guild-message", R"({"content":"m)" + std::to_string(i) +
                                                        R"(","author_name":"x","author_role":1,)"
                                                        R"("author_level":6,"guild_id":")" +
                                                        guild + R"(","created":)" +
                                                        std::to_string(servertest::nowMs()) + "}"),
                      0);
    }
    ASSERT_TRUE(_raw->waitForMessages(50, 10000));
    _link->joinGuild();
    ASSERT_TRUE(runUntil([this] { return _link->hasJoinedGuild(); }));
    // Of 50 stored messages the answer brings the newest 49, m1 to m49.
    EXPECT_EQ(_link->getGuildMessageCount(), 49);
    EXPECT_TRUE(bufferHolds("m1"));
    EXPECT_TRUE(bufferHolds("m49"));
    EXPECT_FALSE(bufferHolds("m0")) << "the oldest of 50 is left out";
    // Nothing has been read yet, so the whole history counts as unread.
    EXPECT_EQ(_link->getUnReadMessageCount(), _link->getGuildMessageCount());
}

TEST_F(GuildEndToEnd, PostedSalesAreAnsweredInTurnAndARepeatedPurchaseAnswersNothing) {
    // The roadside shop opens at level 7.
    servertest::runSql(servertest::sharedHarness().dbPath(),
                       "UPDATE users SET user_level=7 WHERE user_id IN ('" + _player->id() + "','" +
                           _other->id() + "')");
    // The server needs the goods before the sale is posted: 20 in stock, 5 of them sold.
    giveStock(_player->id(), "crop-01", 20);
    SaleOrder order;
    order.market_transition_id = servertest::newId(_player->id());
    order.item_id = "crop-01";
    order.quantity = 5;
    order.price = 10;  // the popup's most for five at 2 coins
    order.position = 0;
    order.market_id = _player->id() + "-market-1";
    order.seller_user_id = _player->id();
    // The sale and its advertisement are queued one after the other. No frame has run yet, so both
    // are still counted below.
    ServerActionManager::getInstance()->insertMQTTPostTransactionAction(&order);
    ServerActionManager::getInstance()->insertMQTTPostTransactionAdAction(
        order.market_transition_id, 0);
    EXPECT_EQ(SendActionManager::getInstance()->getQueueLength(), 2u);
    // Each answer lets the next command go.
    ASSERT_TRUE(runUntil([this] { return queueIdle(); })) << "sale not answered";
    EXPECT_FALSE(SendActionManager::getInstance()->getStatus() == SendActionManager::FAILED);

    // The player buys the other player's order while visiting its market.
    giveStock(_other->id(), "crop-01", 5);
    const std::string friendOrder = servertest::newId(_other->id());
    const std::string friendMarket = _other->id() + "-market-1";
    _raw->publish(requestTopic(_other->id()),
                  otherCommand("post-transaction", R"({"market_transaction_id":")" + friendOrder +
                                                       R"(","item_id":"crop-01","price":"3",)"
                                                       R"("quantity":"2","position":"0",)"
                                                       R"("market_id":")" +
                                                       friendMarket + R"(","seller_user_id":")" +
                                                       _other->id() + R"("})"),
                  2);
    // The completed purchase is announced on the friend's market topic, so the game has to be
    // subscribed there before it buys.
    _link->subscrideMarketTopic(friendMarket);
    ASSERT_TRUE(runUntil([this] { return allSubscribed(); }));
    ServerActionManager::getInstance()->insertMQTTCompleteTransactionAction(friendOrder,
                                                                            _player->id());
    ASSERT_TRUE(runUntil([this] { return queueIdle(); })) << "purchase not answered";
    const std::string marketTopic = "public/market/" + friendMarket + "/update";
    std::string completion;
    // GameLink kept what arrived, so the announcement can be picked out and delivered a second
    // time below. If several match, the last one is used.
    for (const auto& m : _link->received) {
        if (m.topic == marketTopic && m.payload.find("complete-transaction") != std::string::npos) {
            completion = m.payload;
        }
    }
    ASSERT_FALSE(completion.empty());

    // The market topic delivers at least once: a second copy must not take
    // the answer of the command queued next.
    ServerActionManager::getInstance()->insertMQTTCollectTransactionAction("no-such-order");
    // Sent by hand and not by running frames. No frame runs until the status is checked, so the
    // check shows what the second copy alone did to the waiting command.
    SendActionManager::getInstance()->sendAction();
    ASSERT_EQ(SendActionManager::getInstance()->getStatus(), SendActionManager::IN_FLIGHT);
    // Handed straight to the link, as if the broker had delivered it again.
    _link->didReceiveMessage(completion, marketTopic);
    EXPECT_EQ(SendActionManager::getInstance()->getStatus(), SendActionManager::IN_FLIGHT);
    // The log line shows that the copy was recognised as a repeat and not just lost.
    EXPECT_TRUE(_log.contains("arrived again; already answered"));
}

TEST_F(GuildEndToEnd, AMembersHelpBoostsTheRequestersMachine) {
    const std::string bakery = _player->id() + "-productionbuilding-01.1";
    // Three of each part go into the server's stock before the construct command is sent.
    for (const char* part : {"parts-b-01", "parts-b-02", "parts-b-03"}) {
        servertest::runSql(servertest::sharedHarness().dbPath(),
                           "INSERT OR REPLACE INTO stocks (user_id, item_id, quantity) VALUES ('" +
                               _player->id() + "','" + part + "',3)");
    }
    const int64_t now = servertest::nowMs();
    // The machine is built on the server by a plain HTTP batch, without the game. Its end is 60
    // seconds after now, sent as server time text.
    servertest::Reply built =
        _player->batch({Action("construct", now)
                            .text("world_object_id", bakery)
                            .number("x", 22)
                            .number("y", 68)
                            .text("finish_time", farmsrv::toServerTimeText(now + kBakeryBuildMs))
                            .text("world_object_model_id", "productionbuilding-01")
                            .text("world_id", _player->worldId())
                            .text("user_id", _player->id())
                            .text("sub_class", "production_building")});
    // One action was sent, so the list must hold exactly one code, and 0 means accepted.
    ASSERT_EQ(Player::codes(built), std::vector<int>{0}) << built.body;
    bothJoin();

    eng::Node* root = eng::Node::create();
    WorldObjectManager::getInstance()->setMapRoot(root);
    Machine* machine = Machine::create();
    // The name is the same id the server knows the machine by, and the one the help command below
    // carries in world_object_id.
    machine->setName(bakery);
    ProductionBuildingData* record = machine->getProductionBuildingInfo();
    // The game's copy gets the same end as the server's, in milliseconds, so the boost can be
    // measured against a known value.
    record->finish_time = now + kBakeryBuildMs;
    auto* request = new HelpRequestData();
    // The request on the record is of the same kind as the one sent to the guild below.
    request->type = MHCommandPayload::CONSTUCTION;
    record->setHelpRequestData(request);
    root->addChild(machine);

    const std::string requestId = servertest::newId(_player->id());
    ServerActionManager::getInstance()->insertMQTTMarkHelpAction(
        MHCommandPayload::CONSTUCTION, requestId, bakery, "productionbuilding-01", {});
    // The server's echo answers the queued request and lands in the buffer.
    ASSERT_TRUE(runUntil([&] {
        // Both are needed: the request in the buffer shows that the echo was read, and the idle
        // queue that it was taken as the answer.
        return _link->getMarkHelpCommand(requestId) != nullptr &&
               SendActionManager::getInstance()->isHandleAllActionBatch();
    })) << "mark-help not answered";
    EXPECT_TRUE(_link->getMarkHelpCommand(requestId)->getPayloadAs<MHCommandPayload>()->shown);

    const std::string guild = _link->getGuildData()->guild_id;
    // author_user_id names the player who asked for help. The helper is the user_id that
    // otherCommand puts around the payload.
    _raw->publish(requestTopic(_other->id()),
                  otherCommand("help", R"({"author_name":"","author_role":1,"author_level":1,)"
                                       R"("guild_id":")" +
                                           guild + R"(","author_user_id":")" + _player->id() +
                                           R"(","help_request_id":")" + requestId +
                                           R"(","world_object_id":")" + bakery +
                                           R"(","world_object_model_id":"productionbuilding-01",)"
                                           R"("created":0})"),
                  0);
    ASSERT_TRUE(runUntil([&] { return !machine->getHelperIDList().empty(); })) << "no help";
    const GuildData* data = _link->getGuildData();
    // The boost is in seconds and the finish time in milliseconds: a boost of 10 would move the
    // end from now + 60000 to now + 50000.
    EXPECT_EQ(record->finish_time,
              now + kBakeryBuildMs - static_cast<int64_t>(data->getBoostPerHelp()) * 1000);
    EXPECT_EQ(machine->getHelperIDList(), std::vector<std::string>{_other->id()});
    // The helper is named on screen.
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // The notices sit in the running scene under a fixed name. One helper must give exactly one
    // notice.
    eng::Node* notices = scene ? scene->getChildByName(GuildMessagePopup::kNodeName) : nullptr;
    ASSERT_NE(notices, nullptr);
    EXPECT_EQ(notices->getChildrenCount(), 1u);
}

// The whole life of a bought machine against the server: the game's own
// "construct", a guild member's help on the construction, the paid finish
// and the launch; the next bundle shows what the client shows.
TEST_F(GuildEndToEnd, ABoughtMachineHelpedByTheGuildAgreesWithTheNextBundle) {
    // Being static, this loads the game's full data once per process, even if the test is
    // repeated. The build time, ingredients and prices of the bakery come from the data and not
    // from constants in the test.
    static const bool staticData = [] {
        std::ifstream file(std::string(FARM_SOURCE_DIR_DEFAULT) + "/res/staticData.txt");
        std::stringstream text;
        text << file.rdbuf();
        StaticDataManager::getInstance()->setData(text.str());
        return true;
    }();
    ASSERT_TRUE(staticData);
    // Premium coins pay for the instant finish further down.
    servertest::runSql(servertest::sharedHarness().dbPath(),
                       "UPDATE users SET premium_coin=500 WHERE user_id='" + _player->id() + "'");
    // Here the game makes its own commands, so the globals it reads for account and world must
    // name the test's player.
    account_user_id = _player->id();
    _worldID = _player->worldId();
    const std::string previousDomain = serverDomain;
    // The game's HTTP requests go to the harness from here on. The last line of the test puts the
    // former address back.
    serverDomain =
        "http://127.0.0.1:" + std::to_string(servertest::sharedHarness().httpPort()) + "/";
    ConnectServerManager::getInstance()->setUserSession(_player->token());
    bothJoin();

    eng::Node* root = eng::Node::create();
    WorldObjectManager::getInstance()->setMapRoot(root);
    // Unlike in the test above, the map hangs in the running scene, so the frames reach the
    // machine.
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    Bakery* bakery = Bakery::create();
    bakery->setMapTileCoord(eng::Vec2(22, 68));
    root->addChild(bakery);
    bakery->createNewInstance();
    ProductionBuildingData* record = bakery->getProductionBuildingInfo();
    // Each step below follows the same pattern: act on the machine, push the gathered actions, run
    // frames until the queue is idle, then search the log for a refusal. The log is not cleared in
    // between, so a refusal in one step also fails the checks of later ones.
    ServerActionManager::getInstance()->pushGeneralAction();
    ASSERT_TRUE(runUntil([&] { return queueIdle(); })) << "construct not answered";
    EXPECT_FALSE(_log.contains("Action error")) << "construct refused";

    ASSERT_TRUE(bakery->isHelpAvaliable());
    bakery->onHelp();
    // The id is created by the game when help is asked for, so it has to be read from the record
    // after onHelp.
    const std::string requestId = record->getHelpRequestData()->help_request_id;
    ASSERT_TRUE(runUntil([&] { return _link->getMarkHelpCommand(requestId) != nullptr; }))
        << "mark-help not answered";
    // The end is read from the record because it follows from the static data. It must be taken
    // before the help is published, or the boost could already be in it.
    const int64_t before = record->finish_time;
    _raw->publish(
        requestTopic(_other->id()),
        otherCommand("help", R"({"author_name":"","author_role":1,"author_level":1,)"
                             R"("guild_id":")" +
                                 _link->getGuildData()->guild_id + R"(","author_user_id":")" +
                                 _player->id() + R"(","help_request_id":")" + requestId +
                                 R"(","world_object_id":")" + record->world_object_id +
                                 R"(","world_object_model_id":"productionbuilding-01",)"
                                 R"("created":0})"),
        0);
    ASSERT_TRUE(runUntil([&] { return !bakery->getHelperIDList().empty(); })) << "no help";
    EXPECT_EQ(record->finish_time,
              before - static_cast<int64_t>(_link->getGuildData()->getBoostPerHelp()) * 1000);

    // Fetches a new bundle from the server and returns the finish time stored for this machine. It
    // searches the whole document by id, so it does not depend on where the bundle keeps its
    // machines.
    const auto bundledFinish = [&] {
        rapidjson::Document bundle;
        bundle.Parse(_player->bundle().body.c_str());
        const std::string id = record->world_object_id;
        std::string finish;
        // A lambda cannot name itself, so it is held in a std::function that it captures by
        // reference.
        const std::function<void(const rapidjson::Value&)> find = [&](const rapidjson::Value& v) {
            if (v.IsObject()) {
                // HasMember and the type checks come before each read because RapidJSON asserts on
                // a missing member or a wrong type.
                if (v.HasMember("world_object_id") && v["world_object_id"].IsString() &&
                    id == v["world_object_id"].GetString() && v.HasMember("finish_time") &&
                    v["finish_time"].IsString()) {
                    finish = v["finish_time"].GetString();
                }
                for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) find(m->value);
            } else if (v.IsArray()) {
                for (const auto& e : v.GetArray()) find(e);
            }
        };
        find(bundle);
        // If the machine is not found the text stays empty and atoll reads it as 0, far outside
        // the second allowed below.
        return finish;
    };
    // The server keeps the finish to the second of the construct's text.
    EXPECT_NEAR(std::atoll(bundledFinish().c_str()), record->finish_time, 1000);

    // The construction has to be finished before the machine can be launched, so the paid finish
    // is answered by the server before the box is removed.
    bakery->instantFinish();
    ServerActionManager::getInstance()->pushGeneralAction();
    ASSERT_TRUE(runUntil([&] { return queueIdle(); }));
    bakery->removeConstructionBox();
    ServerActionManager::getInstance()->pushGeneralAction();
    ASSERT_TRUE(runUntil([&] { return queueIdle(); }));
    EXPECT_FALSE(_log.contains("Action error")) << "instant construction or launch refused";
    EXPECT_EQ(record->is_launched, 1);

    // Producing: both the server and the client take the ingredients they hold.
    for (const Ingredient& ingredient :
         StaticDataManager::getInstance()->getItemIngredients("product-01-01")) {
        // The server's quantity is set while the game's is added to.
        giveStock(_player->id(), ingredient.item_id, ingredient.quantity);
        StorageDataManager::getInstance()->addItemQtyByID(ingredient.item_id, ingredient.quantity);
    }
    bakery->callOnClickMenu();
    // The job is added through the menu that the click opens, so the menu must exist first.
    ASSERT_NE(bakery->getSubMenu(), nullptr);
    ASSERT_TRUE(bakery->getSubMenu()->addNewJob("product-01-01", true));
    ServerActionManager::getInstance()->pushGeneralAction();
    ASSERT_TRUE(runUntil([&] { return queueIdle(); }));
    EXPECT_FALSE(_log.contains("Action error")) << "produce refused";
    // One more frame after the answer gives the machine an update with its new job before it is
    // asked whether it works.
    frame();
    EXPECT_TRUE(bakery->getIsWorking());
    // Fetched again, because the launch and the job came after the earlier bundle.
    const std::string body = _player->bundle().body;
    EXPECT_NE(body.find("\"is_launched\":\"1\""), std::string::npos) << body.substr(0, 400);
    // The game made up this production id itself. Finding it in the bundle shows that the server
    // stored the job under the same id.
    EXPECT_NE(body.find(record->getProductions().front()->production_id), std::string::npos);
    serverDomain = previousDomain;
}
}  // namespace
