/*
 * Checks what a door skeleton hands to the renderer: how its slots are split into commands, and
 * which blend function, program, depth and transform each command carries. A test adds the node to
 * the scene, runs a frame so that it queues itself, and looks its commands up by the node's name.
 * One test also calls drawSkeleton by hand after beginFrame and compares the result with what the
 * node had queued on its own.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <gtest/gtest.h>

#include "engine/render/gl_program.h"
#include "engine/render/gl_program_cache.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

namespace {

using eng::BlendFunc;
using eng::RenderCommand;
namespace blend = eng::blend;

using SkeletonDrawTest = farmtest::SkeletonTest;

TEST_F(SkeletonDrawTest, TheSkeletonCanBeQueuedAgainWithAnotherProgramTransformAndDepth) {
    eng::SkeletonAnimation* door = addDoor();
    door->setGlobalZOrder(5);
    frame();
    std::vector<RenderCommand> own;
    // Copied by value, since beginFrame empties the renderer's list and pointers into it would not
    // survive the second round of draws.
    for (const RenderCommand* command : renderer()->findAllByName("door")) own.push_back(*command);

    eng::GLProgram* outline = eng::GLProgram::createWithName("outline");
    renderer()->beginFrame();
    const eng::Mat4 moved = eng::Mat4::translation(7, 3);
    door->drawSkeleton(renderer(), moved, outline, 4.5f);
    // With a null program the skeleton falls back to its default, so the second half of the list,
    // from own.size() on, must carry POSITION_TEXTURE_COLOR.
    door->drawSkeleton(renderer(), moved, nullptr, 4.5f);
    const std::vector<RenderCommand>& again = renderer()->getCommands();
    ASSERT_EQ(again.size(), own.size() * 2);
    for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(again[i].attachments, own[i].attachments) << i;
        EXPECT_EQ(again[i].blendFunc, own[i].blendFunc) << i;
        EXPECT_EQ(again[i].program, "outline");
        EXPECT_EQ(again[i].globalZ, 4.5f);
        EXPECT_EQ(again[i].transform, moved);
        EXPECT_EQ(again[own.size() + i].program, eng::GLProgram::POSITION_TEXTURE_COLOR);
    }
}

TEST_F(SkeletonDrawTest, SlotsDrawInOrderBatchedByBlendFunction) {
    eng::SkeletonAnimation* door = addDoor();
    door->setGlobalZOrder(5);
    door->setColor(eng::Color3B(125, 250, 250));
    frame();

    std::vector<const RenderCommand*> commands = renderer()->findAllByName("door");
    // Six slots give three commands: hit and cover hold bounding boxes, which are not drawn, and
    // mark has nothing to show in the default skin. The additive door between two normal slots
    // breaks the batch, as merging body with roof would change the draw order.
    ASSERT_EQ(commands.size(), 3u);
    const std::string page = root.path() + "sk/door.png";
    struct Expected {
        std::vector<std::string> attachments;
        BlendFunc blend;
        // A region is two triangles, so 6 vertices; the roof mesh has a single triangle, so 3.
        size_t vertices;
    } expected[] = {
        {{"body"}, BlendFunc::ALPHA_PREMULTIPLIED, 6},
        {{"door"}, {blend::ONE, blend::ONE}, 6},  // additive, premultiplied
        {{"roof"}, BlendFunc::ALPHA_PREMULTIPLIED, 3},
    };
    for (size_t i = 0; i < 3; ++i) {
        const RenderCommand& command = *commands[i];
        EXPECT_EQ(command.kind, RenderCommand::Kind::TRIANGLES);
        EXPECT_EQ(command.attachments, expected[i].attachments) << i;
        EXPECT_EQ(command.blendFunc, expected[i].blend) << i;
        EXPECT_EQ(command.vertexCount, expected[i].vertices) << i;
        EXPECT_EQ(command.texture, page);
        EXPECT_EQ(command.globalZ, 5.0f);
        EXPECT_EQ(command.color, eng::Color3B(125, 250, 250));
        EXPECT_EQ(command.program, eng::GLProgram::POSITION_TEXTURE_COLOR);
    }

    // Without premultiplied alpha additive slots weigh by source alpha; with
    // one blend function for all, the slots share one command.
    door->setPremultipliedAlpha(false);
    EXPECT_EQ(door->blendFuncFor(eng::BlendMode::ADDITIVE), BlendFunc(BlendFunc::ADDITIVE));
    EXPECT_EQ(door->blendFuncFor(eng::BlendMode::MULTIPLY),
              BlendFunc({blend::DST_COLOR, blend::ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(door->blendFuncFor(eng::BlendMode::SCREEN),
              BlendFunc({blend::ONE, blend::ONE_MINUS_SRC_COLOR}));
    // The door slot already blends with BlendFunc::ADDITIVE once premultiplied alpha is off, so
    // giving the node the same function makes all three drawn slots agree.
    door->setBlendFunc(BlendFunc::ADDITIVE);
    frame();
    commands = renderer()->findAllByName("door");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]->attachments, (std::vector<std::string>{"body", "door", "roof"}));
    // Both regions and the roof triangle: 6 + 6 + 3.
    EXPECT_EQ(commands[0]->vertexCount, 15u);
}

TEST_F(SkeletonDrawTest, ProgramCanBeReplacedAndRestored) {
    eng::SkeletonAnimation* door = addDoor();
    eng::GLProgram* outline = eng::GLProgram::createWithName("outline");
    door->setGLProgram(outline);
    frame();
    EXPECT_EQ(renderer()->findByName("door")->program, "outline");
    door->setGLProgram(nullptr);
    frame();
    EXPECT_EQ(renderer()->findByName("door")->program, eng::GLProgram::POSITION_TEXTURE_COLOR);
}

}  // namespace
