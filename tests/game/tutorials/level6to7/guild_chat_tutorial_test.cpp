/*
 * Leads the guild chat tutorial through its three steps, 0 to 2, with "opened", "changedtap" and
 * "closed", and checks that a message out of turn changes nothing. The second test begins from a
 * written save.
 */
#include <gtest/gtest.h>

#include "tests/game/tutorials/level6to7/level6to7_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;

TEST_F(Level6to7TutorialTest, GuildChatGoesOpenHelpTabCloseAndIgnoresTheOthersOnTheWay) {
    Tutorial* chat = start(keys::kGuildChat);
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(called("highlight 1 on"));
    // Each step takes its own message only.
    const std::vector<std::pair<const char*, int>> route = {
        {"changedtap", 0}, {"closed", 0},     {"opened", 1}, {"opened", 1},
        {"closed", 1},     {"changedtap", 2}, {"opened", 2}, {"changedtap", 2},
    };
    // The number is the step expected after the message: "closed" leaves step 1 at 1, then
    // "changedtap" makes it 2.
    for (const auto& [message, step] : route) {
        SCOPED_TRACE(message);
        send(keys::kGuildChat, message);
        EXPECT_EQ(chat->getStep(), step);
    }
    EXPECT_TRUE(called("highlight 1 off"));
    send(keys::kGuildChat, "closed");
    EXPECT_FALSE(manager().isTutorialExist(keys::kGuildChat));
    EXPECT_TRUE(services.isDone(keys::kGuildChat));
    EXPECT_EQ(savedStep(keys::kGuildChat), "3");
}

TEST_F(Level6to7TutorialTest, GuildChatResumesItsSavedStep) {
    Tutorial* chat = start(keys::kGuildChat, "{\"guild_chat_tutorial\":{\"step\":2}}");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getStep(), 2);
    // The button is highlighted for step 0, which a resume at 2 passes over.
    EXPECT_FALSE(called("highlight 1 on"));
    // A step past the last ends it.
    services.done.clear();
    EXPECT_EQ(start(keys::kGuildChat, "{\"guild_chat_tutorial\":{\"step\":7}}"), nullptr);
    EXPECT_TRUE(services.isDone(keys::kGuildChat));
}

}  // namespace
}  // namespace farmtest
