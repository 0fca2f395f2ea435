/*
 * Presses, drags and taps plain widgets through the fixture's simulated touches, and checks the
 * scaling of a pressed button, the double-tap switch and the placing of the tooltip. addButton
 * passes each touch event on to the ButtonComponent attached to the widget, and runs onEnded after
 * a release. The double-tap test puts its spending into onEnded, while the tooltip test needs no
 * touch and calls the component directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/services/button_component.h"
#include "game/services/detail_box_menu.h"
#include "game/services/double_tap_component.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

class ButtonComponentTest : public UiSceneTest {
protected:
    // A 100 x 100 widget centred at (200, 200), wired to its "Button"
    // component the way menus wire theirs; on ended it runs `onEnded`.
    eng::ui::Widget* addButton() {
        eng::ui::Widget* button = eng::ui::Widget::create();
        button->setContentSize(eng::Size(100, 100));
        button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        button->setPosition(200, 200);
        button->setTouchEnabled(true);
        // The tests below expect 0.8 as the scale while pressed and 1.0 once released.
        button->addComponent(ButtonComponent::create(0.15f, 0.8f, 0.2f, 1.0f));
        // The listener reads onEnded when the touch ends, not when it is added, so a test may set
        // or replace it at any time before the tap. It holds this and button as plain pointers, so
        // it must not be called after either is gone.
        button->addTouchEventListener([this, button](eng::Ref*, eng::ui::TouchEventType type) {
            auto* press =
                static_cast<ButtonComponent*>(button->getComponent(ButtonComponent::kName));
            switch (type) {
                case eng::ui::TouchEventType::BEGAN:
                    press->onTouchBegan();
                    break;
                case eng::ui::TouchEventType::MOVED:
                    // The component needs the position to tell sliding off the button from moving
                    // about on it.
                    press->onTouchMoved(button->getTouchMovePosition());
                    break;
                case eng::ui::TouchEventType::ENDED:
                    // The press is closed before onEnded runs, so the test's own action comes
                    // after the release. A cancelled touch never reaches onEnded.
                    press->onTouchEnded();
                    if (onEnded) onEnded(button);
                    break;
                case eng::ui::TouchEventType::CANCELED:
                    press->onTouchCanceled();
                    break;
            }
        });
        scene->addChild(button);
        return button;
    }

    std::function<void(eng::ui::Widget*)> onEnded;
};

TEST_F(ButtonComponentTest, SlidingOffShowsTheReleasedScaleAndSlidingBackThePressedOne) {
    eng::ui::Widget* button = addButton();
    // The button covers 150 to 250 in x, so 200 is its middle and 400 is well outside.
    const eng::Vec2 on(200, 200);
    const eng::Vec2 off(400, 200);

    press(on);
    // Half a second lets the scaling finish, so the checks see its end value and not one on the
    // way.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(0.8f, button->getScale());
    drag(off);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(1.0f, button->getScale());
    drag(on);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(0.8f, button->getScale());

    // Back on before the release has finished: the press still wins.
    drag(off);
    // Two frames only start the release. The press that follows must replace it, or the two would
    // pull the scale in opposite directions.
    frames(2);
    drag(on);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(0.8f, button->getScale());

    release(on);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(1.0f, button->getScale());
    EXPECT_FALSE(static_cast<ButtonComponent*>(button->getComponent(ButtonComponent::kName))
                     ->getIsTouched());
}

// The diamond button of a menu: it spends when allowed, then hands the tap to
// its double-tap component while the switch is on.
TEST_F(ButtonComponentTest, TheDoubleTapSwitchDecidesWhetherTheFirstTapSpends) {
    struct Case {
        bool switchOn;
        int spentAfterFirst;
        int spentAfterSecond;
    };
    // With the switch on, the first tap only arms the button and the second spends: 0, then 1.
    // With it off, both taps spend: 1, then 2.
    for (const Case& c : {Case{true, 0, 1}, Case{false, 1, 2}}) {
        SCOPED_TRACE(c.switchOn ? "switch on" : "switch off");
        AdvSettingManager::getInstance()->setEnable(AdvSettingManager::DOUBLE_TAP_ENABLE,
                                                    c.switchOn);
        int spent = 0;
        // Permission is asked before this tap is handed on. In the other order, the first tap
        // would already count when the question is put.
        onEnded = [&spent, &c](eng::ui::Widget* button) {
            if (DoubleTapComponent::isActionAllowed(button)) ++spent;
            if (c.switchOn) {
                static_cast<DoubleTapComponent*>(button->getComponent(DoubleTapComponent::kName))
                    ->onTouchEnded();
            }
        };
        eng::ui::Widget* button = addButton();
        button->addComponent(DoubleTapComponent::create(1.0f));

        tap(eng::Vec2(200, 200));
        frames(10);
        EXPECT_EQ(c.spentAfterFirst, spent);
        auto* popup = scene->getChildByName<eng::ui::Text*>(UIAction::kPopupName);
        // The round with the switch off expects no popup, so the one from the round before must be
        // gone by then.
        ASSERT_EQ(c.switchOn, popup != nullptr);
        if (popup) {
            EXPECT_EQ(LanguageManager::getInstance()->getStringForKey("warning.doubleClick"),
                      popup->getString());
            EXPECT_NE(nullptr, button->getActionByTag(DoubleTapComponent::kPulseTag));
        }

        tap(eng::Vec2(200, 200));
        EXPECT_EQ(c.spentAfterSecond, spent);
        // The second tap ends the pulse at once. The checks after two seconds make sure that
        // stopping it midway leaves no changed scale or colour behind.
        EXPECT_EQ(nullptr, button->getActionByTag(DoubleTapComponent::kPulseTag));
        seconds(2.0f);
        EXPECT_FLOAT_EQ(1.0f, button->getScale());
        EXPECT_EQ(eng::Color3B(255, 255, 255), button->getColor());
        button->removeFromParent();
    }
}

// A 60 x 60 icon placed in a container; the tooltip shows above it unless a
// screen edge is in the way.
TEST_F(ButtonComponentTest, TheTooltipMovesAwayFromTheScreenEdges) {
    struct Case {
        const char* where;
        eng::Vec2 owner;
        bool above, below, left, right;
    };
    // The 30 used in the checks is half the icon, so a tooltip counts as above, below or beside
    // only when its position lies past the icon's edge. For the right edge that means x below
    // 1220, with y within 30 of the icon's centre.
    const Case cases[] = {
        {"middle", {640, 300}, true, false, false, false},
        {"top", {640, 690}, false, true, false, false},
        {"right edge", {1250, 300}, false, false, true, false},
        {"left edge", {30, 300}, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        eng::Node* container = eng::Node::create();
        // The tooltip is a child of the scene and the icon a child of this container. With the
        // container at the origin, both positions can be compared directly.
        container->setPosition(0, 0);
        scene->addChild(container);
        eng::ui::Widget* icon = eng::ui::Widget::create();
        icon->setContentSize(eng::Size(60, 60));
        icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        icon->setPosition(c.owner);
        container->addChild(icon);
        auto* press = ButtonComponent::create(0.15f, 0.8f, 0.2f, 1.0f);
        icon->addComponent(press);

        press->callDetailBoxMenu("Wheat: grows in 2 minutes");
        // While a tooltip is open, a second call is ignored and the first text stays.
        press->callDetailBoxMenu("another text");
        auto* box = scene->getChildByName<DetailBoxMenu*>(DetailBoxMenu::kNodeName);
        ASSERT_NE(nullptr, box);
        frame();
        EXPECT_EQ("Wheat: grows in 2 minutes", box->getDetailMessage());
        // The text sits two levels down. A missing panel gives null here, which the assertion
        // reports instead of the test crashing.
        auto* text = box->getChildByName("detail_panel")
                         ? box->getChildByName("detail_panel")
                               ->getChildByName<eng::ui::Text*>("detail_text_box")
                         : nullptr;
        ASSERT_NE(nullptr, text);
        EXPECT_EQ("Wheat: grows in 2 minutes", text->getString());

        const eng::Vec2 at = box->getPosition();
        EXPECT_EQ(c.above, at.y > c.owner.y + 30) << at.x << ", " << at.y;
        EXPECT_EQ(c.below, at.y < c.owner.y - 30) << at.x << ", " << at.y;
        EXPECT_EQ(c.left, at.x < c.owner.x - 30) << at.x << ", " << at.y;
        EXPECT_EQ(c.right, at.x > c.owner.x + 30) << at.x << ", " << at.y;

        press->removeDetailBoxMenu();
        // The box must leave the scene at once, or the next case would find this one by the same
        // name.
        EXPECT_EQ(nullptr, scene->getChildByName(DetailBoxMenu::kNodeName));
        container->removeFromParent();
    }
}

}  // namespace
}  // namespace farmtest
