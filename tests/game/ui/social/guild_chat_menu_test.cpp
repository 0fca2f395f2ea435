/*
 * Checks the chat side of the guild menu: its slide, its tabs and unread badges, and the rows of
 * the message list. Most tests buffer messages first and then open the menu, which builds its rows
 * from the buffer; others open it first and let the broker receive a message, which adds a row to
 * the live list. The unread counts live in the broker and the badges show them, so the tests
 * compare both. Sliding takes time, so a test lets seconds pass before it checks where the panel
 * ended up.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/static/server_time_manager.h"
#include "game/ui/social/chat_list_wrapper.h"
#include "game/ui/social/general_help_slot.h"
#include "game/ui/social/guild_row_texts.h"
#include "game/ui/social/help_list_wrapper.h"
#include "game/ui/social/user_message_slot.h"
#include "tests/game/ui/social/guild_chat_fixture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

eng::ui::Text* badgeText(eng::Node* badge) {
    return badge ? badge->getChildByName<eng::ui::Text*>("count_text") : nullptr;
}

// Gives null past the end of the list or for an item that is not a message row, so a test can
// assert on the row before it reads from it.
UserMessageSlot* chatRow(GuildChatMenu* menu, size_t index) {
    const auto& items = menu->getChatList()->getListView()->getItems();
    return index < items.size() ? dynamic_cast<UserMessageSlot*>(items.at(index)) : nullptr;
}

TEST(GuildChatTimeText, CountsTheLargestWholeUnitAndNeverBelowZero) {
    // In milliseconds, and larger than the oldest case of 30 days, so each creation time stays
    // positive.
    const int64_t now = 10'000'000'000;
    const struct {
        int64_t agoMs;
        const char* text;
    } cases[] = {
        {59'999, "59s ago"},           {60'000, "1m ago"},       {3'599'999, "59m ago"},
        {3'600'000, "1h ago"},         {86'400'000, "1day ago"}, {2 * 86'400'000, "2day ago"},
        {2'592'000'000, "1month ago"}, {-5'000, "0s ago"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(elapsedTimeText(now - c.agoMs, now), c.text) << c.agoMs;
    }
}

TEST_F(GuildChatTest, SlidesInFromTheLeftEdgeAndOutAgainStayingInTheScene) {
    GuildChatMenu::tryOpen(false);
    frame();
    GuildChatMenu* chat = menu();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getSourceFileName(), "UI/phone/chat_main.csb");
    EXPECT_FALSE(chat->isReady());
    chat->close();  // not before the slide has ended
    seconds(0.6f);
    ASSERT_TRUE(chat->isReady());
    EXPECT_FLOAT_EQ(chat->getSlidePanel()->getPositionX(), chat->getOpenX());
    // The closed position lies exactly one panel width to the left of the open one, which takes
    // the whole panel past the edge.
    EXPECT_FLOAT_EQ(chat->getOpenX() - chat->getClosedX(),
                    chat->getSlidePanel()->getContentSize().width);
    // Shown against the screen's left edge.
    const eng::Vec2 left = chat->getSlidePanel()->convertToWorldSpace(eng::Vec2::ZERO);
    EXPECT_NEAR(left.x, 0.0f, 1.0f);

    // A second close in the same moment starts no second slide.
    log.clear();
    chat->close();
    chat->close();
    // The log line stands for a started close, so two calls must leave it there once.
    EXPECT_EQ(log.count("send guild_chat_tutorial closed"), 1u);
    seconds(0.6f);
    EXPECT_FALSE(chat->isVisible());
    // Closing hides the menu but keeps it in the scene, so the next open must return this same
    // object, not a new one.
    EXPECT_EQ(menu(), chat);
    EXPECT_FLOAT_EQ(chat->getSlidePanel()->getPositionX(), chat->getClosedX());

    EXPECT_EQ(open(), chat);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_FLOAT_EQ(chat->getSlidePanel()->getPositionX(), chat->getOpenX());
}

TEST_F(GuildChatTest, TheFirstOpenReadsTheChatTabAndBadgesTheUnreadHelp) {
    bufferMessage("U2", "Birch", "hello");
    bufferRequest("H1", "U2");
    broker->addUnReadMessageCount(3);
    broker->addUnReadHelpCount(12);
    GuildChatMenu* chat = open();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getCurrentOpenTap(), GuildChatMenu::kChatTab);
    EXPECT_EQ(broker->getUnReadMessageCount(), 0);
    EXPECT_GT(broker->getLastReadChatTime(), 0);
    // Opening shows the chat tab, so the 3 unread messages are cleared while the 12 help requests
    // stay unread.
    EXPECT_EQ(broker->getUnReadHelpCount(), 12);
    EXPECT_FALSE(chat->getChatBadge()->isVisible());
    ASSERT_TRUE(chat->getHelpBadge()->isVisible());
    EXPECT_EQ(badgeText(chat->getHelpBadge())->getString(), "12+");
    EXPECT_EQ(chat->getChatList()->getListView()->getItems().size(), 1u);
    EXPECT_EQ(chat->getHelpList()->getListView()->getItems().size(), 1u);
    auto* guildName = dynamic_cast<eng::ui::Text*>(findMenuChild("GuildChatMenu/guild_name"));
    ASSERT_NE(guildName, nullptr);
    EXPECT_EQ(guildName->getString(), "Green Acres");
}

TEST_F(GuildChatTest, BadgesShowTheCountAPlusPastNineAndNothingBelowOne) {
    GuildChatMenu* chat = open();
    ASSERT_NE(chat, nullptr);
    const struct {
        int count;
        const char* text;  // null: hidden
    } cases[] = {{0, nullptr}, {1, "1"}, {7, "7"}, {9, "9"}, {10, "10+"}, {12, "12+"}};
    for (const auto& c : cases) {
        // The broker only adds to the count, so the difference to the current value is added:
        // going from 7 to 9 adds 2.
        broker->addUnReadHelpCount(c.count - broker->getUnReadHelpCount());
        chat->updateTapNoti();
        EXPECT_EQ(chat->getHelpBadge()->isVisible(), c.text != nullptr) << c.count;
        if (c.text) {
            EXPECT_EQ(badgeText(chat->getHelpBadge())->getString(), c.text);
        }
    }
}

TEST_F(GuildChatTest, AMessageOnTheShownChatTabIsReadOnTheHelpTabItCountsUnread) {
    GuildChatMenu* chat = open();
    ASSERT_NE(chat, nullptr);
    receiveMessage("U2", "first");
    EXPECT_EQ(broker->getUnReadMessageCount(), 0);
    EXPECT_EQ(chat->getChatList()->getListView()->getItems().size(), 1u);

    ASSERT_TRUE(tapMenuChild("GuildChatMenu/help_tap"));
    EXPECT_EQ(chat->getCurrentOpenTap(), GuildChatMenu::kHelpTab);
    // With the help tab in front the message still gets its row, but it stays unread: two rows,
    // one unread.
    receiveMessage("U2", "second");
    EXPECT_EQ(broker->getUnReadMessageCount(), 1);
    EXPECT_EQ(broker->getUnReadTotalCount(), 1);
    ASSERT_TRUE(chat->getChatBadge()->isVisible());
    EXPECT_EQ(badgeText(chat->getChatBadge())->getString(), "1");
    EXPECT_EQ(chat->getChatList()->getListView()->getItems().size(), 2u);

    // Hidden, the menu still lists what arrives.
    chat->close();
    seconds(0.6f);
    // The menu was closed on the help tab, so this message counts as unread too and brings the
    // count to 2.
    receiveMessage("U2", "third");
    EXPECT_EQ(chat->getChatList()->getListView()->getItems().size(), 3u);
    EXPECT_EQ(broker->getUnReadMessageCount(), 2);
}

TEST_F(GuildChatTest, ReopeningOnTheHelpTabReadsTheHelpAndSetsItsTime) {
    GuildChatMenu* chat = open();
    ASSERT_TRUE(tapMenuChild("GuildChatMenu/help_tap"));
    chat->close();
    seconds(0.6f);
    // Added while the menu is hidden, so it is the reopening that has to clear the count.
    broker->addUnReadHelpCount(3);
    // The clock moves on by 500 seconds, which tells the time set by the reopening from the one of
    // the earlier visit to the help tab. The check allows 2 seconds either way.
    ServerTimeManager::getInstance()->setServerTime(1000000500000ULL);
    open();
    EXPECT_EQ(broker->getUnReadHelpCount(), 0);
    EXPECT_NEAR(static_cast<double>(broker->getLastReadHelpTime()), 1000000500000.0, 2000.0);
    EXPECT_FALSE(chat->getHelpBadge()->isVisible());
}

TEST_F(GuildChatTest, TheRowsShowTheGuildsNameForAMemberElseTheCarriedOne) {
    // Created 180,000 ms before the server time of SetUp, hence "3m ago" below. U2 is a guild
    // member and U9 is not, so only the first row takes its name from the guild.
    bufferMessage("U2", "Birch", "hi", 1000000000000 - 180000);
    bufferMessage("U9", "Newcomer", "hey");
    // A stored dialog names no author id: its stored name shows, not the
    // player's own.
    rapidjson::Document dialogs;
    dialogs.Parse(R"([{"type":"message","author_role":"1","created":"1","author_level":"9",)"
                  R"("content":"old news","author_name":"Birch of old"}])");
    broker->setGuildDialogData(dialogs);
    GuildChatMenu* chat = open();
    // The stored dialog comes after the two buffered messages, which puts it at index 2.
    ASSERT_NE(chatRow(chat, 2), nullptr);
    EXPECT_EQ(chatRow(chat, 2)->getNameText()->getString(), "Birch of old");
    EXPECT_EQ(chatRow(chat, 0)->getNameText()->getString(), "Birch Farm");
    EXPECT_EQ(chatRow(chat, 0)->getLevelText()->getString(), "9");
    EXPECT_EQ(chatRow(chat, 0)->getTimeText()->getString(), "3m ago");
    EXPECT_EQ(chatRow(chat, 1)->getNameText()->getString(), "Newcomer");
}

TEST_F(GuildChatTest, PastTheRowLimitTheOldestMessageGoes) {
    // Fills the list to one below the limit, 49 rows, which is the most it is expected to hold.
    for (int i = 0; i < ChatListWrapper::kRowLimit - 1; ++i) {
        bufferMessage("U2", "Birch", "message " + std::to_string(i));
    }
    GuildChatMenu* chat = open();
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(chat->getChatList()->getListView()->getItems().size(), 49u);
    receiveMessage("U2", "newest");
    ASSERT_EQ(chat->getChatList()->getListView()->getItems().size(), 49u);
    // "message 0" made way for the new row, so the count stays at 49 and the rest move up by one.
    EXPECT_EQ(chatRow(chat, 0)->getChatText()->getString(), "message 1");
    EXPECT_EQ(chatRow(chat, 48)->getChatText()->getString(), "newest");
}

TEST_F(GuildChatTest, WhileTypingTheSpacerEndsTheListAndNewMessagesGoAboveIt) {
    for (int i = 0; i < 8; ++i) bufferMessage("U2", "Birch", "message " + std::to_string(i));
    GuildChatMenu* chat = open();
    ASSERT_NE(chat, nullptr);
    ChatListWrapper* list = chat->getChatList();
    ASSERT_TRUE(tapMenuChild("GuildChatMenu/chat_bt"));
    ASSERT_TRUE(list->getEditBox()->isEditing());
    // A reference to the live list, so the later checks see rows come and go without fetching it
    // again.
    const auto& items = list->getListView()->getItems();
    ASSERT_EQ(items.back(), list->getKeyboardSpacer());
    receiveMessage("U2", "while typing");
    // Eight buffered messages, the new one and the spacer make 10 items; the message takes index 8
    // and the spacer moves to 9.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items.back(), list->getKeyboardSpacer());
    EXPECT_EQ(chatRow(chat, 8)->getChatText()->getString(), "while typing");

    // The end of editing takes the spacer out again, which leaves the nine messages.
    list->editBoxEditingDidEnd(list->getEditBox());
    EXPECT_EQ(list->getListView()->getIndex(list->getKeyboardSpacer()), -1);
    EXPECT_EQ(items.size(), 9u);
}

TEST_F(GuildChatTest, AWrappedMessageMakesItsRowALineTallerPerExtraLine) {
    GuildChatMenu* chat = open();
    ASSERT_NE(chat, nullptr);
    receiveMessage("U2", "short");
    UserMessageSlot* oneLine = chatRow(chat, 0);
    ASSERT_NE(oneLine, nullptr);
    const float rowHeight = chat->getChatList()->getSlotHeight();
    EXPECT_FLOAT_EQ(oneLine->getContentSize().height, rowHeight);
    // Copied now, because the loop below changes this row's text in order to measure it.
    const eng::Size line = oneLine->getChatText()->getContentSize();

    // Words until the text wraps to three lines of the row's width.
    std::string words;
    // The unwrapped width divided by the row's text width, rounded up, gives the number of lines.
    // A text 2.1 widths long needs three, and there the loop stops.
    while (std::ceil(oneLine->getChatText()->getAutoRenderSize().width / line.width) < 3) {
        words += "harvest ";
        oneLine->getChatText()->setString(words);
    }
    receiveMessage("U2", words);
    UserMessageSlot* threeLines = chatRow(chat, 1);
    ASSERT_NE(threeLines, nullptr);
    // The plain row height already holds one line, so three lines add two line heights.
    EXPECT_FLOAT_EQ(threeLines->getContentSize().height, rowHeight + 2 * line.height);
    // The name bar stays on top of the taller row.
    const eng::Node* upper = threeLines->getChildByName("panel")->getChildByName("upper");
    EXPECT_FLOAT_EQ(upper->getPositionY(), rowHeight + 2 * line.height);
}

}  // namespace
}  // namespace farmtest
