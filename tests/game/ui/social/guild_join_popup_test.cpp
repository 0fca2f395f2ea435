#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/ui/hud/hud_popups.h"
#include "game/ui/social/guild_join_popup.h"
#include "tests/game/ui/social/guild_chat_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

// Over the packaged resources, as the game loads them.
using GuildJoinLayouts = UiSceneTest;

TEST_F(GuildJoinLayouts, EveryChildThePopupLooksUpIsInBothSets) {
    expectLayoutChildren(
        "guild_join_popup.csb",
        {"screen_size", "loading_icon", "pop_up_bg/join_button/join_button_text",
         "pop_up_bg/title_node/title_text", "pop_up_bg/benefit_text", "pop_up_bg/coin_text",
         "pop_up_bg/xp_text", "pop_up_bg/friend_help_text", "pop_up_bg/train_order_text"});
}

class GuildJoinPopupTest : public GuildChatTest {
protected:
    void TearDown() override {
        if (GuildJoinPopup* shown = popup()) shown->removeFromParentAndCleanup(true);
        GuildChatTest::TearDown();
    }
    static GuildJoinPopup* popup() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? scene->getChildByName<GuildJoinPopup*>(GuildJoinPopup::kClassName) : nullptr;
    }
    GuildJoinPopup* open() {
        hudPopups().openGuildJoin();
        frames(1);
        return popup();
    }
    size_t joinsSent() const { return publishedOf("join-guild").size(); }
    // A point on the screen beside the popup's board.
    static constexpr eng::Vec2 kBeside{40, 40};
};

// The HUD's chat button opens one popup, which takes every touch: a touch
// beside the board neither closes it nor reaches what lies below.
TEST_F(GuildJoinPopupTest, OneModalCopyOpensFromTheHud) {
    GuildJoinPopup* shown = open();
    ASSERT_NE(shown, nullptr);
    hudPopups().openGuildJoin();
    frames(1);
    size_t copies = 0;
    for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren()) {
        if (child->getName() == GuildJoinPopup::kClassName) ++copies;
    }
    EXPECT_EQ(copies, 1u);
    auto* text = dynamic_cast<eng::ui::Text*>(findMenuChild("GuildJoinPopup/join_button_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Join now");
    EXPECT_FALSE(shown->getLoadingIcon()->isVisible());

    bool reachedBelow = false;
    auto* below = eng::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](eng::Touch*, eng::Event*) { return reachedBelow = true; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below,
                                                                                          100);
    tap(kBeside);
    frames(1);
    EXPECT_FALSE(reachedBelow);
    EXPECT_EQ(popup(), shown);
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(below);
}

// The join goes once; the spinner turns while the answer is awaited, and a
// second tap neither sends nor presses the button.
TEST_F(GuildJoinPopupTest, TheJoinIsSentOnceAndTheSpinnerTurnsUntilTheAnswer) {
    GuildJoinPopup* shown = open();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(tapMenuChild("GuildJoinPopup/join_button"));
    EXPECT_EQ(joinsSent(), 1u);
    EXPECT_TRUE(shown->isJoinSent());
    eng::Node* spinner = shown->getLoadingIcon();
    EXPECT_TRUE(spinner->isVisible());
    const float before = spinner->getRotation();
    seconds(0.25f);
    EXPECT_NEAR(std::fmod(spinner->getRotation() - before + 360.0f, 360.0f), 90.0f, 10.0f);

    eng::Node* button = findMenuChild("GuildJoinPopup/join_button");
    const float scale = button->getScale();
    eng::Vec2 at;
    ASSERT_TRUE(pressMenuChild("GuildJoinPopup/join_button", &at));
    seconds(0.2f);
    EXPECT_FLOAT_EQ(button->getScale(), scale);
    release(at);
    EXPECT_EQ(joinsSent(), 1u);
    tap(kBeside);
    EXPECT_NE(popup(), nullptr);

    // The server's answer closes it.
    broker->didReceiveMessage(
        R"({"type":"join-guild-response","user_id":"U1","payload":{"guild":{"guild_id":"G1",)"
        R"("name":"Green Acres","members":[]},"dialog":[]}})",
        broker->getResponseTopic());
    frames(1);
    EXPECT_EQ(popup(), nullptr);
}

// Without an answer the wait ends after the time-out: the spinner stops, the
// join may go again, and a touch beside the board lets the player go. A
// refusal on the error topic ends the wait at once and closes the popup.
TEST_F(GuildJoinPopupTest, AnUnansweredJoinTimesOutAndARefusalCloses) {
    GuildJoinPopup* shown = open();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(tapMenuChild("GuildJoinPopup/join_button"));
    seconds(GuildJoinPopup::kJoinTimeoutSeconds - 0.5f);
    EXPECT_TRUE(shown->getLoadingIcon()->isVisible());
    EXPECT_FALSE(shown->isClosable());
    seconds(1.0f);
    EXPECT_FALSE(shown->getLoadingIcon()->isVisible());
    EXPECT_FALSE(shown->isJoinSent());
    EXPECT_TRUE(shown->isClosable());
    EXPECT_TRUE(log.contains("No answer to the guild join"));

    ASSERT_TRUE(tapMenuChild("GuildJoinPopup/join_button"));
    EXPECT_EQ(joinsSent(), 2u);
    EXPECT_TRUE(shown->getLoadingIcon()->isVisible());
    broker->didReceiveMessage(
        R"({"type":"join-guild-refused","user_id":"U1","payload":{"error_code":409}})",
        broker->getErrorTopic());
    frames(1);
    EXPECT_EQ(popup(), nullptr);

    // The next opener builds a fresh popup; after its time-out a touch
    // beside the board closes it.
    shown = open();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isJoinSent());
    ASSERT_TRUE(tapMenuChild("GuildJoinPopup/join_button"));
    seconds(GuildJoinPopup::kJoinTimeoutSeconds + 0.1f);
    tap(kBeside);
    frames(1);
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace
}  // namespace farmtest
