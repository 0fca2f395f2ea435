/*
 * Checks how the MQTT topics are built and which subscriptions the manager keeps through logins
 * and guild changes. Ids become parts of topics, so the tests also cover ids that must be refused
 * because they would reach beyond their own level. The manager's own list is compared, so no
 * broker takes part in the checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/net/mqtt_manager.h"
#include "game/net/mqtt_topics.h"

namespace {

// A manager of its own for each test.
class FreshMqtt : public MQTTManager {
public:
    FreshMqtt() { replaceInstance(this); }
    ~FreshMqtt() override { replaceInstance(nullptr); }
};

using Subscription = std::tuple<std::string, int, bool>;  // topic, QoS, guild only

std::vector<Subscription> subscriptionsOf(const MQTTManager& manager) {
    std::vector<Subscription> out;
    for (const SubscrideInfo& info : manager.getSubscriptions()) {
        out.emplace_back(info.topic, info.qos, info.guildOnly);
    }
    return out;
}

TEST(MqttTopicsTest, TopicsOfThePlayerMarketsAndGuilds) {
    // A market topic is built in two steps: marketIdOf() turns "f2" into "f2-market-1", and
    // marketUpdate() places that in the topic.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {MQTTTopics::request("u1"), "private/command/u1/server/request"},
        {MQTTTopics::response("u1"), "private/command/u1/server/response"},
        {MQTTTopics::error("u1"), "private/command/u1/server/response/error"},
        {MQTTTopics::marketUpdate(MQTTTopics::marketIdOf("f2")),
         "public/market/f2-market-1/update"},
        {MQTTTopics::guildMessages("g7"), "public/guild/g7/messages"},
        {MQTTTopics::guildUpdate("g7"), "public/guild/g7/update"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.first, c.second);
}

TEST(MqttTopicsTest, OnlyPlainIdsMayStandInATopic) {
    // In MQTT "/" separates levels and "+" and "#" are wildcards. The last id needs its length of
    // 3, or the string would end at the NUL and become the valid "a".
    const std::vector<std::pair<std::string, bool>> cases = {
        {"3fZq9-Ab_x.1", true}, {"", false},    {"a/b", false},
        {"+", false},           {"f1#", false}, {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MQTTTopics::isSafeTopicLevel(c.first), c.second) << c.first;
    }
}

TEST(MqttManagerLoginTest, LoginKeepsThePlayersThreeTopics) {
    FreshMqtt manager;
    manager.init("127.0.0.1", 1883, "u1", "token");
    EXPECT_EQ(manager.getRequestTopic(), "private/command/u1/server/request");
    EXPECT_EQ(subscriptionsOf(manager),
              (std::vector<Subscription>{{"private/command/u1/server/response", 2, false},
                                         {"private/command/u1/server/response/error", 1, false},
                                         {"public/market/u1-market-1/update", 1, false}}));

    // A second login starts afresh.
    manager.subscrideMarketTopic("f1-market-1");
    manager.init("127.0.0.1", 1883, "u2", "token");
    // The market of u2 is last and the size is 3, so neither u1's topics nor the added f1 market
    // outlived the second login.
    EXPECT_EQ(std::get<0>(subscriptionsOf(manager).back()), "public/market/u2-market-1/update");
    EXPECT_EQ(manager.getSubscriptions().size(), 3u);
}

TEST(MqttManagerLoginTest, IdsThatWouldReachOtherTopicsAreRefused) {
    FreshMqtt manager;
    manager.init("127.0.0.1", 1883, "u1/#", "token");
    EXPECT_TRUE(manager.getSubscriptions().empty());
    EXPECT_EQ(manager.getRequestTopic(), "");

    manager.init("127.0.0.1", 1883, "u1", "token");
    // After a valid login, a refused market or guild id leaves the player's three subscriptions as
    // they were.
    manager.subscrideMarketTopic("+");
    manager.subscrideGuildTopics("g/1");
    EXPECT_EQ(manager.getSubscriptions().size(), 3u);
}

TEST(MqttManagerLoginTest, ANewGuildReplacesTheEarlierGuildsTopics) {
    FreshMqtt manager;
    manager.init("127.0.0.1", 1883, "u1", "token");
    manager.subscrideGuildTopics("g1");
    manager.subscrideGuildTopics("g2");
    std::vector<Subscription> subscriptions = subscriptionsOf(manager);
    // Three topics of the player and two of the guild: g2 took the places of g1, or there would be
    // 7. The ASSERT also guards the indexes 3 and 4 below.
    ASSERT_EQ(subscriptions.size(), 5u);
    EXPECT_EQ(subscriptions[3], Subscription("public/guild/g2/messages", 0, true));
    EXPECT_EQ(subscriptions[4], Subscription("public/guild/g2/update", 2, true));
    EXPECT_EQ(manager.getGuildUpdateTopic(), "public/guild/g2/update");
}

}  // namespace
