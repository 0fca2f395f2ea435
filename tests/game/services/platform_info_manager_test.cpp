/*
 * Drives the PlatformInfoManager singleton against a recording bridge and checks both directions:
 * the class, method name and signature that go out, and the value that comes back. One table of
 * questions feeds both tests. The first scripts the answers and compares each recorded call; the
 * second takes away a method, then the whole class, and expects false or empty text. A new bridge
 * is installed before each test, so neither scripted answers nor recorded calls carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform_classes.h"
#include "engine/platform/recording_platform_bridge.h"
#include "game/services/platform_info_manager.h"

namespace {

class PlatformInfoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { eng::PlatformBridge::install(bridge); }
    // The manager outlives the fixture, so the bridge is taken out again before the next test.
    void TearDown() override { eng::PlatformBridge::install(nullptr); }

    std::shared_ptr<eng::RecordingPlatformBridge> bridge =
        std::make_shared<eng::RecordingPlatformBridge>();
    PlatformInfoManager* info = PlatformInfoManager::getInstance();
};

struct Question {
    const char* method;
    const char* signature;
    // The answer as text: the string, or "true"/"false".
    std::function<std::string(PlatformInfoManager&)> ask;
    std::string answer;
};

std::string flag(bool value) { return value ? "true" : "false"; }

const std::vector<Question>& questions() {
    static const std::vector<Question> all = {
        {"getAmazonSNSArn", "()Ljava/lang/String;", [](auto& i) { return i.getAWSARN(); },
         "arn:aws:sns:endpoint/7"},
        {"getMobileMainType", "()Ljava/lang/String;", [](auto& i) { return i.getMobileMainType(); },
         "SM-T500"},
        {"isConnectedWifi", "()Z", [](auto& i) { return flag(i.isConnectedWifi()); }, "true"},
        {"isConnectedMobileNetwork", "()Z",
         [](auto& i) { return flag(i.isConnectedMobileNetwork()); }, "false"},
        {"isConnectedFast", "()Z", [](auto& i) { return flag(i.isConnectedFast()); }, "true"},
        {"hideActionBar", "()V",
         [](auto& i) {
             i.hideActionBar();
             return std::string();
         },
         ""},
    };
    return all;
}

TEST_F(PlatformInfoManagerTest, EachQuestionGoesToItsActivityMethod) {
    bridge->setStringResult("getAmazonSNSArn", "arn:aws:sns:endpoint/7");
    bridge->setStringResult("getMobileMainType", "SM-T500");
    bridge->setBoolResult("isConnectedWifi", true);
    bridge->setBoolResult("isConnectedFast", true);
    // isConnectedMobileNetwork has no scripted answer, so its row expects the recorder's default
    // of false.
    for (const Question& q : questions()) {
        bridge->clearCalls();
        EXPECT_EQ(q.ask(*info), q.answer) << q.method;
        ASSERT_EQ(bridge->calls().size(), 1u) << q.method;
        EXPECT_EQ(
            bridge->calls()[0],
            (eng::PlatformCall{eng::PlatformClasses::activityClass, q.method, q.signature, {}}));
    }
}

TEST_F(PlatformInfoManagerTest, AMissingClassOrMethodAnswersTheNeutralValue) {
    bridge->setStringResult("getMobileMainType", "SM-T500");
    bridge->setBoolResult("isConnectedWifi", true);
    // The scripted true stays in place, so a false answer shows that the missing method wins over
    // it.
    bridge->setMethodMissing("isConnectedWifi");
    EXPECT_EQ(info->isConnectedWifi(), false);
    EXPECT_EQ(info->getMobileMainType(), "SM-T500");

    bridge->setClassMissing(eng::PlatformClasses::activityClass);
    for (const Question& q : questions()) {
        // The signature is a const char*, so one side must be a std::string to compare text
        // instead of pointers.
        const std::string neutral = q.signature == std::string("()Z") ? "false" : "";
        EXPECT_EQ(q.ask(*info), neutral) << q.method;
    }
    EXPECT_EQ(bridge->calls().size(), 1u);  // only the device type, before the class went
}

}  // namespace
