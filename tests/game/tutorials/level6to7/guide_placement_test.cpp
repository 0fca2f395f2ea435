/*
 * Checks where the level 6 and 7 tutorials put the guide, what he then has to say, and whether he
 * is still on the map when they end. Both tests go through a table: reset the services, start the
 * tutorial, send the messages that lead to the wanted step, then look at the guide or at the
 * recorded calls. One guide serves all the rows, so what a row leaves behind must be cleared
 * before the next.
 */
#include <gtest/gtest.h>

#include "game/objects/scarecrow.h"
#include "tests/game/tutorials/level6to7/level6to7_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;
using eng::Vec2;

// Where each tutorial stands the guide and what a tap on it shows, with the
// buildings at known places; the messages lead to the step that places it.
TEST_F(Level6to7TutorialTest, EachTutorialStandsTheGuideBesideItsBuilding) {
    guildHouse->setPosition(Vec2(1000, 500));
    guildHouse->setContentSize(eng::Size(200, 100));
    guildHouse->setAnchorPoint(Vec2(0.5f, 0.0f));
    home->setPosition(Vec2(2000, 800));
    dairy->setPosition(Vec2(3000, 600));
    feedmill->setPosition(Vec2(4000, 700));
    roadsideShop->setPosition(Vec2(500, 300));
    newspaperStand->setPosition(Vec2(700, 900));
    struct Case {
        const char* key;
        std::vector<const char*> messages;
        Vec2 at;
        int content;
    };
    // The expected places are offsets from the positions above: the construction help stands at
    // home (2000 - 300, 800 + 120) = (1700, 920), and after its two messages at the Dairy (3000 +
    // 120, 600 - 40) = (3120, 560). The guild house has two spots, 100 to the right of its
    // position for the join and 120 to the left for the chat, both 100 below it.
    const std::vector<Case> cases = {
        {keys::kGuildJoin, {}, Vec2(1100, 400), Scarecrow::GUILD_JOIN},
        {keys::kMarkHelpConstruction, {}, Vec2(1700, 920), Scarecrow::MARK_HELP_CONSTRUCTION},
        {keys::kMarkHelpConstruction,
         {"bought", "watched"},
         Vec2(3120, 560),
         Scarecrow::MARK_HELP_CONSTRUCTION},
        {keys::kMarkHelpProduction, {}, Vec2(4060, 1000), Scarecrow::MARK_HELP_PRODUCTION},
        {keys::kGuildChat, {"opened"}, Vec2(880, 400), Scarecrow::MARK_HELP_CONSTRUCTION},
        {keys::kRoadsideShop, {"taught"}, Vec2(850, 400), Scarecrow::ROADSIDE_SHOP},
        {keys::kNewspaper, {"taught"}, Vec2(880, 820), Scarecrow::NEWSPAPER},
    };
    Scarecrow* guide = standGuide();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " after " + std::to_string(c.messages.size()));
        services.done.clear();
        // A player already in a guild skips the join tutorial, so that row alone starts without
        // one. The std::string makes this a comparison of text, not of pointers.
        services.joinedGuild = c.key != std::string(keys::kGuildJoin);
        services.machines = {machine(TutorialMachine::Kind::FEEDMILL, feedmill)};
        services.machines[0].launched = true;
        // A place and a content that no row expects, so a guide left untouched cannot pass on the
        // previous row's values.
        guide->setPosition(Vec2::ZERO);
        guide->setCurTutorial(Scarecrow::FARMSLOT_HARVEST);
        ASSERT_NE(start(c.key), nullptr);
        // The Dairy comes after the start on purpose: with one under construction from the
        // beginning, the construction help would start at its movie and the row at the home could
        // not be checked. Its finish time, a minute past the server's start, keeps it unfinished.
        services.machines.push_back(machine(TutorialMachine::Kind::DAIRY, dairy));
        services.machines.back().finishTimeMs = services.serverStartMs + 60'000;
        for (const char* message : c.messages) send(c.key, message);
        EXPECT_EQ(guide->getPosition(), c.at);
        EXPECT_EQ(guide->getCurTutorial(), c.content);
    }
}

// The guild tutorials leave the guide at the guild house for the next one;
// the market tutorials take it off the map.
TEST_F(Level6to7TutorialTest, OnlyTheMarketTutorialsTakeTheGuideAway) {
    struct Exit {
        const char* key;
        std::vector<const char*> messages;
        bool removesGuide;
    };
    const std::vector<Exit> exits = {
        {keys::kGuildJoin, {"joined"}, false},
        {keys::kMarkHelpProduction, {"added", "watched", "markedhelp", "taught"}, false},
        {keys::kGuildChat, {"opened", "changedtap", "closed"}, false},
        {keys::kRoadsideShop, {"taught", "closemenu"}, true},
        {keys::kNewspaper, {"taught", "openmenu"}, true},
    };
    standGuide();
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.key);
        services.done.clear();
        // A "remove guide" recorded for an earlier row would otherwise count for this one.
        services.calls.clear();
        services.joinedGuild = exit.key != std::string(keys::kGuildJoin);
        services.machines = {machine(TutorialMachine::Kind::FEEDMILL, feedmill)};
        start(exit.key);
        for (const char* message : exit.messages) send(exit.key, message);
        EXPECT_TRUE(services.isDone(exit.key));
        EXPECT_EQ(called("remove guide"), exit.removesGuide);
    }
}

}  // namespace
}  // namespace farmtest
