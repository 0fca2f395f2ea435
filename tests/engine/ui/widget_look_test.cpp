#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/gl_program.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::Vec2;
using eng::ui::Widget;

using WidgetLookTest = farmtest::UiTest;

struct GreyCase {
    const char* kind;
    std::function<Widget*()> make;
};

TEST_F(WidgetLookTest, GreyStateIsReadableAndDrawnApartFromTouch) {
    writePng("UI/icon.png", 80, 60);
    const GreyCase cases[] = {
        {"button", [] { return eng::ui::Button::create("UI/icon.png"); }},
        {"image", [] { return eng::ui::ImageView::create("UI/icon.png"); }},
        {"panel picture",
         [] {
             auto* panel = eng::ui::Layout::create();
             panel->setContentSize(eng::Size(80, 60));
             panel->setBackGroundImage("UI/icon.png");
             return panel;
         }},
    };
    for (const GreyCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Widget* widget = c.make();
        widget->setName("buy");
        widget->setPosition(Vec2(300, 300));
        widget->setTouchEnabled(true);
        scene->addChild(widget);

        widget->setGrey(true);
        EXPECT_TRUE(widget->isGrey());
        EXPECT_TRUE(widget->isTouchEnabled());  // a separate switch
        frame();
        const eng::RenderCommand* drawn = renderer()->findByName("buy");
        ASSERT_NE(drawn, nullptr);
        EXPECT_TRUE(drawn->grey);
        EXPECT_EQ(drawn->program, eng::GLProgram::GREY);

        widget->setGrey(false);
        frame();
        drawn = renderer()->findByName("buy");
        ASSERT_NE(drawn, nullptr);
        EXPECT_FALSE(drawn->grey);
        EXPECT_EQ(drawn->program, eng::GLProgram::POSITION_TEXTURE_COLOR);
        widget->removeFromParent();
    }
}

TEST_F(WidgetLookTest, ImageViewWithAMissingPictureDrawsNothing) {
    farmtest::LogCapture logs;
    eng::ui::ImageView* image = eng::ui::ImageView::create("product/no-such-item.png");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(logs.contains("product/no-such-item.png"));
    EXPECT_FALSE(image->hasPicture());
    EXPECT_EQ(image->getContentSize(), eng::Size::ZERO);
    image->setName("icon");
    image->setPosition(Vec2(300, 300));
    scene->addChild(image);
    frame();
    EXPECT_EQ(renderer()->findByName("icon"), nullptr);

    // The same view shows a picture once one loads, sized to it.
    writePng("product/crop-01.png", 64, 48);
    image->loadTexture("product/crop-01.png");
    frame();
    EXPECT_EQ(image->getContentSize(), eng::Size(64, 48));
    const eng::RenderCommand* drawn = renderer()->findByName("icon");
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn->texture.find("product/crop-01.png"), std::string::npos);
}

}  // namespace
