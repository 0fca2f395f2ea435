#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/social/general_help_slot.h"
#include "game/ui/social/guild_message_popup.h"
#include "game/ui/social/help_list_wrapper.h"
#include "game/ui/social/main_ui_help_popup.h"
#include "tests/game/ui/social/guild_chat_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

using GuildNoticeLayouts = UiSceneTest;

TEST_F(GuildNoticeLayouts, EveryChildTheHelpPopupLooksUpIsInBothSets) {
    expectLayoutChildren(
        "main_ui_help.csb",
        {"screen_size", "button_help_small_popup/level_text",
         "button_help_small_popup/farm_name_text", "button_help_small_popup/target_name_text",
         "button_help_small_popup/help_button/help_button_text"});
}

using GuildNoticeTest = GuildChatTest;

// Each notice pushes the older ones up a line; its labels start fading
// after 4 s and it is gone at 5 s, each by its own arrival.
TEST_F(GuildNoticeTest, NoticesStackUpAndFadeEachByItsOwnArrival) {
    GuildMessagePopup::addMessage("Birch Farm ", " helped the mill ");
    seconds(0.5f);
    GuildMessagePopup::addMessage("Maple ", " helped the bakery ");
    seconds(0.25f);
    GuildMessagePopup::addMessage("Oak ", " helped the dairy ");
    eng::Node* stack = runningScene()->getChildByName(GuildMessagePopup::kNodeName);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->getLocalZOrder(), GuildMessagePopup::kZOrder);
    ASSERT_EQ(stack->getChildrenCount(), 3u);
    const auto& notices = stack->getChildren();
    EXPECT_FLOAT_EQ(notices.at(0)->getPositionY(), 2 * GuildMessagePopup::kLineStep);
    EXPECT_FLOAT_EQ(notices.at(1)->getPositionY(), GuildMessagePopup::kLineStep);
    EXPECT_FLOAT_EQ(notices.at(2)->getPositionY(), 0.0f);
    auto* newest = dynamic_cast<GuildMessageSlot*>(notices.at(2));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->getNameLabel()->getString(), "Oak ");
    EXPECT_EQ(newest->getTextLabel()->getString(), " helped the dairy ");
    // One line: the text follows the name.
    EXPECT_FLOAT_EQ(newest->getTextLabel()->getPositionX(),
                    newest->getNameLabel()->getContentSize().width);
    EXPECT_TRUE(newest->getNameLabel()->isShadowEnabled());

    // The first at 3.9 s, then 4.5 s: fading, still there.
    seconds(3.15f);
    auto* oldest = dynamic_cast<GuildMessageSlot*>(stack->getChildren().at(0));
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->getNameLabel()->getOpacity(), 255);
    seconds(0.6f);
    EXPECT_LT(oldest->getNameLabel()->getOpacity(), 200);
    EXPECT_GT(oldest->getNameLabel()->getOpacity(), 0);
    // 5.05 s after the first: it is gone, the other two stay.
    seconds(0.55f);
    EXPECT_EQ(stack->getChildrenCount(), 2u);
    seconds(0.75f);
    EXPECT_EQ(stack->getChildrenCount(), 0u);
    EXPECT_EQ(runningScene()->getChildByName(GuildMessagePopup::kNodeName), stack);
}

class HelpPopupTest : public GuildChatTest {
protected:
    void TearDown() override {
        if (eng::Node* shown = popup()) shown->removeFromParentAndCleanup(true);
        GuildChatTest::TearDown();
    }
    static MainUIHelpPopup* popup() {
        return runningScene()->getChildByName<MainUIHelpPopup*>(MainUIHelpPopup::kClassName);
    }
    // What the broker manager does every interval: offers the first open
    // request of another member.
    void offerNext() {
        broker->updateMainUIHelpPopup(10.0f);
        frames(1);
    }
};

// The offer rises from below into its place and names the requester and
// the building; its button helps once, the popup slides down and hides,
// and the next interval offers the next open request.
TEST_F(HelpPopupTest, TheOfferRisesHelpsOnceAndTheNextFollows) {
    bufferRequest("H0", "U1");
    bufferRequest("H1", "U2");
    bufferRequest("H2", "U2", 0, "productionbuilding-01");
    broker->addUnReadHelpCount(2);
    offerNext();
    MainUIHelpPopup* offer = popup();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getHelpRequestId(), "H1");
    EXPECT_EQ(offer->getFarmNameText()->getString(), "Birch Farm");
    EXPECT_EQ(offer->getTargetNameText()->getString(), "Feed Mill");
    EXPECT_EQ(offer->getLevelText()->getString(), "9");
    const eng::Vec2 home = offer->getPanelHomePosition();
    EXPECT_LT(offer->getPanel()->getPositionY(), home.y);
    seconds(MainUIHelpPopup::kSlideSeconds + 0.05f);
    EXPECT_FLOAT_EQ(offer->getPanel()->getPositionY(), home.y);
    // A shown offer stays as it is.
    offerNext();
    EXPECT_EQ(offer->getHelpRequestId(), "H1");

    const int scoreBefore = broker->getGuildData()->getMember("U1")->score;
    const int expBefore = broker->getGuildData()->exp;
    eng::Vec2 at;
    ASSERT_TRUE(pressMenuChild("MainUIHelpPopup/help_button", &at));
    release(at);
    ASSERT_TRUE(pressMenuChild("MainUIHelpPopup/help_button", &at));
    release(at);
    ASSERT_EQ(publishedOf("help").size(), 1u);
    EXPECT_NE(publishedOf("help")[0].find("\"help_request_id\":\"H1\""), std::string::npos);
    EXPECT_EQ(broker->getMarkHelpCommand("H1"), nullptr);
    EXPECT_EQ(broker->getGuildData()->getMember("U1")->score, scoreBefore + 1);
    EXPECT_EQ(broker->getGuildData()->exp, expBefore + 1);
    EXPECT_EQ(broker->getUnReadHelpCount(), 1);
    seconds(MainUIHelpPopup::kSlideSeconds + 0.05f);
    EXPECT_FALSE(offer->isVisible());

    offerNext();
    EXPECT_EQ(popup(), offer);
    EXPECT_TRUE(offer->isVisible());
    EXPECT_EQ(offer->getHelpRequestId(), "H2");
    EXPECT_EQ(offer->getTargetNameText()->getString(), "Bakery");
}

// Helping from the chat's help tab takes the offer away too, and helping
// from the offer takes the row from the chat's help tab.
TEST_F(HelpPopupTest, TheChatAndTheOfferTakeEachOthersHelpedRequest) {
    bufferRequest("H1", "U2");
    bufferRequest("H2", "U2");
    offerNext();
    ASSERT_NE(popup(), nullptr);
    GuildChatMenu* chat = open();
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->getHelpList()->findHelpSlot("H1"), nullptr);
    MainUIHelpPopup* offer = popup();
    ASSERT_TRUE(tapMenuChild("MainUIHelpPopup/help_button"));
    EXPECT_EQ(chat->getHelpList()->findHelpSlot("H1"), nullptr);
    seconds(MainUIHelpPopup::kSlideSeconds + 0.05f);
    offerNext();
    ASSERT_TRUE(offer->isVisible());
    ASSERT_EQ(offer->getHelpRequestId(), "H2");

    ASSERT_TRUE(tapMenuChild("GuildChatMenu/help_tap"));
    GeneralHelpSlot* row = chat->getHelpList()->findHelpSlot("H2");
    ASSERT_NE(row, nullptr);
    eng::ui::Button* button = row->getHelpButton();
    const eng::Size size = button->getContentSize();
    tap(button->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    seconds(MainUIHelpPopup::kSlideSeconds + 0.05f);
    EXPECT_FALSE(offer->isVisible());
    EXPECT_EQ(publishedOf("help").size(), 2u);
}

}  // namespace
}  // namespace farmtest
