/*
 * Draws widgets for a frame and judges them by the renderer's recorded commands, found by node
 * name. The fixture switches that name recording on. The tests cover the grey state, a view whose
 * picture is missing and then loaded, and the placing of centred text. Table cases share one node
 * name, so each removes its widget before the next is drawn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/gl_program.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::Vec2;
using eng::ui::Widget;

using WidgetLookTest = farmtest::UiTest;

// The widget is built by a function so that each one is created inside the loop, under its own
// trace label, and three different classes can share the same checks.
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
             // The panel is given the picture's 80 by 60 size explicitly.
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
        // Grey has to reach the draw command, as both the flag and the shader program; isGrey()
        // alone would only show that the widget remembers it.
        const eng::RenderCommand* drawn = renderer()->findByName("buy");
        ASSERT_NE(drawn, nullptr);
        EXPECT_TRUE(drawn->grey);
        EXPECT_EQ(drawn->program, eng::GLProgram::GREY);

        widget->setGrey(false);
        frame();
        // Looked up again because the earlier pointer describes the previous frame's drawing.
        drawn = renderer()->findByName("buy");
        ASSERT_NE(drawn, nullptr);
        EXPECT_FALSE(drawn->grey);
        EXPECT_EQ(drawn->program, eng::GLProgram::POSITION_TEXTURE_COLOR);
        widget->removeFromParent();
    }
}

TEST_F(WidgetLookTest, ImageViewWithAMissingPictureDrawsNothing) {
    // The capture must exist before create(), which is where the failed load gets logged.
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
    // The view is in the scene and a frame has run, so finding no command means that nothing was
    // drawn for it.
    EXPECT_EQ(renderer()->findByName("icon"), nullptr);

    // The same view shows a picture once one loads, sized to it.
    writePng("product/crop-01.png", 64, 48);
    image->loadTexture("product/crop-01.png");
    frame();
    EXPECT_EQ(image->getContentSize(), eng::Size(64, 48));
    const eng::RenderCommand* drawn = renderer()->findByName("icon");
    ASSERT_NE(drawn, nullptr);
    // Only requires the path to occur somewhere in the texture's name, which may hold more than
    // the relative path.
    EXPECT_NE(drawn->texture.find("product/crop-01.png"), std::string::npos);
}

// The widget centres its text itself, so the text must be laid out in the
// text's own box: laid out in the widget's box it is aligned a second time
// and lands off the widget (a title above its button).
TEST_F(WidgetLookTest, CentredTextIsDrawnInItsOwnBoxAtTheWidgetsMiddle) {
    writePng("UI/long_button.png", 300, 90);
    // A widget can issue several commands under one node name, so commandLabel says which of them
    // carries the text.
    struct Case {
        const char* kind;
        const char* commandLabel;
        std::function<Widget*()> make;
    };
    const Case cases[] = {
        {"button title", "ButtonTitle",
         [] {
             auto* button = eng::ui::Button::create("UI/long_button.png");
             button->setTitleFontName("UI/GROBOLD.ttf");
             button->setTitleFontSize(30);
             button->setTitleText("Reconnect");
             return button;
         }},
        {"edit box text", "EditBoxText",
         [] {
             auto* box = eng::ui::EditBox::create(eng::Size(300, 90), "UI/long_button.png");
             box->setFontName("UI/GROBOLD.ttf");
             box->setFontSize(30);
             box->setText("Reconnect");
             return box;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Widget* widget = c.make();
        widget->setName("centred");
        widget->setPosition(Vec2(640, 360));
        scene->addChild(widget);
        frame();
        const eng::RenderCommand* text = nullptr;
        // The 300 by 90 background picture belongs to the same node, so the name alone does not
        // single out the text. Without a matching label the pointer stays null and the assertion
        // below stops the test.
        for (const eng::RenderCommand* command : renderer()->findAllByName("centred")) {
            if (command->label == c.commandLabel) text = command;
        }
        ASSERT_NE(text, nullptr);
        ASSERT_NE(text->textLabel, nullptr);
        const eng::Size box = text->textLabel->getContentSize();
        // The drawn quad must match the label's own size and not the widget's 300 by 90.
        EXPECT_EQ(text->quad.size.width, box.width);
        EXPECT_EQ(text->quad.size.height, box.height);
        // A label box as high as the widget would let the size checks pass even with the text laid
        // out in the wrong box; a lower one rules that out.
        EXPECT_LT(box.height, 90.0f);
        // The box's vertical middle is the widget's.
        const Vec2 middle = text->transform.transformPoint(Vec2(0, box.height / 2));
        // For a text box 36 high, the local point (0, 18) must land at height 360, which puts the
        // box between 342 and 378. One unit of tolerance leaves room for rounding. Only the height
        // is checked, as the point lies on the box's left edge.
        EXPECT_NEAR(middle.y, 360.0f, 1.0f);
        widget->removeFromParent();
    }
}

}  // namespace
