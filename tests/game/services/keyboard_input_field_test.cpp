/*
 * Drives one text field in a test scene with simulated touches and keyboard announcements, and
 * checks focus, typed text and how far the content moves.
 */
#include <gtest/gtest.h>

#include "engine/ui/soft_keyboard.h"
#include "game/services/keyboard_input_field.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

using KeyboardInputFieldTest = UiSceneTest;

// A 300 x 60 field centred at (640, 360): it spans x 490 to 790, y 330 to 390.
KeyboardInputField* addField(eng::Node* scene) {
    KeyboardInputField* field = KeyboardInputField::createWithSize(300, 60, 24, "UI/GROBOLD.ttf");
    field->setPosition(640, 360);
    scene->addChild(field);
    return field;
}

TEST_F(KeyboardInputFieldTest, ATapOnTheFieldOpensTheKeyboardAndATapElsewhereClosesIt) {
    KeyboardInputField* field = addField(scene);
    field->setText("Green Acres");
    EXPECT_EQ("Green Acres", field->getText());
    EXPECT_FALSE(field->hasAttachIME());

    tap(eng::Vec2(640, 360));
    EXPECT_TRUE(field->hasAttachIME());
    EXPECT_TRUE(eng::ui::SoftKeyboard::getInstance()->isShown());
    eng::ui::SoftKeyboard::getInstance()->typeText("!");
    EXPECT_EQ("Green Acres!", field->getText());

    // A drag is no tap: the keyboard stays.
    press(eng::Vec2(100, 100));
    // The release is 60 units from the press and both points lie outside the field, so only the
    // movement tells this from the closing tap below.
    release(eng::Vec2(160, 100));
    EXPECT_TRUE(field->hasAttachIME());

    tap(eng::Vec2(100, 100));
    EXPECT_FALSE(field->hasAttachIME());
    EXPECT_FALSE(eng::ui::SoftKeyboard::getInstance()->isShown());
}

TEST_F(KeyboardInputFieldTest, TheContentRisesOnlyWhenTheKeyboardWouldCoverTheField) {
    KeyboardInputField* field = addField(scene);
    ASSERT_EQ(1u, field->getChildrenCount());
    // The field moves its only child and not itself, so the child's position is what gets
    // compared.
    eng::Node* text = field->getChildren().at(0);
    const eng::Vec2 start = text->getPosition();

    // The text field sits at (150, 30) in the field, spanning y 0 to 60 there.
    field->keyboardWillShow({eng::Rect(0, -300, 1280, 250)});
    EXPECT_EQ(start, text->getPosition()) << "the keyboard stays below";
    // The first keyboard's top edge is at -300 + 250 = -50, under the text field's bottom at 0.
    // This one reaches -300 + 320 = 20, so the content has to rise by 20.
    field->keyboardWillShow({eng::Rect(0, -300, 1280, 320)});
    EXPECT_EQ(start + eng::Vec2(0, 20), text->getPosition());
}

}  // namespace
}  // namespace farmtest
