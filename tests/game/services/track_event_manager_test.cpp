/*
 * Sends analytics events through TrackEventManager and compares the calls that reach a recording
 * bridge, including their order and arguments. The fixture fills the shared user data, guild and
 * server time from which the basic properties are built. Most events first ask for the device
 * type, then send those properties, then the event itself; setting the user id and uploading skip
 * the properties. The last test removes the analytics class or one method and checks that the
 * remaining calls still behave.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/platform/platform_classes.h"
#include "engine/platform/recording_platform_bridge.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/services/track_event_manager.h"
#include "tests/game/data/player_state_fixture.h"

namespace {

// A guild of the test's own behind MQTTManager::getInstance().
class TestMqtt : public MQTTManager {
public:
    // Registers itself on construction and withdraws on destruction. As a fixture member it is
    // therefore in place before SetUp and stays until after TearDown.
    TestMqtt() { replaceInstance(this); }
    ~TestMqtt() override { replaceInstance(nullptr); }
};

const std::string kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
// Two strings and nine ints, which must match the eleven arguments of basicProperties in number
// and order.
const std::string kBasicSignature = "(Ljava/lang/String;Ljava/lang/String;IIIIIIIII)V";

class TrackEventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::PlatformBridge::install(bridge);
        bridge->setStringResult("getMobileMainType", "SM-T500");
    }

    void TearDown() override {
        // Server time is shared and counted in milliseconds, so the wall clock's seconds are
        // multiplied by 1000. Without this reset later tests would run at the invented time.
        ServerTimeManager::getInstance()->setServerTime(eng::Clock::wallSeconds() * 1000);
        eng::PlatformBridge::install(nullptr);
    }

    // A level 7 player of A/B group "hud_B", registered three and a half
    // days ago, in a guild of three, with its guild-help counts.
    void describePlayer() {
        rapidjson::Document user;
        user.Parse(
            R"({"user_id":"u1","user_level":"7","register_timestamp":"2023-11-10 08:00:00"})");
        // The user record has to come first, because the registration time is read back from it
        // further down.
        users.setUserData(user, UserDataManager::PLAYER);
        rapidjson::Document help;
        help.Parse(R"({"help_requested":1,"help_completed":2,"help_others":3,
            "help_requested_24":4,"help_completed_24":5,"help_others_24":6})");
        users.setUserAdditionalProperty(help, UserDataManager::PLAYER);
        users.getABTest() = ABTest{"hud", "B"};
        // Read back instead of written as a number, so the distance of three and a half days holds
        // however the text is converted to seconds.
        const auto registered = static_cast<unsigned long long>(
            users.getUserRegisterTimeInScecond(UserDataManager::PLAYER));
        // 3 * 86400 + 43200 is 302400 seconds, or 3.5 days. The properties must report 3, so the
        // half day shows that days are cut off and not rounded up to 4.
        ServerTimeManager::getInstance()->setServerTime((registered + 3 * 86400 + 43200) * 1000);
        for (const char* id : {"u1", "u2", "u3"}) {
            auto member = std::make_unique<GuildMemberData>();
            member->user_id = id;
            // The guild data takes ownership of each member.
            mqtt.getGuildData()->pushBackMemberData(std::move(member));
        }
    }

    eng::PlatformCall analytics(const std::string& method, const std::string& signature,
                                const eng::PlatformArgs& args) const {
        return eng::PlatformCall{eng::PlatformClasses::analyticsClass, method, signature, args};
    }

    eng::PlatformCall basicProperties(const eng::PlatformArgs& args) const {
        return analytics("setBasicProperty", kBasicSignature, args);
    }

    farmtest::FreshUserData users;
    TestMqtt mqtt;
    std::shared_ptr<eng::RecordingPlatformBridge> bridge =
        std::make_shared<eng::RecordingPlatformBridge>();
    TrackEventManager* tracker = TrackEventManager::getInstance();
};

TEST_F(TrackEventManagerTest, BasicPropertiesDescribeThePlayer) {
    describePlayer();
    tracker->autoSetBasicProperty();
    // The device type has to be asked first, since its answer is an argument of the second call.
    ASSERT_EQ(bridge->calls().size(), 2u);
    EXPECT_EQ(bridge->calls()[0].method, "getMobileMainType");
    // The A/B test name and group are joined by an underscore. The two threes after level 7 are
    // the whole days since registration and the guild members; 1 to 6 are the help counts in the
    // order they were parsed.
    EXPECT_EQ(bridge->calls()[1], basicProperties({"hud_B", "SM-T500", 7, 3, 3, 1, 2, 3, 4, 5, 6}));
}

TEST_F(TrackEventManagerTest, WithoutAGuildOrHelpTheCountsAreZero) {
    tracker->autoSetBasicProperty();
    const auto sent = bridge->callsTo("setBasicProperty");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args.at(0).text(), "_");  // no A/B test yet
    // Arguments 0 to 3 are the A/B text, device, level and days. From 4 on come the guild size and
    // the six help counts, which must be sent as 0 and not left out.
    for (size_t i = 4; i < sent[0].args.size(); ++i) EXPECT_EQ(sent[0].args[i].intValue(), 0) << i;
}

TEST_F(TrackEventManagerTest, EachEventSendsItsArgumentsAfterTheBasicProperties) {
    struct Case {
        std::function<void(TrackEventManager&)> send;
        const char* method;
        std::string signature;
        eng::PlatformArgs args;
        bool propertiesFirst;
    };
    using T = TrackEventManager;
    // Method names are compared letter for letter and don't always equal the C++ names:
    // trackHelpCompletedEvent, for example, calls trackHelpRequestCompletedEvent.
    const std::vector<Case> cases = {
        {[](T& t) { t.setUserId("u1"); }, "setUserId", "(Ljava/lang/String;)V", {"u1"}, false},
        {[](T& t) { t.trackLoginEvent(); }, "trackLoginEvent", "()V", {}, true},
        {[](T& t) { t.trackLevelUpEvent(8); }, "trackLevelUpEvent", "(I)V", {8}, true},
        {[](T& t) { t.trackSiloUpgradeEvent(75); }, "trackSiloUpgradeEvent", "(I)V", {75}, true},
        {[](T& t) { t.trackBarnUpgradeEvent(100); }, "trackBarnUpgradeEvent", "(I)V", {100}, true},
        {[](T& t) { t.trackAccountCreate(); }, "trackAccountCreate", "()V", {}, true},
        {[](T& t) { t.trackHelpRequestedEvent("production", "productionbuilding-01", "h1"); },
         "trackHelpRequestdEvent",
         kThreeTexts,
         {"production", "productionbuilding-01", "h1"},
         true},
        {[](T& t) { t.trackHelpOthersEvent("construction", "ranchbuilding-02", "h2"); },
         "trackHelpOthersEvent",
         kThreeTexts,
         {"construction", "ranchbuilding-02", "h2"},
         true},
        {[](T& t) { t.trackHelpCompletedEvent("production", "productionbuilding-03", "h3", 95); },
         "trackHelpRequestCompletedEvent",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         {"production", "productionbuilding-03", "h3", 95},
         true},
        {[](T& t) { t.trackHelpNotificationSent("production", "productionbuilding-04", "h4"); },
         "trackHelpNotificationSent",
         kThreeTexts,
         {"production", "productionbuilding-04", "h4"},
         true},
        {[](T& t) { t.trackHelpNotificationOpen("construction", "productionbuilding-05", "h5"); },
         "trackHelpNotificationOpen",
         kThreeTexts,
         {"construction", "productionbuilding-05", "h5"},
         true},
        {[](T& t) { t.uploadEvent(); }, "uploadEvent", "()V", {}, false},
    };
    describePlayer();
    // The player doesn't change between the rows, so one expected properties call serves them all.
    const eng::PlatformCall properties =
        basicProperties({"hud_B", "SM-T500", 7, 3, 3, 1, 2, 3, 4, 5, 6});
    for (const Case& c : cases) {
        bridge->clearCalls();
        c.send(*tracker);
        std::vector<eng::PlatformCall> analyticsCalls;
        for (const eng::PlatformCall& call : bridge->calls()) {
            // Leaves out the device type question, which goes to another class.
            if (call.cls == eng::PlatformClasses::analyticsClass) analyticsCalls.push_back(call);
        }
        std::vector<eng::PlatformCall> expected;
        if (c.propertiesFirst) expected.push_back(properties);
        expected.push_back(analytics(c.method, c.signature, c.args));
        // Comparing whole lists also catches a repeated, extra or swapped call.
        EXPECT_EQ(analyticsCalls, expected) << c.method;
    }
}

TEST_F(TrackEventManagerTest, AnAppWithoutTheAnalyticsHelperIsLeftAlone) {
    bridge->setClassMissing(eng::PlatformClasses::analyticsClass);
    tracker->trackLoginEvent();
    tracker->trackHelpCompletedEvent("production", "productionbuilding-03", "h3", 95);
    tracker->uploadEvent();
    for (const eng::PlatformCall& call : bridge->calls()) {
        EXPECT_NE(call.cls, eng::PlatformClasses::analyticsClass) << call;
    }
    // attempts() includes calls that were refused, while calls() holds those that went through.
    // Each tracked event tries three calls and the upload one: 3 + 3 + 1 = 7, so a refused
    // properties call doesn't hold back its event.
    EXPECT_EQ(bridge->attempts().size(), 7u);  // two device-type asks, five analytics calls

    bridge->setClassMissing(eng::PlatformClasses::analyticsClass, false);
    // Now the class is there and only the properties method is missing; the level-up event must
    // still be sent without them.
    bridge->setMethodMissing("setBasicProperty");
    bridge->clearCalls();
    tracker->trackLevelUpEvent(9);
    EXPECT_EQ(bridge->callsTo("trackLevelUpEvent").size(), 1u);
}

}  // namespace
