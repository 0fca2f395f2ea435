/*
 * Tests the error popup from opening to reconnecting, in a UI scene whose network fails every
 * request. It is opened directly, through the action error listener or through the loading
 * screen's network callback, and findOpen() then serves as the one way to reach it. The tests
 * cover its texts, its hold on touches, the freeze it lifts and the loading scene its button
 * starts. Scene changes show only after a frame, so the reconnect tests run frames before looking
 * at the running scene.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/app/error_popup.h"
#include "game/app/exit_menu.h"
#include "game/app/loading_scene.h"
#include "game/app/loading_screen_connect_server_callback.h"
#include "game/data/static/game_globals.h"
#include "game/net/send_action_error_listener.h"
#include "game/services/utils.h"
#include "tests/game/app/app_scene_fixture.h"

namespace farmtest {
namespace {

using ErrorPopupTest = AppSceneTest;

// The button sits inside the panel, not directly under the popup. There is no null check, so this
// is only for a popup whose layout has loaded.
eng::ui::Button* reconnectButton(ErrorPopup* popup) {
    return popup->getChildByName("bg")->getChildByName<eng::ui::Button*>("reconnect_button");
}

TEST_F(ErrorPopupTest, OpensOnceFromItsLayoutAndShowsTheLastErrorText) {
    ErrorPopup::tryOpen();
    ErrorPopup::findOpen()->setErrorText("Error 99");
    // A second tryOpen() keeps the popup that is there, so the next text replaces the first
    // instead of landing on another copy.
    ErrorPopup::tryOpen();
    ErrorPopup::findOpen()->setErrorText("Error 7");

    int popups = 0;
    for (eng::Node* child : scene->getChildren()) {
        popups += child->getName() == ErrorPopup::kNodeName ? 1 : 0;
    }
    EXPECT_EQ(popups, 1);
    ErrorPopup* popup = ErrorPopup::findOpen();
    EXPECT_EQ(popup->getLocalZOrder(), ErrorPopup::kZOrder);
    EXPECT_EQ(popup->getSourceFileName(), "UI/phone/error_popup.csb");
    auto* shownText = popup->getChildByName("bg")->getChildByName<eng::ui::Text*>("error_text");
    ASSERT_NE(shownText, nullptr);
    EXPECT_EQ(shownText->getString(), "Error 7");
    EXPECT_TRUE(reconnectButton(popup)->isTouchEnabled());
    EXPECT_NE(reconnectButton(popup)->getComponent("Button"), nullptr);
}

// A lost link and a step the server refused read differently; the popup's
// title and message come from the language file, the code under them.
TEST_F(ErrorPopupTest, AFailedDeliverySaysWhetherTheLinkWasLostOrTheStepRefused) {
    struct Case {
        int code;
        const char* title;
        const char* message;
        const char* error;
    };
    // Code 99 stands for a link that failed, while 409 and 500 are answers the server did give.
    // Title and message follow that split, and the last line shows the code as it came.
    const Case cases[] = {
        {99, "Connection lost", "The farm could not reach the server.", "Error 99"},
        {409, "Not accepted", "The server did not accept the last step.", "Error 409"},
        {500, "Not accepted", "The server did not accept the last step.", "Error 500"},
    };
    SendActionErrorListener listener;
    const rapidjson::Value element(rapidjson::kObjectType);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        listener.onActionResponse(c.code, element);
        ErrorPopup* popup = ErrorPopup::findOpen();
        ASSERT_NE(popup, nullptr);
        eng::Node* bg = popup->getChildByName("bg");
        EXPECT_EQ(bg->getChildByName<eng::ui::Text*>("title_text")->getString(), c.title);
        EXPECT_EQ(bg->getChildByName<eng::ui::Text*>("message_text")->getString(), c.message);
        EXPECT_EQ(bg->getChildByName<eng::ui::Text*>("error_text")->getString(), c.error);
        // Closing makes the next case open a popup of its own, so no text can be left over from
        // the previous code.
        ErrorPopup::tryClose();
    }
    // Opened without a code (the loading screen's failed connect): a lost link.
    ErrorPopup::tryOpen();
    EXPECT_EQ(ErrorPopup::findOpen()
                  ->getChildByName("bg")
                  ->getChildByName<eng::ui::Text*>("title_text")
                  ->getString(),
              "Connection lost");
}

// The freeze node, the _isTouchable flag and the event dispatcher are separate switches. Any one
// left as it was could keep the player stuck behind the popup, so all three are checked.
TEST_F(ErrorPopupTest, LiftsTheFreezeAndSwitchesTouchesBackOnSoItsButtonWorks) {
    // What a failed visit leaves behind: a frozen game, touches switched off.
    Utils::freezeGame(false, true);
    // With the dispatcher off no tap would reach any listener, the reconnect button's included.
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(false);

    LoadingScreenConnectServerCallback::getInstance()->networkErrorCallback(5);

    EXPECT_TRUE(logs.contains("networkErrorCallback code 5"));
    ASSERT_NE(ErrorPopup::findOpen(), nullptr);
    EXPECT_EQ(scene->getChildByName(Utils::kFreezeNodeName), nullptr);
    EXPECT_TRUE(_isTouchable);
    EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST_F(ErrorPopupTest, TakesEveryTouchFromWhatLiesBeneath) {
    int beneath = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and also claims it, since the count is above zero from the first call on. A
    // touch that slips past the popup therefore shows up in `beneath`.
    listener->onTouchBegan = [&beneath](eng::Touch*, eng::Event*) { return ++beneath > 0; };
    eng::Node* below = eng::Node::create();
    scene->addChild(below, 1);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, below);
    ErrorPopup::tryOpen();

    // Two points far apart, as the popup has to hold touches across the screen and not only on its
    // button.
    tap({20, 20});
    tap({640, 600});
    EXPECT_EQ(beneath, 0);
}

TEST_F(ErrorPopupTest, TheFramesEditingColourShowsOnlyInTheDemoMode) {
    for (bool demo : {false, true}) {
        _debug = demo;
        ErrorPopup::tryOpen();
        auto* frame = ErrorPopup::findOpen()->getChildByName<eng::ui::Layout*>("screen_size");
        // Compares two booleans, so the solid colour must be present in the demo mode and absent
        // outside it.
        EXPECT_EQ(frame->getBackGroundColorType() == eng::ui::Layout::BackGroundColorType::SOLID,
                  demo);
        // Needed between the modes: tryOpen() leaves an open popup alone, so the second round
        // would otherwise look at the first one's frame.
        ErrorPopup::tryClose();
        EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    }
}

TEST_F(ErrorPopupTest, ReconnectReplacesTheSceneWithANewLoadingScene) {
    ErrorPopup::tryOpen();
    eng::ui::Button* button = reconnectButton(ErrorPopup::findOpen());
    // The button's own space starts at its bottom-left corner, so half its size is its centre,
    // which is then turned into the world point that tap() takes.
    const eng::Vec2 centre = button->convertToWorldSpace(
        eng::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));

    tap(centre);
    frame();

    // The cast gives null if another kind of scene is running, so it checks the type of the
    // replacement as well.
    auto* loading = dynamic_cast<LoadingScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading->getChildByName(LoadingScene::kLoadingScreenName), nullptr);
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST_F(ErrorPopupTest, ReconnectDuringTheStoryWithTheExitMenuOpenStartsLoadingAfresh) {
    _debug = true;  // keeps the loading screens off the network
    director()->replaceScene(LoadingScene::create());
    frame();
    eng::Node* firstLoading = director()->getRunningScene();
    // The story must be showing here, or the test would not cover a reconnect that interrupts it.
    ASSERT_NE(firstLoading->getChildByName(LoadingScene::kStoryName), nullptr);
    ExitMenu::tryOpen();
    ErrorPopup::tryOpen();

    // Every listener goes, those of the story and the exit menu included.
    ErrorPopup::findOpen()->reconnectBtnOnTouch(reconnectButton(ErrorPopup::findOpen()),
                                                eng::ui::TouchEventType::ENDED);
    frames(2);

    eng::Node* loading = director()->getRunningScene();
    ASSERT_NE(dynamic_cast<LoadingScene*>(loading), nullptr);
    // The old scene may be gone by now, so its pointer is only compared and not followed.
    EXPECT_NE(loading, firstLoading);
    EXPECT_NE(loading->getChildByName(LoadingScene::kStoryName), nullptr);
    // The exit menu belonged to the scene that was replaced and must not reappear in the new one.
    EXPECT_EQ(loading->getChildByName(ExitMenu::kNodeName), nullptr);
}

TEST_F(ErrorPopupTest, WithoutItsLayoutThePopupStillOpensAndKeepsTheText) {
    // This value is the folder part of the layout path, so the popup looks for
    // UI/nowhere/error_popup.csb and finds nothing.
    _padPhone = "nowhere";
    ErrorPopup::tryOpen();
    ASSERT_NE(ErrorPopup::findOpen(), nullptr);
    ErrorPopup::findOpen()->setErrorText("Error 99");
    // Without a layout there is no label to read, so the text is taken from the popup itself.
    EXPECT_EQ(ErrorPopup::findOpen()->getErrorText(), "Error 99");
    EXPECT_TRUE(logs.contains("UI/nowhere/error_popup.csb is null"));
}

}  // namespace
}  // namespace farmtest
