/*
 * Follows the application object through launch, going to the background and coming back. Launch
 * is checked for the window, the pad or phone choice and the search paths it leaves behind. The
 * background tests move a clock by hand, so that minutes away pass at once, and look at which
 * scene runs afterwards and which action batches were queued and posted. Much of this state lives
 * in singletons and globals, so the launch fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/http/http_client.h"
#include "engine/http/recording_http_transport.h"
#include "engine/platform/device_info.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/scene.h"
#include "game/app/game_application.h"
#include "game/app/loading_scene.h"
#include "game/data/static/game_globals.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "tests/game/app/app_scene_fixture.h"

namespace farmtest {
namespace {

// The size in inches is the screen diagonal in pixels divided by the DPI, and it has to be
// strictly above 6. For 1152 x 864 the diagonal is 1440, and 1440 / 240 is exactly 6.0, so that is
// a phone. One pixel more in width gives about 1440.8 / 240 = 6.003, a pad. A DPI of 0 gives no
// usable size and counts as a phone.
TEST(GameApplicationLayoutSetTest, AboveSixInchesIsAPad) {
    struct Case {
        float width;
        float height;
        int dpi;
        bool pad;
    };
    const Case cases[] = {
        {1152, 864, 240, false},                           // exactly 6.0 inches
        {1153, 864, 240, true},                            // just above
        {2560, 1600, 320, true},                           // a 9.4 inch tablet
        {1920, 1080, 440, false}, {1920, 1080, 0, false},  // no DPI reported
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameApplication::isPad(eng::Size(c.width, c.height), c.dpi), c.pad)
            << c.width << " x " << c.height << " at " << c.dpi;
    }
}

class GameApplicationLaunchTest : public ::testing::Test {
protected:
    // Launching changes the director, the search paths and two globals that outlive the
    // application object, so later tests would otherwise inherit this layout set.
    void TearDown() override {
        eng::Director::getInstance()->reset();
        eng::DeviceInfo::getInstance()->reset();
        eng::GLView::setDefaultFrameSize(eng::Size(1280, 720));
        eng::FileUtils::getInstance()->setSearchPaths(oldPaths);
        _padPhone = "pad";
        _productionUIScaleFactor = 0.8f;
    }
    // Read while the fixture is constructed, before the test body replaces the paths.
    std::vector<std::string> oldPaths = eng::FileUtils::getInstance()->getSearchPaths();
};

TEST_F(GameApplicationLaunchTest, MakesItsWindowOnlyWhenThereIsNoneAndSetsTheLayoutSet) {
    struct Case {
        bool viewExists;
        int dpi;
        const char* padPhone;
        float menuScale;
    };
    // Both cases use a 1152 x 864 frame with a diagonal of 1440 pixels. At 240 DPI that is 6.0
    // inches, a phone with scale 0.7; at 100 DPI it is 14.4 inches, a pad with scale 0.8.
    for (const Case& c : {Case{false, 240, "phone", 0.7f}, Case{true, 100, "pad", 0.8f}}) {
        SCOPED_TRACE(c.padPhone);
        eng::Director* director = eng::Director::getInstance();
        director->reset();
        eng::FileUtils::getInstance()->setSearchPaths({"first"});
        eng::DeviceInfo::getInstance()->setDPI(c.dpi);
        eng::GLView::setDefaultFrameSize(eng::Size(1152, 864));
        // A view that exists before launch has to be kept, which its name shows afterwards.
        if (c.viewExists) director->setOpenGLView(eng::GLView::create("host window"));

        GameApplication app([] { return 0; });
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(director->getOpenGLView()->getViewName(),
                  c.viewExists ? "host window" : GameApplication::kWindowName);
        EXPECT_EQ(_padPhone, c.padPhone);
        EXPECT_FLOAT_EQ(_productionUIScaleFactor, c.menuScale);
        EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), eng::Size(1280, 720));
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
        // Launch adds its own folder behind the paths already set, so "first" is still searched
        // first.
        EXPECT_EQ(eng::FileUtils::getInstance()->getSearchPaths(),
                  (std::vector<std::string>{"first", "res"}));
    }
}

// The running game over the packaged layouts, and a device clock the test
// moves by hand.
class GameApplicationTest : public AppSceneTest {
protected:
    bool reloaded() const {
        // A replaced scene starts running in the next frame, so this is meaningful after a call to
        // frame().
        return dynamic_cast<LoadingScene*>(director()->getRunningScene()) != nullptr;
    }
    // Declared before app because members are initialised in this order, and the clock handed to
    // app reads this value.
    long long now = 1'700'000'000'000LL;
    GameApplication app{[this] { return static_cast<int64_t>(now); }};
};

TEST_F(GameApplicationTest, OnlyThreeMinutesAwayOrMoreReloadsFromTheLoadingScene) {
    struct Case {
        long long awayMs;
        bool reloads;
    };
    // The limit is inclusive: 180,000 ms is three minutes and reloads, one millisecond less does
    // not. The negative case is a device clock that was set back while the game was away, which
    // must not reload.
    const Case cases[] = {{179'999, false}, {180'000, true}, {-5'000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awayMs);
        // Starts each case from a plain scene, so a loading scene left by the case before cannot
        // pass for a new reload.
        director()->replaceScene(eng::Scene::create());
        frame();
        app.applicationDidEnterBackground();
        EXPECT_FALSE(director()->isAnimating());
        EXPECT_EQ(app.getBackgroundTime(), now);
        now += c.awayMs;
        app.applicationWillEnterForeground();
        EXPECT_TRUE(director()->isAnimating());
        // A reload shuts input until the new loading scene enters.
        EXPECT_EQ(director()->getEventDispatcher()->isEnabled(), !c.reloads);
        frame();
        EXPECT_EQ(reloaded(), c.reloads);
        EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    }
}

TEST_F(GameApplicationTest, AForegroundWithoutABackgroundCountsFromTheStart) {
    director()->replaceScene(eng::Scene::create());
    frame();
    // The full limit passes on the clock with no background call before it, so there is no
    // recorded moment of leaving to count from.
    now += GameApplication::kReloadAfterMs;
    app.applicationWillEnterForeground();
    frame();
    EXPECT_TRUE(reloaded());
}

// The app may be ended while in the background, so whatever the player did
// last, in either batch, is queued then and the first batch posted at once.
TEST_F(GameApplicationTest, GoingToTheBackgroundQueuesBothBatchesAndPostsTheFirst) {
    ServerActionManager* actions = ServerActionManager::getInstance();
    SendActionManager* queue = SendActionManager::getInstance();
    actions->insertRenameAction("Left In A Hurry");
    actions->insertCompleteTransitionAction("m1-t1", "buyer-1");
    ASSERT_EQ(queue->getQueueLength(), 0u);

    app.applicationDidEnterBackground();
    EXPECT_EQ(actions->getGeneralBatch().getSize(), 0);
    EXPECT_EQ(actions->getTransitionBatch().getSize(), 0);
    // The posted batch stays in the queue while it is in flight, so the length is 2 although one
    // of them is already on its way.
    EXPECT_EQ(queue->getQueueLength(), 2u);
    EXPECT_EQ(queue->getStatus(), SendActionManager::IN_FLIGHT);
    ASSERT_TRUE(eng::HttpClient::getInstance()->waitUntilIdle(std::chrono::seconds(5)));
    const std::vector<eng::RecordedHttpRequest> sent = network->requests();
    // One request for two queued batches: the transition batch waits behind the general one.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].url.find("/action/"), std::string::npos) << sent[0].url;
    EXPECT_NE(sent[0].body.find("\"type\":\"general\""), std::string::npos) << sent[0].body;
    EXPECT_NE(sent[0].body.find("Left In A Hurry"), std::string::npos) << sent[0].body;
    // Going to the background stopped the director's animation, and this starts it again before
    // the fixture is taken down.
    app.applicationWillEnterForeground();
}

}  // namespace
}  // namespace farmtest
