/*
 * Checks that a colour layer draws as one untextured quad in its own colour. The four-part colour
 * given at creation is split in the command: red, green and blue become the colour, and alpha
 * becomes the opacity.
 */
#include "engine/render/layer_color.h"

#include <gtest/gtest.h>

#include "engine/render/gl_program.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using LayerColorTest = farmtest::RenderTest;

TEST_F(LayerColorTest, BackdropFillsTheWindowWithItsColourAndOpacity) {
    auto* backdrop = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128));
    ASSERT_NE(backdrop, nullptr);
    backdrop->setName("backdrop");
    scene->addChild(backdrop, -1);
    frame();

    const eng::RenderCommand* command = director()->getRenderer()->findByName("backdrop");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->kind, eng::RenderCommand::Kind::QUAD);
    EXPECT_EQ(command->program, eng::GLProgram::POSITION_COLOR);
    EXPECT_EQ(command->color, eng::Color3B(0, 0, 0));
    EXPECT_EQ(command->opacity, 128);
    // No size was passed to create(), so the layer must have taken the window's.
    EXPECT_EQ(backdrop->getContentSize(), director()->getWinSize());
}

}  // namespace
