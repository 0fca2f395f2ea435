/*
 * Runs the two developer scenes on the real resources, without a window fixture. The run() helper
 * starts a scene and hands back its layer, and the tests then call the layer's touch handlers and
 * getters directly. TearDown() resets the director and resource root, so each test starts its
 * scene afresh.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/events/touch.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/highlight_test_scene.h"
#include "game/app/touch_test_scene.h"
#include "game/services/highlight_skeleton_animation.h"

namespace {

class DevScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment variable wins over the path compiled in, so the tests can run against
        // another source tree.
        const char* root = std::getenv("FARM_SOURCE_DIR");
        eng::FileUtils::getInstance()->setResourceRoot(
            std::string(root ? root : FARM_SOURCE_DIR_DEFAULT) + "/res");
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->setResourceRoot("");
        eng::AutoreleasePool::getInstance()->drain();
    }
    // The layer is expected to be the scene's first child. The result is null when the scene has
    // no children or the first is of another type, which callers must check. The frame in between
    // advances no time.
    template <class Layer>
    Layer* run(eng::Scene* scene) {
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->mainLoop(0.0f);
        return scene->getChildren().empty() ? nullptr
                                            : dynamic_cast<Layer*>(scene->getChildren().at(0));
    }
};

TEST_F(DevScenesTest, ATouchCatchesOnlyTheIconWithTheOutline) {
    auto* layer = run<TouchTestScene>(TouchTestScene::createScene());
    ASSERT_NE(layer, nullptr);
    eng::Director::getInstance()->mainLoop(2.0f);  // the icons are on their way
    eng::Sprite* target = layer->getTarget();
    // A node's position is given in its parent's space, so the parent does the conversion.
    const eng::Vec2 onTarget = target->getParent()->convertToWorldSpace(target->getPosition());
    struct Case {
        const char* what;
        eng::Vec2 at;
        bool caught;
        const char* status;
    };
    // No frame runs inside this loop, so the target stays where it was measured and all three
    // points remain valid.
    for (const Case& c :
         {Case{"on the target", onTarget, true, "Ohoo, U catch me!"},
          Case{"beside it", onTarget + eng::Vec2(200, 0), false, "Haha, touch outside!"},
          Case{"on the other icon's row", eng::Vec2(onTarget.x, 200), false,
               "Haha, touch outside!"}}) {
        eng::Touch* touch = eng::Touch::create(0, c.at);
        EXPECT_EQ(layer->nodeUnderTouch(touch) == target, c.caught) << c.what;
        // A miss is claimed too; otherwise the label could not return to its resting text when the
        // touch ends.
        EXPECT_TRUE(layer->onTouchBegan(touch, nullptr));
        EXPECT_EQ(layer->getStatusLabel()->getString(), c.status) << c.what;
        layer->onTouchEnded(touch, nullptr);
        EXPECT_EQ(layer->getStatusLabel()->getString(), "Touch anywhere!");
    }
}

TEST_F(DevScenesTest, TheHighlightSceneShowsOneHighlightedSkeletonBesideAPlainOne) {
    auto* layer = run<HighlightTestScene>(HighlightTestScene::createScene());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getHighlighted(), nullptr);
    EXPECT_TRUE(layer->getHighlighted()->getIsHighlight());
    EXPECT_FALSE(layer->getPlain()->getIsHighlight());
    // Nothing is checked after this frame; it has only to run with both skeletons in the scene.
    eng::Director::getInstance()->mainLoop(1.0f / 60);
}

}  // namespace
