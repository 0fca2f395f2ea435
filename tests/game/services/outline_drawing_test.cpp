/*
 * Checks how highlighted sprites and skeletons draw their outline, by reading the commands the
 * renderer recorded for a frame. Each case draws once without the highlight and once with it. The
 * outline is recognised by its shader program, and its order, depth and transform are then
 * compared. Nodes are removed at the end of a round so that looking them up by name finds only the
 * current one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/mat4.h"
#include "game/services/custom_spine_animation.h"
#include "game/services/custom_sprite.h"
#include "game/services/highlight_skeleton_animation.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

using OutlineDrawingTest = UiSceneTest;

// A program is named by its vertex and fragment shader paths joined with a plus sign, and the
// commands are matched on that exact text.
constexpr char kSpriteOutline[] = "shader/sprite.vsh+shader/whiteOutline.fsh";
constexpr char kSpineOutline[] = "shader/spine.vsh+shader/whiteOutline.fsh";
constexpr char kSpineWhite[] = "shader/spine.vsh+shader/white.fsh";

// The pointers lead into the renderer's own list and must not be kept past the next frame.
std::vector<const eng::RenderCommand*> byProgram(eng::Renderer* renderer,
                                                 const std::string& program) {
    std::vector<const eng::RenderCommand*> found;
    for (const eng::RenderCommand& command : renderer->getCommands()) {
        if (command.program == program) found.push_back(&command);
    }
    return found;
}

TEST_F(OutlineDrawingTest, AHighlightedSpriteDrawsAnEvenOutlineFirst) {
    struct Case {
        float scale;
        float factor;
        float position;
    };
    // 100 x 100: (100 + 16) / 100 = 1.16, and -(116 - 100) / 2 = -8. At scale
    // 2 the shown size is 200 and the outline 16 units wide: (200 + 32) / 200.
    for (const Case& c : {Case{1.0f, 1.16f, -8.0f}, Case{2.0f, 1.16f, -16.0f}}) {
        SCOPED_TRACE(c.scale);
        writePng("field/plot.png", 100, 100);
        CustomSprite* plot = CustomSprite::create("field/plot.png");
        ASSERT_NE(nullptr, plot);
        plot->setName("plot");
        // With the anchor in the corner, the picture starts exactly at (300, 200) at either scale,
        // which keeps the edge sums below simple.
        plot->setAnchorPoint(eng::Vec2::ZERO);
        plot->setPosition(300, 200);
        plot->setScale(c.scale);
        scene->addChild(plot);

        frame();
        EXPECT_TRUE(byProgram(renderer(), kSpriteOutline).empty()) << "not highlighted";

        plot->setIsHighlight(true);
        frame();
        EXPECT_NEAR(c.factor, plot->getHighlightScaleFactor().x, 1e-5);
        EXPECT_NEAR(c.factor, plot->getHighlightScaleFactor().y, 1e-5);
        EXPECT_EQ(0.0f, plot->getHighlightScaleFactor().z);
        EXPECT_EQ(eng::Vec3(c.position, c.position, 0), plot->getHighlightPosition());

        std::vector<const eng::RenderCommand*> plotCommands = renderer()->findAllByName("plot");
        // One command is the outline and one the sprite, in drawing order; the outline comes first
        // so that the sprite covers its middle.
        ASSERT_EQ(2u, plotCommands.size());
        const eng::RenderCommand& outline = *plotCommands[0];
        EXPECT_EQ(kSpriteOutline, outline.program);
        EXPECT_EQ(eng::RenderCommand::Kind::TRIANGLES, outline.kind);
        EXPECT_EQ(plot->getGlobalZOrder(), outline.globalZ);
        EXPECT_NE(kSpriteOutline, plotCommands[1]->program) << "then the sprite itself";

        // The outline reaches as far beyond each edge of the shown picture.
        const float shown = 100 * c.scale;
        // The picture's own corners are sent through the outline's transform. At scale 1 they land
        // on 292 and 408 in x, 116 apart; at scale 2 on 284 and 516, which is 232 apart.
        const eng::Vec2 low = outline.transform.transformPoint(eng::Vec2(0, 0));
        const eng::Vec2 high = outline.transform.transformPoint(eng::Vec2(100, 100));
        EXPECT_NEAR(300 + c.position, low.x, 1e-3);
        EXPECT_NEAR(200 + c.position, low.y, 1e-3);
        EXPECT_NEAR(300 + shown - c.position, high.x, 1e-3);
        EXPECT_NEAR(200 + shown - c.position, high.y, 1e-3);
        plot->removeFromParent();
    }
}

TEST_F(OutlineDrawingTest, ASpriteWithoutItsPictureIsNotMade) {
    EXPECT_EQ(nullptr, CustomSprite::create("field/missing.png"));
}

TEST_F(OutlineDrawingTest, HighlightedSkinsRedrawTheSkeletonWithTheirProgramAtTheirDepth) {
    struct Case {
        const char* what;
        const char* program;
        float zOffset;
    };
    for (const Case& c : {Case{"outlined skin", kSpineOutline, -0.1f},
                          Case{"developer highlight", kSpineWhite, -1.0f}}) {
        SCOPED_TRACE(c.what);
        const eng::Vec3 factor(1.05f, 1.05f, 1.0f);
        const eng::Vec3 position(-2.0f, -1.0f, 0.0f);
        // The outlined skin is given its depth offset here. The developer highlight takes none, so
        // its -1 is its own.
        CustomSpineAnimation* skin =
            c.program == kSpineWhite
                ? HighlightSkeletonAnimation::createWithData(data.get(), factor, position)
                : CustomSpineAnimation::createWithData(data.get(), factor, position, -0.1f);
        ASSERT_NE(nullptr, skin);
        skin->setName("Skin");
        skin->setGlobalZOrder(5.0f);
        scene->addChild(skin);

        frame();
        // Copied: the recording is replaced by the next frame's.
        std::vector<eng::RenderCommand> plain;
        // A skeleton may draw in several batches, so the plain frame's count is the measure for
        // the highlighted one.
        for (const eng::RenderCommand* command : renderer()->findAllByName("Skin")) {
            plain.push_back(*command);
        }
        ASSERT_FALSE(plain.empty());
        EXPECT_TRUE(byProgram(renderer(), c.program).empty()) << "draws like a plain skeleton";

        skin->setIsHighlight(true);
        frame();
        const std::vector<const eng::RenderCommand*> outline = byProgram(renderer(), c.program);
        ASSERT_EQ(plain.size(), outline.size()) << "the same batches once more";
        // The plain batches are still drawn, so the highlight doubles the commands under this
        // name.
        EXPECT_EQ(plain.size() * 2, renderer()->findAllByName("Skin").size());
        EXPECT_EQ(plain[0].attachments, outline[0]->attachments);
        // The outline ends up at 4.9 or 4, below the skeleton's 5. Lower values are drawn first,
        // which puts it underneath.
        EXPECT_FLOAT_EQ(5.0f + c.zOffset, outline[0]->globalZ);
        EXPECT_EQ(renderer()->getCommands().front().program, c.program) << "drawn underneath";
        const eng::Vec2 origin = outline[0]->transform.transformPoint(eng::Vec2(0, 0));
        // The skin was never moved from (0, 0), so its origin lands exactly on the offset given at
        // creation.
        EXPECT_NEAR(-2.0f, origin.x, 1e-4);
        EXPECT_NEAR(-1.0f, origin.y, 1e-4);
        skin->removeFromParent();
    }
}

}  // namespace
}  // namespace farmtest
