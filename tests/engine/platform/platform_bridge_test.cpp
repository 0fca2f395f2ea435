/*
 * Pins down how calls to static Java methods are described, answered and recorded on the C++ side.
 * A call carries a class name, a method name, a JNI signature and a list of typed arguments, and
 * goes to a bridge object. The desktop bridge logs the call and answers from its own settings,
 * while the recording bridge keeps the call and answers with values the test programmed. Most
 * tests talk to a local bridge; the one that installs a bridge for the whole process must put the
 * default back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/desktop_platform_bridge.h"
#include "engine/platform/platform_bridge.h"
#include "engine/platform/recording_platform_bridge.h"
#include "tests/support/log_capture.h"

namespace {

const std::string ACTIVITY = "org/farm/game/AppActivity";
const std::string ANALYTICS = "org/farm/game/TrackEventHelper";
// In JNI notation this is a method taking a String and two ints and returning void, which is why
// the calls using it pass a text and two numbers.
const std::string NOTIFY_SIGNATURE = "(Ljava/lang/String;II)V";

TEST(PlatformArgTest, EachKindKeepsItsTypeAndOthersReadNeutral) {
    // A literal must stay a text: a pointer-to-bool conversion would make
    // every notification message arrive as "true".
    eng::PlatformArgs args{"Crops ready", 600, true, std::string("x")};
    EXPECT_TRUE(args[0].isText());
    EXPECT_EQ(args[0].text(), "Crops ready");
    EXPECT_TRUE(args[1].isInt());
    EXPECT_EQ(args[1].intValue(), 600);
    EXPECT_TRUE(args[2].isBool());
    EXPECT_TRUE(args[2].boolValue());
    EXPECT_TRUE(args[3].isText());

    // Reading an argument as a kind it does not hold gives 0, false or an empty text instead of
    // converting: the 600 in args[1] does not read as true.
    EXPECT_EQ(args[0].intValue(), 0);
    EXPECT_FALSE(args[1].boolValue());
    EXPECT_EQ(args[2].text(), "");
    // Equality compares the kind as well as the value, so a recorded 1 cannot pass for a recorded
    // true.
    EXPECT_NE(eng::PlatformArg(1), eng::PlatformArg(true));
}

TEST(PlatformArgTest, DescriptionStaysOnOneLine) {
    // The text holds a quote, a newline and a backslash, the characters that would break the
    // quoting or the line. Each comes out as a two-character escape, while numbers and bools are
    // written bare.
    eng::PlatformArgs args{"say \"hi\"\nnow\\", -3, false};
    EXPECT_EQ(eng::describePlatformArgs(args), "(\"say \\\"hi\\\"\\nnow\\\\\", -3, false)");
    EXPECT_EQ(eng::describePlatformArgs({}), "()");
}

TEST(PlatformBridgeTest, DesktopIsTheDefaultAndNullRestoresIt) {
    EXPECT_NE(dynamic_cast<eng::DesktopPlatformBridge*>(eng::PlatformBridge::get()), nullptr);

    // The test keeps its own shared pointer so that it can read the recorded calls through the
    // concrete type after handing the bridge over.
    auto recording = std::make_shared<eng::RecordingPlatformBridge>();
    eng::PlatformBridge::install(recording);
    EXPECT_EQ(eng::PlatformBridge::get(), recording.get());
    eng::PlatformBridge::get()->callStaticVoid(ACTIVITY, "hideActionBar", "()V", {});
    EXPECT_EQ(recording->calls().size(), 1u);

    // The installed bridge outlives the test body, so without this step later users of
    // PlatformBridge::get() would still reach the recorder.
    eng::PlatformBridge::install(nullptr);
    EXPECT_NE(dynamic_cast<eng::DesktopPlatformBridge*>(eng::PlatformBridge::get()), nullptr);
}

TEST(PlatformBridgeTest, TheClassNamesDefaultToTheGamesJavaClasses) {
    EXPECT_EQ(eng::PlatformClasses::activityClass, ACTIVITY);
    EXPECT_EQ(eng::PlatformClasses::analyticsClass, ANALYTICS);
}

TEST(DesktopPlatformBridgeTest, AnswersTheDesktopSettings) {
    eng::DesktopPlatformBridge bridge;
    struct StringCase {
        const char* method;
        const char* answer;
    };
    // The last row is a method the bridge does not know: it gets an empty text, not an error.
    for (const StringCase& c :
         {StringCase{"getAmazonSNSArn", ""}, StringCase{"getMobileMainType", "desktop"},
          StringCase{"getSomethingElse", ""}}) {
        EXPECT_EQ(bridge.callStaticString(ACTIVITY, c.method, "()Ljava/lang/String;", {}), c.answer)
            << c.method;
    }
    struct BoolCase {
        const char* method;
        bool answer;
    };
    for (const BoolCase& c :
         {BoolCase{"isConnectedWifi", true}, BoolCase{"isConnectedMobileNetwork", true},
          BoolCase{"isConnectedFast", true}, BoolCase{"isRooted", false}}) {
        EXPECT_EQ(bridge.callStaticBool(ACTIVITY, c.method, "()Z", {}), c.answer) << c.method;
    }
    EXPECT_TRUE(bridge.callStaticVoid(ANALYTICS, "uploadEvent", "()V", {}));

    // The two text answers are settings of this bridge object, so changing them here does not
    // affect the bridges built by other tests.
    bridge.setAmazonSnsArn("arn:aws:sns:endpoint/1");
    bridge.setMobileMainType("tablet");
    EXPECT_EQ(bridge.callStaticString(ACTIVITY, "getAmazonSNSArn", "()Ljava/lang/String;", {}),
              "arn:aws:sns:endpoint/1");
    EXPECT_EQ(bridge.callStaticString(ACTIVITY, "getMobileMainType", "()Ljava/lang/String;", {}),
              "tablet");
}

TEST(DesktopPlatformBridgeTest, LogsEachCallOnOneLineWithItsArguments) {
    // The capture is created before the calls because it has to be in place when the bridge logs
    // them.
    farmtest::LogCapture capture;
    eng::DesktopPlatformBridge bridge;
    bridge.callStaticVoid(ACTIVITY, "showLocalNotification", NOTIFY_SIGNATURE,
                          {"Crops ready", 600, 5});
    bridge.callStaticString(ACTIVITY, "getMobileMainType", "()Ljava/lang/String;", {});
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{
                  "Platform call " + ACTIVITY + ".showLocalNotification (\"Crops ready\", 600, 5)",
                  "Platform call " + ACTIVITY + ".getMobileMainType ()"}));
}

TEST(RecordingPlatformBridgeTest, RecordsDeliveredCallsAndAnswersProgrammedValues) {
    eng::RecordingPlatformBridge bridge;
    bridge.setStringResult("getMobileMainType", "phone");
    bridge.setBoolResult("isConnectedWifi", true);

    EXPECT_TRUE(bridge.callStaticVoid(ACTIVITY, "showLocalNotification", NOTIFY_SIGNATURE,
                                      {"Eggs ready", 120, 0}));
    EXPECT_EQ(bridge.callStaticString(ACTIVITY, "getMobileMainType", "()Ljava/lang/String;", {}),
              "phone");
    // No result was programmed for this method, so the answer is the neutral empty text, and false
    // for the bool below. Both calls still count as delivered.
    EXPECT_EQ(bridge.callStaticString(ACTIVITY, "getAmazonSNSArn", "()Ljava/lang/String;", {}), "");
    EXPECT_TRUE(bridge.callStaticBool(ACTIVITY, "isConnectedWifi", "()Z", {}));
    EXPECT_FALSE(bridge.callStaticBool(ACTIVITY, "isConnectedFast", "()Z", {}));

    // One void, two string and two bool calls make five.
    ASSERT_EQ(bridge.calls().size(), 5u);
    EXPECT_EQ(bridge.calls()[0],
              (eng::PlatformCall{
                  ACTIVITY, "showLocalNotification", NOTIFY_SIGNATURE, {"Eggs ready", 120, 0}}));
    EXPECT_EQ(bridge.callsTo("getMobileMainType").size(), 1u);
    // With nothing marked missing, every attempt is delivered and the two lists match.
    EXPECT_EQ(bridge.attempts(), bridge.calls());

    // Clearing empties both lists but keeps the programmed results, as the "phone" answer below
    // shows.
    bridge.clearCalls();
    EXPECT_TRUE(bridge.calls().empty());
    EXPECT_TRUE(bridge.attempts().empty());
    EXPECT_EQ(bridge.callStaticString(ACTIVITY, "getMobileMainType", "()Ljava/lang/String;", {}),
              "phone");
}

TEST(RecordingPlatformBridgeTest, MissingClassOrMethodIsANeutralNoOp) {
    eng::RecordingPlatformBridge bridge;
    bridge.setStringResult("getMobileMainType", "phone");
    bridge.setBoolResult("isConnectedWifi", true);

    // A missing class takes precedence over programmed results: "phone" and true are set for these
    // methods, yet the calls answer an empty text and false.
    bridge.setClassMissing(ACTIVITY);
    EXPECT_FALSE(bridge.callStaticVoid(ACTIVITY, "hideActionBar", "()V", {}));
    EXPECT_EQ(bridge.callStaticString(ACTIVITY, "getMobileMainType", "()Ljava/lang/String;", {}),
              "");
    EXPECT_FALSE(bridge.callStaticBool(ACTIVITY, "isConnectedWifi", "()Z", {}));
    // Another class is still reached.
    EXPECT_TRUE(bridge.callStaticVoid(ANALYTICS, "trackLoginEvent", "()V", {}));

    bridge.setClassMissing(ACTIVITY, false);
    // The method is marked by name alone, without a class. The activity class was made reachable
    // again just before, so this is now the sole failure.
    bridge.setMethodMissing("trackLevelUpEvent");
    EXPECT_FALSE(bridge.callStaticVoid(ANALYTICS, "trackLevelUpEvent", "(I)V", {7}));
    EXPECT_EQ(bridge.callStaticString(ACTIVITY, "getMobileMainType", "()Ljava/lang/String;", {}),
              "phone");

    // calls() holds just the calls that got through: the login event sent while the activity class
    // was missing, and the string call made after it came back.
    std::vector<std::string> delivered;
    for (const eng::PlatformCall& call : bridge.calls()) delivered.push_back(call.method);
    EXPECT_EQ(delivered, (std::vector<std::string>{"trackLoginEvent", "getMobileMainType"}));
    // attempts() also counts the failures: three calls to the missing class, the login event, the
    // missing method and the last string call. The missing method is therefore at index 4.
    ASSERT_EQ(bridge.attempts().size(), 6u);
    EXPECT_EQ(bridge.attempts()[4],
              (eng::PlatformCall{ANALYTICS, "trackLevelUpEvent", "(I)V", {7}}));
}

}  // namespace
