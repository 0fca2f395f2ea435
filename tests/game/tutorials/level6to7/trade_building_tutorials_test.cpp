/*
 * Checks the tutorials that point at the roadside shop and the newspaper stand, then the exits of
 * all the tutorials of these two levels. Both building tutorials open with a dialogue at step 0,
 * move to an arrow on the building at step 1 and end on a menu message, but the shop waits for its
 * menu to close and the newspaper for its menu to open. The clock must be advanced after an ending
 * before a following tutorial can appear.
 */
#include <gtest/gtest.h>

#include "tests/game/tutorials/level6to7/level6to7_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;

TEST_F(Level6to7TutorialTest, RoadsideShopEndsWhenItsMenuClosesAndTheNewspaperFollows) {
    Tutorial* shop = start(keys::kRoadsideShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(called("menus "));
    EXPECT_TRUE(called("dialogue 3 tutorial.roadsidestore.big.ben.continue 12"));
    // The shop menu that step 0 cleared reports its closing: too early.
    send(keys::kRoadsideShop, "closemenu");
    EXPECT_EQ(shop->getStep(), 0);

    services.calls.clear();
    send(keys::kRoadsideShop, "taught");
    EXPECT_EQ(shop->getStep(), 1);
    EXPECT_TRUE(called("menus NPCMessageMenu"));
    EXPECT_TRUE(called("arrow"));
    // Opening the menu is not enough, and a repeated "taught" belongs to step 0; step 1 leaves
    // only on "closemenu".
    send(keys::kRoadsideShop, "openmenu");
    send(keys::kRoadsideShop, "taught");
    EXPECT_EQ(shop->getStep(), 1);

    send(keys::kRoadsideShop, "closemenu");
    EXPECT_TRUE(called("remove arrow"));
    EXPECT_TRUE(services.isDone(keys::kRoadsideShop));
    EXPECT_EQ(savedStep(keys::kRoadsideShop), "2");
    // Cleared so that the dialogue found below can only come from the newspaper tutorial.
    services.calls.clear();
    services.advance(1.0f);
    EXPECT_TRUE(manager().isTutorialExist(keys::kNewspaper));
    EXPECT_TRUE(called("dialogue 3 tutorial.newspaper.big.ben.start 13"));
}

TEST_F(Level6to7TutorialTest, NewspaperEndsWhenTheNewspaperOpensFromTheStand) {
    Tutorial* paper = start(keys::kNewspaper);
    ASSERT_NE(paper, nullptr);
    send(keys::kNewspaper, "openmenu");
    EXPECT_EQ(paper->getStep(), 0);
    send(keys::kNewspaper, "taught");
    // The message that ends the shop tutorial must do nothing here.
    send(keys::kNewspaper, "closemenu");
    EXPECT_EQ(paper->getStep(), 1);
    send(keys::kNewspaper, "openmenu");
    EXPECT_TRUE(services.isDone(keys::kNewspaper));
    // The last tutorial schedules no restart.
    services.calls.clear();
    services.advance(5.0f);
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(Level6to7TutorialTest, TradeBuildingTutorialsResumeAtTheBuildingWithoutTheDialogue) {
    for (const char* key : {keys::kRoadsideShop, keys::kNewspaper}) {
        SCOPED_TRACE(key);
        services.calls.clear();
        Tutorial* resumed = start(key, std::string("{\"") + key + "\":{\"step\":1}}");
        ASSERT_NE(resumed, nullptr);
        EXPECT_EQ(resumed->getStep(), 1);
        EXPECT_TRUE(called("arrow"));
        EXPECT_TRUE(called("menus NPCMessageMenu"));
        // rfind from position 0 returns 0 only for a line that begins with "dialogue", so this
        // rejects each dialogue whatever its text.
        for (const std::string& line : services.calls) EXPECT_NE(line.rfind("dialogue", 0), 0u);
    }
}

// Every way out of the tutorials of levels 6 and 7 on a farm where none of
// their buildings stands, so no guide was ever placed: each ends, sets its
// flag and leaves the guide alone.
TEST_F(Level6to7TutorialTest, EveryExitWorksWithoutAGuide) {
    services.mapChildren.clear();
    struct Exit {
        const char* key;
        bool joined;
        std::vector<const char*> messages;
    };
    // An empty message list means the start itself must end the tutorial: the guild is already
    // joined, or a help tutorial finds no guild.
    const std::vector<Exit> exits = {
        {keys::kGuildJoin, false, {"joined"}},
        {keys::kGuildJoin, true, {}},
        {keys::kMarkHelpConstruction, false, {}},
        {keys::kMarkHelpConstruction, true, {"bought", "watched", "markedhelp", "taught"}},
        {keys::kMarkHelpProduction, false, {}},
        {keys::kMarkHelpProduction, true, {"added", "watched", "markedhelp", "taught"}},
        {keys::kGuildChat, true, {"opened", "changedtap", "closed"}},
        {keys::kRoadsideShop, true, {"taught", "closemenu"}},
        {keys::kNewspaper, true, {"taught", "openmenu"}},
    };
    for (const Exit& exit : exits) {
        SCOPED_TRACE(std::string(exit.key) + (exit.joined ? " in a guild" : " without one"));
        services.done.clear();
        services.calls.clear();
        services.joinedGuild = exit.joined;
        // The production help needs its Feedmill to have anything to teach.
        services.machines = {machine(TutorialMachine::Kind::FEEDMILL, nullptr)};
        // The result is not kept, since it is null for the rows that end during the start.
        start(exit.key);
        for (const char* message : exit.messages) send(exit.key, message);
        // The messages came without waits, so delayed calls may still be pending; they run now and
        // must not remove a guide either.
        services.advance(1.0f);
        EXPECT_TRUE(services.isDone(exit.key));
        EXPECT_FALSE(called("remove guide"));
    }
}

}  // namespace
}  // namespace farmtest
