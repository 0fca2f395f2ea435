/*
 * Drives the whole manager against a real broker: login, subscriptions, waiting messages,
 * back-off, and the conditions of level and guild. The fixture's link stands behind getInstance(),
 * so the frames update it and its state machine decides when to connect. A BrokerObserver plays
 * the server and shows what really passed through the broker, while the link records what came
 * back. Since delays are counted in simulated seconds, the tests can measure them frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/error_popup.h"
#include "game/data/player/user_data_manager.h"
#include "game/net/mqtt_states.h"
#include "game/net/mqtt_topics.h"
#include "tests/game/mqtt/broker_observer.h"
#include "tests/game/mqtt/mqtt_fixture.h"
#include "tests/support/log_capture.h"

namespace mqtttest {
namespace {

using Strings = std::vector<std::string>;

class MqttManagerTest : public MqttTest {
protected:
    // init() only hands over the address and the login; the attempts begin after enableMQTT().
    // Another password makes the broker refuse.
    void login(const std::string& password = kToken) {
        link.init("127.0.0.1", broker.port(), kPlayer, password);
        link.enableMQTT();
    }
    State<MQTTManager>* state() { return link.getStateMachine()->getCurrentState(); }
    bool inState(State<MQTTManager>* s) { return state() == s; }
    // Also true for an empty list, which is why ready() asks for the connection as well.
    bool allSubscribed() const {
        for (const SubscrideInfo& info : link.getSubscriptions()) {
            if (!info.subscribed) return false;
        }
        return true;
    }
    bool ready() { return link.isMQTTConnected() && allSubscribed(); }
    void connectAndSubscribe() {
        login();
        ASSERT_TRUE(runUntil([&] { return ready(); }, 20.0f));
    }
    // Simulated seconds spent in Disconnected before the next attempt.
    // Counted by the attempt counter, not by leaving the disconnected state:
    // a refusal can arrive in the same frame as its attempt, and the state
    // would then look as if no attempt had been made.
    // Simulated seconds until the manager leaves the disconnected state for
    // its next attempt. The attempt counter alone cannot tell: an attempt
    // that connects within its own frame counts up and back to zero.
    float secondsUntilNextAttempt() {
        // Must be called in the disconnected state; in another one the loop does not run and the
        // result is 0. The result is a multiple of 0.125, and the 30 seconds end the loop if no
        // attempt comes.
        const int before = link.getConnectAttempts();
        float waited = 0.0f;
        while (link.getConnectAttempts() == before &&
               inState(MQTTManagerDisconnected::getInstance()) && waited < 30.0f) {
            frame();
            waited += kFrameSeconds;
        }
        return waited;
    }

    // Takes its place behind getInstance() when it is built, before SetUp() runs the first frames,
    // and goes before the clock and the broker do.
    LinkUnderTest link;
    const std::string request = MQTTTopics::request(kPlayer);
    const std::string response = MQTTTopics::response(kPlayer);
};

TEST_F(MqttManagerTest, LogsInSubscribesThePlayersTopicsAndSendsWhatWaitedInOrder) {
    farmtest::LogCapture log;
    BrokerObserver server;
    ASSERT_TRUE(server.connect(broker.port()));
    // The observer has to subscribe before the link sends: messages that are not retained never
    // reach a later subscriber.
    ASSERT_TRUE(server.subscribe(request, 2));

    link.init("127.0.0.1", broker.port(), kPlayer, kToken);
    // Published before the link is enabled, so both have to be kept until there is a connection.
    link.publish(request, "first", 2);
    link.publish(request, "second", 2);
    link.enableMQTT();
    ASSERT_TRUE(runUntil([&] { return link.isMQTTConnected(); }, 20.0f));
    // Connected, but what waited has not gone yet: this one must follow it.
    link.publish(request, "third", 2);
    ASSERT_TRUE(runUntil([&] { return ready() && server.messages().size() >= 3; }, kDeliveryWait));
    EXPECT_EQ(server.payloadsOn(request), (Strings{"first", "second", "third"}));

    link.publish(request, "fourth", 2);
    ASSERT_TRUE(runUntil([&] { return server.messages().size() >= 4; }, kDeliveryWait));
    EXPECT_EQ(server.payloadsOn(request).back(), "fourth");

    // The test asks for none of these; the login alone must have subscribed them. The market is
    // the player's own, "u1-market-1".
    const Strings topics = {response, MQTTTopics::error(kPlayer),
                            MQTTTopics::marketUpdate(std::string(kPlayer) + "-market-1")};
    // Each publish() waits for the broker's acknowledgement before the next one starts, so the
    // link's record can be compared by position.
    for (const std::string& topic : topics) ASSERT_TRUE(server.publish(topic, topic));
    ASSERT_TRUE(runUntil([&] { return link.received.size() >= topics.size(); }, kDeliveryWait));
    for (size_t i = 0; i < topics.size(); ++i) EXPECT_EQ(link.received[i].topic, topics[i]);

    // Covers the log since before init(), so the token may not show up at any step of the login.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    }
}

TEST_F(MqttManagerTest, UnsubscribedMarketStopsDelivering) {
    connectAndSubscribe();
    BrokerObserver server;
    ASSERT_TRUE(server.connect(broker.port()));
    const std::string market = MQTTTopics::marketUpdate("f1-market-1");

    link.subscrideMarketTopic("f1-market-1");
    ASSERT_TRUE(runUntil([&] { return allSubscribed(); }, kDeliveryWait));
    ASSERT_TRUE(server.publish(market, "before"));
    ASSERT_TRUE(runUntil([&] { return !link.payloadsOn(market).empty(); }, kDeliveryWait));

    link.unSubscrideMarketTopic("f1-market-1");
    // Three are left from the login: response, error and the player's own market. Back at that
    // number, the added market is gone from the list.
    ASSERT_TRUE(runUntil([&] { return link.getSubscriptions().size() == 3; }, kDeliveryWait));
    // The broker keeps one publisher's messages in order, so the marker
    // comes after anything still delivered on the market.
    ASSERT_TRUE(server.publish(market, "after"));
    ASSERT_TRUE(server.publish(response, "marker"));
    ASSERT_TRUE(runUntil([&] { return !link.payloadsOn(response).empty(); }, kDeliveryWait));
    EXPECT_EQ(link.payloadsOn(market), Strings{"before"});
}

TEST_F(MqttManagerTest, MarketLeftWhileDisconnectedIsNotSubscribedLater) {
    link.init("127.0.0.1", broker.port(), kPlayer, kToken);
    link.subscrideMarketTopic("f1-market-1");
    // Both calls come before the link is enabled, so the market has to be dropped from what is
    // waiting to be subscribed.
    link.unSubscrideMarketTopic("f1-market-1");
    link.enableMQTT();
    ASSERT_TRUE(runUntil([&] { return ready(); }, 20.0f));

    BrokerObserver server;
    ASSERT_TRUE(server.connect(broker.port()));
    const std::string market = MQTTTopics::marketUpdate("f1-market-1");
    ASSERT_TRUE(server.publish(market, "stale"));
    ASSERT_TRUE(server.publish(response, "marker"));
    ASSERT_TRUE(runUntil([&] { return !link.payloadsOn(response).empty(); }, kDeliveryWait));
    EXPECT_TRUE(link.payloadsOn(market).empty());
}

TEST_F(MqttManagerTest, PauseAndResumeDisconnectCleanlyThenTheBackoffReconnects) {
    connectAndSubscribe();
    BrokerObserver server;
    ASSERT_TRUE(server.connect(broker.port()));
    ASSERT_TRUE(server.subscribe(request, 2));

    size_t round = 0;
    // Pausing and resuming are both expected to drop the link, so the same steps run for each.
    for (void (MQTTManager::*leave)() : {&MQTTManager::gamePause, &MQTTManager::gameResume}) {
        SCOPED_TRACE(round == 0 ? "pause" : "resume");
        // round goes up here, before the text is built: the first pass sends "while away 1". From
        // then on it is also the number of messages expected so far.
        const std::string away = "while away " + std::to_string(++round);
        (link.*leave)();
        ASSERT_TRUE(runUntil([&] { return inState(MQTTManagerDisconnected::getInstance()); },
                             kDeliveryWait));
        link.publish(request, away, 1);

        // Connected attempts start again from zero: the first delay.
        EXPECT_NEAR(secondsUntilNextAttempt(), 2.0f, 2 * kFrameSeconds);
        ASSERT_TRUE(
            runUntil([&] { return ready() && server.payloadsOn(request).size() == round; }, 10.0f));
        EXPECT_EQ(link.getConnectAttempts(), 0);
    }
    EXPECT_EQ(server.payloadsOn(request), (Strings{"while away 1", "while away 2"}));
}

TEST_F(MqttManagerTest, WrongPasswordIsRetriedWithTheBackoffThenRaisesError99) {
    farmtest::LogCapture log;
    login("not-the-token");

    std::vector<float> waits;
    bool everConnected = false;
    // Reaching the last count is not enough, as that attempt may still be running; the loop ends
    // when the manager is back in the disconnected state. Each pass either measures one wait or
    // runs one frame of an attempt.
    while (link.getConnectAttempts() < MQTTManager::kMaxAttempts ||
           !inState(MQTTManagerDisconnected::getInstance())) {
        if (inState(MQTTManagerDisconnected::getInstance())) {
            waits.push_back(secondsUntilNextAttempt());
        } else {
            frame();
        }
        everConnected = everConnected || link.isMQTTConnected();
        // Stops the loop if an eighth wait turns up, which would mean that the attempts do not
        // end.
        ASSERT_LT(waits.size(), 8u);
    }
    ASSERT_EQ(waits.size(), 7u);
    // Two waits of 2 seconds, two of 4, then 8 for the rest: 36 simulated seconds in all.
    const float expected[] = {2, 2, 4, 4, 8, 8, 8};
    for (size_t i = 0; i < waits.size(); ++i) {
        EXPECT_NEAR(waits[i], expected[i], 2 * kFrameSeconds) << "attempt " << i;
    }
    EXPECT_FALSE(everConnected);
    // Each attempt ended with the broker's refusal, not with the time-out.
    EXPECT_EQ(log.count("MQTT login refused"), 7u);
    // The error belongs to the frame after the last failure, so it is looked for before and after
    // that frame.
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);

    frame();
    ASSERT_NE(ErrorPopup::findOpen(), nullptr);
    EXPECT_EQ(ErrorPopup::findOpen()->getErrorText(), "Error 99");
    const size_t raised = log.count("code : 99");
    runFor(1.0f);
    // The error is logged again in each frame: 1.0 / 0.125 makes 8 more lines. The attempt count
    // staying put shows that no new login is tried meanwhile.
    EXPECT_EQ(log.count("code : 99"), raised + static_cast<size_t>(1.0f / kFrameSeconds));
    EXPECT_EQ(link.getConnectAttempts(), MQTTManager::kMaxAttempts);
}

TEST_F(MqttManagerTest, BrokerRestartMidSessionLosesNoPendingMessage) {
    connectAndSubscribe();
    // The connection breaks without a goodbye, so the manager has to notice the loss by itself.
    broker.kill();
    ASSERT_TRUE(
        runUntil([&] { return inState(MQTTManagerDisconnected::getInstance()); }, kDeliveryWait));
    link.publish(request, "one", 2);
    link.publish(request, "two", 2);

    ASSERT_TRUE(broker.restart()) << broker.error();
    BrokerObserver server;
    ASSERT_TRUE(server.connect(broker.port()));
    // No frame runs between the restart and this point, so the back-off stands still and the
    // observer is listening before the link tries again.
    ASSERT_TRUE(server.subscribe(request, 2));
    ASSERT_TRUE(runUntil([&] { return ready() && server.messages().size() >= 2; }, 30.0f));
    EXPECT_EQ(server.payloadsOn(request), (Strings{"one", "two"}));

    // Sending alone would not show that the response topic is subscribed again after the
    // reconnect.
    ASSERT_TRUE(server.publish(response, "back"));
    ASSERT_TRUE(runUntil([&] { return !link.payloadsOn(response).empty(); }, kDeliveryWait));
}

TEST_F(MqttManagerTest, BelowLevelSixNoAttemptIsMadeUntilTheLevelIsReached) {
    farmtest::LogCapture log;
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER,
                                                 MQTTManager::kMinLevel - 1);
    login();
    // Longer than the 36 seconds in which a refused login uses up its attempts, so a manager that
    // ignored the level would have shown the error by now.
    runFor(60.0f);
    EXPECT_EQ(log.count("MQTT connect :"), 0u);
    EXPECT_EQ(link.getConnectAttempts(), 0);
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);

    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, MQTTManager::kMinLevel);
    ASSERT_TRUE(runUntil([&] { return link.isMQTTConnected(); }, 10.0f));
    // Exactly one attempt, counted from zero, so the time below the level has not added to the
    // back-off.
    EXPECT_EQ(log.count("MQTT connect : 0"), 1u);
}

TEST_F(MqttManagerTest, GuildTopicsWaitUntilThePlayerHasJoined) {
    connectAndSubscribe();
    link.subscrideGuildTopics("g1");
    runFor(1.0f);
    // Guild topics may already be in the list, but before the player joins they must be neither
    // subscribed nor on their way to it.
    for (const SubscrideInfo& info : link.getSubscriptions()) {
        if (info.guildOnly) {
            EXPECT_FALSE(info.subscribed || info.subscribing) << info.topic;
        }
    }

    link.setJoinedGuild(true);
    // allSubscribed() includes the guild topics, so it can hold only after joining has released
    // them.
    ASSERT_TRUE(runUntil([&] { return allSubscribed(); }, kDeliveryWait));
    BrokerObserver server;
    ASSERT_TRUE(server.connect(broker.port()));
    ASSERT_TRUE(server.publish(MQTTTopics::guildMessages("g1"), "hello"));
    ASSERT_TRUE(server.publish(MQTTTopics::guildUpdate("g1"), "help"));
    // These two are the only messages published in this test, so the plain count is enough.
    ASSERT_TRUE(runUntil([&] { return link.received.size() >= 2; }, kDeliveryWait));
    EXPECT_EQ(link.payloadsOn(MQTTTopics::guildMessages("g1")), Strings{"hello"});
    EXPECT_EQ(link.payloadsOn(MQTTTopics::guildUpdate("g1")), Strings{"help"});
}

}  // namespace
}  // namespace mqtttest
