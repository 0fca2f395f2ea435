/*
 * Checks how the director switches scenes, stops and starts its loop, and how the view fits the
 * design size to a screen. Scene changes are requested first and carried out during a frame, so
 * the tests step frames by hand and compare a journal of life-cycle calls. Nodes and scenes append
 * to that journal, which makes the order of exit, release and enter visible.
 */
#include <gtest/gtest.h>

#include "engine/scene/application.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/headless_host.h"
#include "tests/engine/scene/scene_fixture.h"

namespace {

using farmtest::JournalNode;
using Journal = std::vector<std::string>;

class DirectorTest : public farmtest::SceneTest {
protected:
    Journal journal;  // outlives the scenes, which TearDown ends
};

// A scene whose own life-cycle calls go to the journal.
class JournalScene : public eng::Scene {
public:
    // The name and journal are filled in after construction, so the scene must be made through
    // here before it takes part in a switch.
    static JournalScene* create(const std::string& name, Journal* journal) {
        auto* scene = eng::createAutoreleased<JournalScene>();
        scene->setName(name);
        scene->_journal = journal;
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        _journal->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        _journal->push_back(getName() + ":finish");
    }
    void onExit() override {
        // Asked before the base class runs its exit, to record whether the director still names
        // this scene as the running one at that moment.
        bool stillRunning = eng::Director::getInstance()->getRunningScene() == this;
        _journal->push_back(getName() + (stillRunning ? ":exit-while-running" : ":exit"));
        Scene::onExit();
    }
    ~JournalScene() override {
        // This can run late, when the last reference goes, so the journal has to outlive the
        // scene.
        if (_journal) _journal->push_back(getName() + ":freed");
    }

private:
    Journal* _journal = nullptr;
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectNextFrameOldExitsAndGoesBeforeNewEnters) {
    auto* first = JournalScene::create("first", &journal);
    director()->replaceScene(first);
    EXPECT_EQ(director()->getRunningScene(), scene);  // not yet
    frame();
    EXPECT_EQ(director()->getRunningScene(), first);

    journal.clear();
    auto* second = JournalScene::create("second", &journal);
    director()->replaceScene(second);
    EXPECT_TRUE(journal.empty());
    frame();
    // The old scene exits while it is still the running one and is freed before the new one
    // enters, so the two are never entered at the same time.
    EXPECT_EQ(journal, (Journal{"first:exit-while-running", "first:freed", "second:enter",
                                "second:finish"}));
}

TEST_F(DirectorTest, SceneReplacedFromInsideAStepSwitchesInTheSameFrame) {
    auto* trigger = JournalNode::create("trigger", &journal);
    scene->addChild(trigger);
    trigger->scheduleUpdate();
    auto* next = JournalScene::create("next", &journal);
    // The request comes from the middle of the update, and the node that made it then leaves the
    // tree. One frame must still be enough to complete the switch.
    trigger->onUpdate = [&](float) {
        director()->replaceScene(next);
        trigger->removeFromParent();  // and removes itself, as a loading screen does
    };
    frame();
    EXPECT_EQ(director()->getRunningScene(), next);
}

TEST_F(DirectorTest, PushAndPopKeepTheCoveredScene) {
    auto* base = JournalScene::create("base", &journal);
    director()->replaceScene(base);
    frame();
    auto* over = JournalScene::create("over", &journal);
    director()->pushScene(over);
    frame();
    EXPECT_EQ(director()->getRunningScene(), over);
    journal.clear();
    director()->popScene();
    frame();
    EXPECT_EQ(director()->getRunningScene(), base);
    // There is no "base:freed", and base enters again as the same object: pushing a scene over it
    // kept it alive.
    EXPECT_EQ(journal,
              (Journal{"over:exit-while-running", "over:freed", "base:enter", "base:finish"}));
}

TEST_F(DirectorTest, StoppedLoopRunsNothingAndTheFirstFrameAfterStartGetsZeroDt) {
    auto* n = JournalNode::create("n", nullptr);
    scene->addChild(n);
    n->scheduleUpdate();
    std::vector<float> dts;
    n->onUpdate = [&](float dt) { dts.push_back(dt); };
    director()->stopAnimation();
    unsigned long before = director()->getTotalFrames();
    frames(5);
    EXPECT_TRUE(dts.empty());
    EXPECT_EQ(director()->getTotalFrames(), before);
    director()->startAnimation();
    frame(0.5f);
    frame(0.5f);
    // The first frame after the start reports 0 although 0.5 was passed in, so time spent stopped
    // never reaches the nodes as one large step. The second frame gets its full 0.5.
    EXPECT_EQ(dts, (std::vector<float>{0.0f, 0.5f}));
}

// For 1024 by 768 the ratios are 1024/1280 = 0.8 and 768/720 = 1.067. The larger is used, so
// 1024/1.067 = 960 points of width are visible, and the origin is (1280 - 960) / 2 = 160. For 2400
// by 1080 the scale is 1.875, which leaves 1080/1.875 = 576 points of height and an origin of 72.
TEST(DesignResolutionTest, NoBorderScalesByTheLargerRatioAndCentresTheVisibleArea) {
    struct Case {
        eng::Size frame;
        eng::Size visible;
        eng::Vec2 origin;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, {0, 0}},
        {{2560, 1440}, {1280, 720}, {0, 0}},
        {{1024, 768}, {960, 720}, {160, 0}},   // 4:3 tablet: sides cut
        {{2400, 1080}, {1280, 576}, {0, 72}},  // 20:9 phone: top and bottom cut
    };
    for (const auto& c : cases) {
        auto* view = eng::GLView::createWithFrameSize("ZEL_P1", c.frame);
        view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::NO_BORDER);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-3) << c.frame.width;
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-3) << c.frame.width;
        EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, 1e-3) << c.frame.width;
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 1e-3) << c.frame.width;
    }
    auto* view = eng::GLView::createWithFrameSize("v", eng::Size(2560, 1440));
    view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::NO_BORDER);
    // Pixels count down from the top left and points count up from the bottom left. The scale is 2
    // here, so pixel (1280, 720) becomes x = 640 and y = 720 - 360 = 360.
    EXPECT_EQ(view->convertPixelsToPoints(eng::Vec2(0, 0)), eng::Vec2(0, 720));
    EXPECT_EQ(view->convertPixelsToPoints(eng::Vec2(1280, 720)), eng::Vec2(640, 360));
    // This test has no scene fixture, so it empties the pool itself.
    eng::AutoreleasePool::getInstance()->drain();
}

class CountingApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
    // Stopping the loop here and starting it again on return ties the app's background state to
    // the director's animation.
    void applicationDidEnterBackground() override { eng::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override {
        eng::Director::getInstance()->startAnimation();
    }
    int launches = 0;
};

TEST_F(DirectorTest, HeadlessHostStopsAtEnd) {
    CountingApp app;
    eng::HeadlessHost host(&app);
    ASSERT_TRUE(host.launch());
    EXPECT_EQ(app.launches, 1);
    auto* n = JournalNode::create("n", nullptr);
    scene->addChild(n);
    // A delay of zero fires in the first frame. The host must notice the request and return 1, the
    // frames it ran, and not go on to 100.
    n->scheduleOnce([](float) { eng::Director::getInstance()->end(); }, 0.0f, "end");
    EXPECT_EQ(host.run(100, 1.0f / 60.0f), 1);  // ended inside the first frame
    EXPECT_TRUE(director()->isEndRequested());
}

}  // namespace
