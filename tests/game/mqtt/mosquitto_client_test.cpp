/*
 * Runs the client node against a real broker and checks what its delegate hears, from the login to
 * the moment the node leaves the scene. The helpers build on each other: startClient() puts the
 * node in the running scene and connects, connectPlayer() waits for the login's result, and
 * subscribeResponses() waits for the subscription. A BrokerObserver takes the other end of the
 * link, and each result of the client is awaited by running frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/net/mosquitto_client.h"
#include "game/net/mqtt_topics.h"
#include "tests/game/mqtt/broker_observer.h"
#include "tests/game/mqtt/mqtt_fixture.h"

namespace mqtttest {
namespace {

// Keeps the calls as short texts, so that their order and number can be compared: a login accepted
// with 0 becomes "connect 0".
class RecordingDelegate : public MosquittoClientDelegate {
public:
    void didConnect(int rc) override { events.push_back("connect " + std::to_string(rc)); }
    void didDisconnect() override { events.push_back("disconnect"); }
    void didSubscribe(int) override { events.push_back("subscribe"); }
    void didReceiveMessage(std::string payload, std::string topic) override {
        events.push_back("message");
        // The callback passes the payload first, but Received holds the topic first. Both are
        // strings, so a mix-up would still compile.
        received.push_back({topic, payload});
    }
    bool saw(const std::string& event) const {
        for (const std::string& e : events) {
            if (e == event) return true;
        }
        return false;
    }
    std::vector<std::string> events;
    std::vector<Received> received;
};

class MosquittoClientTest : public MqttTest {
protected:
    // A client of the player in the running scene, logging in.
    MosquittoClient* startClient(MosquittoClientDelegate* events) {
        MosquittoClient* client = MosquittoClient::initWithClientId(kPlayer, events);
        if (!client) return nullptr;
        client->sethost("127.0.0.1");
        client->setport(static_cast<uint16_t>(broker.port()));
        client->setusername(kPlayer);
        client->setpassword(kToken);
        // The scene holds the node from here on; the tests keep a plain pointer to it.
        eng::Director::getInstance()->getRunningScene()->addChild(client);
        client->connect();
        return client;
    }
    MosquittoClient* connectPlayer() {
        MosquittoClient* client = startClient(&delegate);
        EXPECT_TRUE(client);
        // Waits for whatever comes first, so a refused login fails at the next check instead of
        // using up the whole wait. These are EXPECTs because ASSERT needs a function that returns
        // void.
        EXPECT_TRUE(runUntil([&] { return !delegate.events.empty(); }, kDeliveryWait));
        EXPECT_TRUE(delegate.saw("connect 0"));
        return client;
    }
    // A failed ASSERT in here leaves only this helper; the calling test goes on.
    void subscribeResponses(MosquittoClient* client) {
        int mid = -1;
        ASSERT_EQ(client->subscribe(responseTopic, &mid, 2), MqttRequestResult::OK);
        // MQTT message ids are never zero, so a positive value shows that mid was filled in.
        EXPECT_GT(mid, 0);
        ASSERT_TRUE(runUntil([&] { return delegate.saw("subscribe"); }, kDeliveryWait));
    }

    RecordingDelegate delegate;
    const std::string responseTopic = MQTTTopics::response(kPlayer);
    const std::string requestTopic = MQTTTopics::request(kPlayer);
};

TEST_F(MosquittoClientTest, PayloadWithZeroBytesArrivesWhole) {
    MosquittoClient* client = connectPlayer();
    ASSERT_TRUE(client);
    subscribeResponses(client);
    BrokerObserver server;
    ASSERT_TRUE(server.connect(broker.port()));
    // The length is given because a string built from the literal alone would end at the first
    // zero byte, as "a".
    const std::string payload("a\0b\0", 4);
    ASSERT_TRUE(server.publish(responseTopic, payload));

    ASSERT_TRUE(runUntil([&] { return !delegate.received.empty(); }, kDeliveryWait));
    EXPECT_EQ(delegate.received[0].topic, responseTopic);
    EXPECT_EQ(delegate.received[0].payload, payload);
}

TEST_F(MosquittoClientTest, PublishesWithTheQosGivenAndNothingRetained) {
    MosquittoClient* client = connectPlayer();
    ASSERT_TRUE(client);
    BrokerObserver server;
    ASSERT_TRUE(server.connect(broker.port()));
    // The broker delivers at the lower of the publisher's and the subscriber's QoS, so a
    // subscription below 2 would hide the level that was sent.
    ASSERT_TRUE(server.subscribe(requestTopic, 2));

    for (int qos : {0, 1, 2}) {
        EXPECT_EQ(client->publishString("qos " + std::to_string(qos), requestTopic, false, qos),
                  MqttRequestResult::OK);
    }
    ASSERT_TRUE(runUntil([&] { return server.messages().size() >= 3; }, kDeliveryWait));
    const std::vector<ObservedMessage> seen = server.messages();
    // qos doubles as the index: the messages went out in the order 0, 1, 2, so seen[1] must be
    // "qos 1".
    for (int qos : {0, 1, 2}) {
        EXPECT_EQ(seen[qos].payload, "qos " + std::to_string(qos));
        EXPECT_EQ(seen[qos].qos, qos);
    }

    // A retained publication would reach a later subscriber before this one.
    BrokerObserver late;
    ASSERT_TRUE(late.connect(broker.port()));
    ASSERT_TRUE(late.subscribe(requestTopic, 2));
    client->publishString("marker", requestTopic, false, 1);
    ASSERT_TRUE(runUntil([&] { return !late.messages().empty(); }, kDeliveryWait));
    EXPECT_EQ(late.messages()[0].payload, "marker");
}

TEST_F(MosquittoClientTest, NoDelegateCallAfterLeavingTheScene) {
    MosquittoClient* client = connectPlayer();
    ASSERT_TRUE(client);
    subscribeResponses(client);
    // Holds the node after the scene lets go of it, so that it can still be called below.
    eng::RefHold keep(client);
    client->removeFromParent();
    // Counted after the removal, so an event raised by the removal itself does not matter.
    const size_t eventsBefore = delegate.events.size();

    BrokerObserver server;
    ASSERT_TRUE(server.connect(broker.port()));
    ASSERT_TRUE(server.publish(responseTopic, "late"));
    client->loop(0.0f);
    runFor(1.0f);
    EXPECT_EQ(delegate.events.size(), eventsBefore);
    EXPECT_FALSE(client->hasLink());
    EXPECT_EQ(client->publishString("x", requestTopic, false, 0), MqttRequestResult::NOT_CONNECTED);
}

// The manager drops its client from inside the client's callbacks; the node
// goes while its library is still running that callback.
class LeavesOnConnect : public RecordingDelegate {
public:
    void didConnect(int rc) override {
        RecordingDelegate::didConnect(rc);
        // client is set only once startClient() has returned; the null check covers a callback
        // before that. The event is recorded first, so the test sees it even though the node
        // leaves.
        if (client) client->removeFromParent();
    }
    MosquittoClient* client = nullptr;
};

TEST_F(MosquittoClientTest, RemovedFromItsOwnCallbackWithoutHarm) {
    LeavesOnConnect leaving;
    leaving.client = startClient(&leaving);
    ASSERT_TRUE(leaving.client);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();

    ASSERT_TRUE(runUntil([&] { return !leaving.events.empty(); }, kDeliveryWait));
    runFor(1.0f);
    // The whole list is compared, so a "disconnect" after the removal would fail too.
    EXPECT_EQ(leaving.events, std::vector<std::string>{"connect 0"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace mqtttest
