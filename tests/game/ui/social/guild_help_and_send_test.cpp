/*
 * Checks the help side of the guild menu and the sending of chat messages, and that the layouts
 * hold the children the menu and its rows look up. Requests are buffered before the menu opens, so
 * the help list is built from them; later changes go through the broker or the menu and must show
 * in the rows. What the player sends is read back from the recording broker as JSON text. No
 * server answers here, so whatever changes after a tap was changed by the game itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/ui/social/chat_list_wrapper.h"
#include "game/ui/social/general_help_slot.h"
#include "game/ui/social/help_list_wrapper.h"
#include "tests/game/ui/social/guild_chat_fixture.h"
#include "tests/support/layout_children.h"

namespace farmtest {
namespace {

// Gives null past the end of the list or for an item that is not a help row.
GeneralHelpSlot* helpRow(GuildChatMenu* menu, size_t index) {
    const auto& items = menu->getHelpList()->getListView()->getItems();
    return index < items.size() ? dynamic_cast<GeneralHelpSlot*>(items.at(index)) : nullptr;
}

// The size is in the node's own space, so half of it is the local centre; converting that to world
// space gives the point to tap.
eng::Vec2 centreOf(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// Over the packaged resources, as the game loads them.
using GuildChatLayouts = UiSceneTest;

TEST_F(GuildChatLayouts, EveryChildTheMenuLooksUpIsInBothSets) {
    // These paths are kept by hand. A child that the menu newly looks up is not covered until its
    // path is added here.
    expectLayoutChildren(
        "chat_main.csb",
        {"screen_size/chat_control/guild_name",
         "screen_size/chat_control/panel_group_chat/chat_listview",
         "screen_size/chat_control/panel_group_chat/text_input",
         "screen_size/chat_control/panel_group_chat/chat_bt",
         "screen_size/chat_control/panel_group_help/help_listview",
         "screen_size/chat_control/hide_bt", "screen_size/chat_control/guild_main_bt",
         "screen_size/chat_control/bg_holder/chat_base",
         "screen_size/chat_control/bg_holder/chat_tap/notification/count_text",
         "screen_size/chat_control/bg_holder/help_tap/notification/count_text"});
    expectLayoutChildren(
        "chat_section_user.csb",
        {"super_bg/panel/chat_text", "super_bg/panel/bg", "super_bg/panel/upper/name_text",
         "super_bg/panel/upper/level_text", "super_bg/panel/upper/member_rank_text",
         "super_bg/panel/lower/time_text"});
    expectLayoutChildren(
        "chat_section_help.csb",
        {"super_bg/panel/name_text", "super_bg/panel/target_text", "super_bg/panel/time_text",
         "super_bg/panel/member_rank_text", "super_bg/panel/score_star/level_text",
         "super_bg/panel/score_bar", "super_bg/panel/count_text", "super_bg/panel/icon",
         "super_bg/panel/help_button/help_button_text"});
}

TEST_F(GuildChatTest, TheOwnRequestLeadsTheHelpListWithoutAButton) {
    // Buffered ahead of the player's own request, so the order of the rows below comes from whose
    // request it is and not from arrival.
    bufferRequest("H1", "U2", 1);
    bufferRequest("H2", "U1");
    GuildChatMenu* chat = open();
    ASSERT_NE(helpRow(chat, 1), nullptr);
    EXPECT_EQ(helpRow(chat, 0)->getRequestId(), "H2");
    EXPECT_TRUE(helpRow(chat, 0)->isOwnHelp());
    GeneralHelpSlot* other = helpRow(chat, 1);
    EXPECT_FALSE(other->isOwnHelp());
    EXPECT_EQ(other->getNameText()->getString(), "Birch Farm");
    // One help of the guild's limit of 4, so the bar is a quarter of its full width.
    EXPECT_EQ(other->getCountText()->getString(), "1/4");
    EXPECT_FLOAT_EQ(other->getProgressBar()->getContentSize().width,
                    other->getProgressBarFullWidth() / 4);

    // A count update refreshes the row; an unknown request changes nothing.
    broker->addMarkHelpCommandHelpCount("H1", "U3");
    EXPECT_EQ(other->getCountText()->getString(), "2/4");
    chat->removeHelpSlotById("H9");
    EXPECT_EQ(chat->getHelpList()->getListView()->getItems().size(), 2u);
    chat->removeHelpSlotById("H2");
    EXPECT_EQ(chat->getHelpList()->getListView()->getItems().size(), 1u);
    EXPECT_EQ(chat->getHelpList()->findHelpSlot("H2"), nullptr);
}

TEST_F(GuildChatTest, AGuildWithoutHelpersAndAPeersOddModelShowSafely) {
    MQTTCommand* request = bufferRequest("H1", "U2", 0, "../../secret");
    // Changed through the pointer into the broker's buffer, before the menu opens and builds the
    // row from it. With a limit of 0 the share of helps given has no defined value, and the bar
    // must come out empty.
    request->getPayloadAs<MHCommandPayload>()->help_limit = 0;
    GuildChatMenu* chat = open();
    GeneralHelpSlot* row = helpRow(chat, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getCountText()->getString(), "0/0");
    EXPECT_FLOAT_EQ(row->getProgressBar()->getContentSize().width, 0.0f);
    EXPECT_TRUE(log.contains("secret"));  // refused as a picture path, and said so
}

TEST_F(GuildChatTest, HelpingFromARowPublishesOneHelpCountsOnceAndRemovesTheRow) {
    bufferRequest("H1", "U2");
    bufferRequest("H2", "U2");
    GuildChatMenu* chat = open();
    ASSERT_TRUE(tapMenuChild("GuildChatMenu/help_tap"));
    GeneralHelpSlot* row = helpRow(chat, 0);
    ASSERT_NE(row, nullptr);
    // Copied as numbers before the tap, because the tap changes the guild data they are read from.
    const int guildExp = broker->getGuildData()->exp;
    const int score = broker->getGuildData()->getMember("U1")->score;

    // Both rows have a help button, so the tap goes to the position of this row's own button.
    tap(centreOf(row->getHelpButton()));
    frame();

    const std::vector<std::string> helps = publishedOf("help");
    ASSERT_EQ(helps.size(), 1u);
    // The command names the requester U2 as author_user_id, while the author fields hold fixed
    // values: an empty name and level 1, not the player's "Sunny" and 8.
    for (const char* field :
         {"\"author_name\":\"\"", "\"author_role\":1", "\"author_level\":1", "\"created\":0",
          "\"help_request_id\":\"H1\"", "\"author_user_id\":\"U2\"", "\"guild_id\":\"G1\"",
          "\"world_object_id\":\"productionbuilding-02.1\""}) {
        EXPECT_NE(helps[0].find(field), std::string::npos) << field << " in " << helps[0];
    }
    // Nothing has come back from a server, so the game itself drops the request and adds the point
    // to the guild, from 10 to 11, and to the player, from 0 to 1.
    EXPECT_EQ(broker->getMarkHelpCommand("H1"), nullptr);
    EXPECT_EQ(broker->getGuildData()->exp, guildExp + 1);
    EXPECT_EQ(broker->getGuildData()->getMember("U1")->score, score + 1);
    ASSERT_EQ(chat->getHelpList()->getListView()->getItems().size(), 1u);
    // The second request moves up to index 0, which shows that only the helped row was removed.
    EXPECT_EQ(helpRow(chat, 0)->getRequestId(), "H2");
}

TEST_F(GuildChatTest, TheBoxSendsWhatTheGuildTakesAndTheEchoAddsTheRow) {
    GuildChatMenu* chat = open();
    ASSERT_NE(chat, nullptr);
    ChatListWrapper* list = chat->getChatList();
    eng::ui::EditBox* box = list->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMaxLength(), 100);
    const struct {
        const char* what;
        std::string text;
        bool sent;
    } cases[] = {{"empty", "", false},
                 {"an escape sequence", "red \x1b[31m", false},
                 {"a message", "Hello guild", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so one case's message is not counted in the next. After the loop
        // only the message of the last case is left, which the checks below rely on.
        broker->published.clear();
        ASSERT_TRUE(tapMenuChild("GuildChatMenu/chat_bt"));
        // The text is set directly and the return key's callback called by hand, so no keyboard is
        // needed.
        box->setText(c.text);
        list->editBoxReturn(box);
        EXPECT_EQ(publishedOf("guild-message").size(), c.sent ? 1u : 0u);
        // The box is emptied whether the text was sent or refused.
        EXPECT_EQ(box->getText(), "");
        // Ends the editing that the tap on the chat button began, so the next case starts from a
        // closed box.
        list->editBoxEditingDidEnd(box);
    }
    ASSERT_EQ(broker->published.size(), 1u);
    const std::string& sent = broker->published[0];
    // Name, level and id are those that SetUp gave the player, so the message is filled from the
    // player's data and not from the box.
    for (const char* field : {"\"content\":\"Hello guild\"", "\"author_name\":\"Sunny\"",
                              "\"author_level\":8", "\"author_role\":1", "\"user_id\":\"U1\""}) {
        EXPECT_NE(sent.find(field), std::string::npos) << field << " in " << sent;
    }
    // Not listed until the guild's echo arrives.
    EXPECT_TRUE(list->getListView()->getItems().empty());
}

}  // namespace
}  // namespace farmtest
