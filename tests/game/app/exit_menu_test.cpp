/*
 * Drives the exit menu through ExitMenu::tryOpen and simulated taps, then reads the outcome from
 * the scene tree, the recorded network requests, the logs and the director's end flag. Opening is
 * tied to sending: a rename queued beforehand has to reach the network when the menu opens, and
 * has to stay queued while the game is frozen. The scene, the packaged layout and the tap and
 * frame helpers come from AppSceneTest.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/http/http_client.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/error_popup.h"
#include "game/app/exit_menu.h"
#include "game/net/server_action_manager.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "tests/game/app/app_scene_fixture.h"

namespace farmtest {
namespace {

class ExitMenuTest : public AppSceneTest {
protected:
    // Requests that reached the network once the queue has posted.
    size_t posted() const {
        // Posting finishes in the background, so the count is read once the client is idle, or
        // after five seconds at the latest. It is the total for the test, not the number since the
        // last call.
        eng::HttpClient::getInstance()->waitUntilIdle(std::chrono::seconds(5));
        return network->requests().size();
    }
    static ExitMenu* menu() { return shown<ExitMenu>(ExitMenu::kNodeName); }
    static eng::Vec2 centreOf(eng::Node* node) {
        // Taps take world coordinates, while half the content size is a point in the node's own
        // space, so it has to be converted.
        return node->convertToWorldSpace(
            eng::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    static eng::Node* popupChild(const char* name) {
        // There is no null check on the way down, so the menu must be open before this is called.
        return menu()->getChildByName("popup_bg")->getChildByName(name);
    }
};

TEST_F(ExitMenuTest, WhileFrozenTheBackKeyDoesNothingNotEvenSendingTheActions) {
    ServerActionManager::getInstance()->insertRenameAction("Frozen Farm");
    Utils::freezeGame(false, false);

    ExitMenu::tryOpen();

    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(posted(), 0u);
}

TEST_F(ExitMenuTest, OpensAboveTheErrorPopupWithItsTextsAndSendsThePendingActions) {
    ServerActionManager::getInstance()->insertRenameAction("Leaving Farm");
    Utils::freezeGame(false, false);
    ErrorPopup::tryOpen();  // lifts the freeze

    ExitMenu::tryOpen();

    ASSERT_NE(menu(), nullptr);
    EXPECT_GT(menu()->getLocalZOrder(), ErrorPopup::findOpen()->getLocalZOrder());
    EXPECT_EQ(posted(), 1u);
    LanguageManager* texts = LanguageManager::getInstance();
    auto* title = popupChild("title")->getChildByName<eng::ui::Text*>("title_text");
    EXPECT_EQ(title->getString(), texts->getStringForKey("normalPhase.exit"));
    EXPECT_EQ(static_cast<eng::ui::Text*>(popupChild("content_text"))->getString(),
              texts->getStringForKey("normalPhase.exitGame"));
    auto* okayText = popupChild("okay_button")->getChildByName<eng::ui::Text*>("text");
    EXPECT_EQ(okayText->getString(), texts->getStringForKey("normalPhase.confirm"));
    EXPECT_FALSE(texts->getStringForKey("normalPhase.exit").empty());
}

TEST_F(ExitMenuTest, OpeningAgainKeepsOneMenuAndSendsAgain) {
    ExitMenu::tryOpen();
    // Nothing is queued at the first opening, so the single request counted below belongs to the
    // second one. The unchanged pointer shows that the open menu was kept, not replaced.
    ExitMenu* first = menu();
    ServerActionManager::getInstance()->insertRenameAction("Second Try");
    ExitMenu::tryOpen();
    EXPECT_EQ(menu(), first);
    EXPECT_EQ(posted(), 1u);
}

TEST_F(ExitMenuTest, ATouchAnywhereOrTheCloseButtonClosesIt) {
    ExitMenu::tryOpen();
    tap({30, 30});
    EXPECT_EQ(menu(), nullptr) << "a touch on the backdrop";

    ExitMenu::tryOpen();
    tap(centreOf(popupChild("button_close")));
    // The close button needs one more frame before the menu is gone, unlike the backdrop touch
    // above.
    frame();
    EXPECT_EQ(menu(), nullptr) << "the close button";
    EXPECT_FALSE(eng::Director::getInstance()->isEndRequested());
}

TEST_F(ExitMenuTest, TheOkayButtonEndsTheApplication) {
    ExitMenu::tryOpen();
    tap(centreOf(popupChild("okay_button")));
    EXPECT_TRUE(eng::Director::getInstance()->isEndRequested());
}

TEST_F(ExitMenuTest, MissingNodesAreLoggedAndTheMenuStillOpens) {
    // This layout keeps the okay button but leaves out its text, the close button, the title and
    // the content text. Four messages are therefore expected, and none about the okay button
    // itself.
    root.write("UI/phone/exit_popup.csb", R"({"root": {"class": "ExitMenu", "children": [
        {"kind": "Panel", "name": "screen_size", "size": [1280, 720]},
        {"name": "popup_bg", "children": [{"kind": "Button", "name": "okay_button"}]}]}})");
    ExitMenu::tryOpen();
    ASSERT_NE(menu(), nullptr);
    for (const char* line :
         {"closeBtnPtr is null", "titleText is null", "contentText is null", "okayText is null"}) {
        EXPECT_TRUE(logs.contains(line)) << line;
    }
    EXPECT_FALSE(logs.contains("okayBtnPtr is null"));
}

TEST_F(ExitMenuTest, AButtonWithoutPressFeedbackIsLoggedAndIgnored) {
    ExitMenu::tryOpen();
    eng::ui::Button* bare = eng::ui::Button::create();
    // The handler is called directly with a button that is not part of the layout. An ENDED touch
    // on the real okay button would end the application.
    menu()->okayBtnOnTouch(bare, eng::ui::TouchEventType::ENDED);
    EXPECT_TRUE(logs.contains("Button component is null ptr"));
    EXPECT_FALSE(eng::Director::getInstance()->isEndRequested());
}

}  // namespace
}  // namespace farmtest
