/*
 * Covers the guild join tutorial, which opens the join popup after a delay and waits for "joined",
 * and what happens when the player joins early or is in a guild from the start. Time moves only
 * through services.advance, so the delay is tested without waiting.
 */
#include <gtest/gtest.h>

#include "tests/game/tutorials/level6to7/level6to7_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;

TEST_F(Level6to7TutorialTest, GuildJoinOpensTheJoinPopupAfterItsDelayAndEndsOnJoined) {
    Tutorial* join = start(keys::kGuildJoin);
    ASSERT_NE(join, nullptr);
    EXPECT_TRUE(called("menus "));
    services.advance(1.4f);
    EXPECT_FALSE(called("guild join popup"));
    // 1.4 s and 0.1 s make up the 1.5 s delay.
    services.advance(0.1f);
    EXPECT_TRUE(called("guild join popup"));

    // Only the join answer ends it.
    for (const char* other : {"opened", "taught", "closed", "watched"})
        send(keys::kGuildJoin, other);
    EXPECT_EQ(join->getStep(), 0);
    send(keys::kGuildJoin, "joined");
    EXPECT_FALSE(manager().isTutorialExist(keys::kGuildJoin));
    EXPECT_TRUE(services.isDone(keys::kGuildJoin));
    EXPECT_EQ(savedStep(keys::kGuildJoin), "1");
    // The guide stays for the next guild tutorial.
    EXPECT_FALSE(called("remove guide"));
}

TEST_F(Level6to7TutorialTest, AJoinBeforeThePopupsDelayOpensNoPopup) {
    start(keys::kGuildJoin);
    send(keys::kGuildJoin, "joined");
    // 2 s is well past the delay, so a popup still pending would have shown by now.
    services.advance(2.0f);
    EXPECT_FALSE(called("guild join popup"));
}

TEST_F(Level6to7TutorialTest, APlayerAlreadyInAGuildSkipsTheJoinAndTheConstructionHelpFollows) {
    services.joinedGuild = true;
    services.machines = {machine(TutorialMachine::Kind::DAIRY, dairy)};
    // A finish time 60,000 ms after the server's start means the Dairy is still being built.
    services.machines[0].finishTimeMs = services.serverStartMs + 60'000;
    EXPECT_EQ(start(keys::kGuildJoin), nullptr);
    EXPECT_TRUE(services.isDone(keys::kGuildJoin));
    services.advance(1.0f);
    EXPECT_FALSE(called("guild join popup"));
    ASSERT_TRUE(manager().isTutorialExist(keys::kMarkHelpConstruction));
    // Its Dairy is being built: it begins at the movie.
    EXPECT_EQ(manager().getTutorial(keys::kMarkHelpConstruction)->getStep(), 1);
}

}  // namespace
}  // namespace farmtest
