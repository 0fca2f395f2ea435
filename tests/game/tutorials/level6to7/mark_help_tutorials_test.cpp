/*
 * Plays the construction-help and production-help tutorials against recorded services, a list of
 * machines and a clock moved by hand. For each, a table test starts the key from a saved step and
 * checks which step the farm gives it, or that it ended at once, and a run test sends the messages
 * of a full play, mixed with ones the current step must ignore. The recorded calls are cleared
 * between stages because called() searches the entire list, so an earlier match would satisfy a
 * later check.
 */
#include <gtest/gtest.h>

#include "tests/game/tutorials/level6to7/level6to7_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;
using Kind = TutorialMachine::Kind;

// For key k and step 2 this gives {"k":{"step":2}}. The key goes in unescaped, so it must hold no
// quote or backslash.
std::string progressFile(const std::string& key, int step) {
    return "{\"" + key + "\":{\"step\":" + std::to_string(step) + "}}";
}

// Where a replay of the construction help resumes, by the farm: "exit"
// when it ends at once (its final step then reaches the file).
TEST_F(Level6to7TutorialTest, ConstructionHelpDerivesItsStepFromTheDairyAndTheServerClock) {
    struct Case {
        const char* name;
        int saved;
        // Seconds from the clock's start to the Dairy's end; 0 for no Dairy.
        int dairyEndsIn;
        bool otherAsksConstructionHelp;
        bool joined;
        // Either a bare step, such as "1" for a tutorial left running, or "exit " and the step
        // saved when it ended, such as "exit 4".
        std::string expected;
    };
    // A saved step 2 falls back to 1 while the Dairy is being built and to 0 when it is gone. Help
    // already asked outranks both: with no Dairy the step would be 0, yet that row ends with 4.
    const std::vector<Case> cases = {
        {"no Dairy yet", 0, 0, false, true, "0"},
        {"the Dairy is gone", 2, 0, false, true, "0"},
        {"Dairy being built", 0, 60, false, true, "1"},
        {"movie watched, help not asked", 2, 60, false, true, "1"},
        {"Dairy built while closed", 2, -1, false, true, "exit 4"},
        {"help already asked", 0, 60, true, true, "exit 4"},
        {"help asked, no Dairy", 0, 0, true, true, "exit 4"},
        {"left the guild", 1, 60, false, false, "exit 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so flags and machines from the row before must go: a done
        // flag left over would satisfy the isDone check below without this start having set it.
        services.done.clear();
        services.machines.clear();
        services.joinedGuild = c.joined;
        // The request sits on a machine other than the Dairy, so these rows show that it counts
        // wherever it was made.
        if (c.otherAsksConstructionHelp) {
            services.machines.push_back(machine(Kind::OTHER, feedmill));
            services.machines.back().asksConstructionHelp = true;
        }
        if (c.dairyEndsIn != 0) {
            services.machines.push_back(machine(Kind::DAIRY, dairy));
            // An end of 60 lies 60000 ms after the clock's start, so the Dairy is still being
            // built; -1 lies 1000 ms before it, so the Dairy is already finished.
            services.machines.back().finishTimeMs = services.serverStartMs + c.dairyEndsIn * 1000;
        }
        Tutorial* help =
            start(keys::kMarkHelpConstruction, progressFile(keys::kMarkHelpConstruction, c.saved));
        if (c.expected.rfind("exit ", 0) == 0) {
            // A null alone could also mean that the key never started, so the flag and the saved
            // step must confirm that it ran and ended.
            EXPECT_EQ(help, nullptr);
            EXPECT_TRUE(services.isDone(keys::kMarkHelpConstruction));
            EXPECT_EQ(savedStep(keys::kMarkHelpConstruction), c.expected.substr(5));
        } else {
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(std::to_string(help->getStep()), c.expected);
        }
    }
}

TEST_F(Level6to7TutorialTest, AConstructionHelpReplayEndsOnceTheServerClockPassesTheDairy) {
    services.joinedGuild = true;
    services.machines = {machine(Kind::DAIRY, dairy)};
    services.machines[0].finishTimeMs = services.serverStartMs + 5'000;
    Tutorial* help = start(keys::kMarkHelpConstruction);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(called("movie markhelp_construction_tutorial 9"));
    services.advance(4.0f);
    // The clock stands at 4 s, one short of the Dairy's end, and a new offer keeps the tutorial.
    // One more second reaches the end exactly, which already counts as finished.
    manager().init();
    EXPECT_TRUE(manager().isTutorialExist(keys::kMarkHelpConstruction));
    services.advance(1.0f);
    manager().init();
    EXPECT_FALSE(manager().isTutorialExist(keys::kMarkHelpConstruction));
    EXPECT_TRUE(services.isDone(keys::kMarkHelpConstruction));
}

TEST_F(Level6to7TutorialTest, ConstructionHelpRunsFromTheShopToTheClosingDialogue) {
    services.joinedGuild = true;
    Tutorial* help = start(keys::kMarkHelpConstruction);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(called("menus "));
    EXPECT_TRUE(called("highlight 0 on"));
    // Nothing to show again before the movie, and "watched" is step 1's.
    send(keys::kMarkHelpConstruction, "instructed");
    send(keys::kMarkHelpConstruction, "watched");
    EXPECT_FALSE(called("movie markhelp_construction_tutorial 9"));
    EXPECT_EQ(help->getStep(), 0);

    services.calls.clear();
    // Sending a message adds no machine, so the Dairy is put on the farm first, as a purchase
    // would have done.
    services.machines = {machine(Kind::DAIRY, dairy)};
    send(keys::kMarkHelpConstruction, "bought");
    EXPECT_EQ(help->getStep(), 1);
    EXPECT_TRUE(called("close shop"));
    EXPECT_TRUE(called("highlight 0 off"));
    EXPECT_TRUE(called("movie markhelp_construction_tutorial 9"));
    send(keys::kMarkHelpConstruction, "markedhelp");
    EXPECT_EQ(help->getStep(), 1);

    send(keys::kMarkHelpConstruction, "watched");
    EXPECT_EQ(help->getStep(), 2);
    EXPECT_TRUE(called("arrow"));
    send(keys::kMarkHelpConstruction, "taught");
    EXPECT_EQ(help->getStep(), 2);

    services.calls.clear();
    send(keys::kMarkHelpConstruction, "markedhelp");
    EXPECT_EQ(help->getStep(), 3);
    EXPECT_TRUE(called("menus "));
    // The closing dialogue is due half a second after the step: nothing at 0.4 s, shown at 0.5 s.
    services.advance(0.4f);
    EXPECT_FALSE(called("dialogue 3 tutorial.guildmarkconsthelp.big.ben.end 15"));
    services.advance(0.1f);
    EXPECT_TRUE(called("dialogue 3 tutorial.guildmarkconsthelp.big.ben.end 15"));
    // A tap on the guide shows the movie again without changing the step.
    services.calls.clear();
    send(keys::kMarkHelpConstruction, "instructed");
    EXPECT_TRUE(called("movie markhelp_construction_tutorial 9"));
    EXPECT_EQ(help->getStep(), 3);

    send(keys::kMarkHelpConstruction, "taught");
    EXPECT_TRUE(called("remove arrow"));
    EXPECT_FALSE(called("remove guide"));
    EXPECT_TRUE(services.isDone(keys::kMarkHelpConstruction));
    EXPECT_EQ(savedStep(keys::kMarkHelpConstruction), "4");
}

// With a launched Feedmill the queue chooses between the first two steps: a job lifts a saved 0 to
// 1, and an empty queue drops a saved 1 to 0. A saved 2 stands whatever the queue holds. Without a
// mill the key ends with 4, and outside a guild with 10, even if a job is queued.
TEST_F(Level6to7TutorialTest, ProductionHelpDerivesItsStepFromTheFeedmillsQueue) {
    struct Case {
        const char* name;
        int saved;
        bool mill;
        bool launched;
        bool queued;
        bool joined;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"empty queue", 0, true, true, false, true, "0"},
        {"a job queued before the start", 0, true, true, true, true, "1"},
        {"the queued job is gone", 1, true, true, false, true, "0"},
        {"a mill not launched keeps the step", 1, true, false, false, true, "1"},
        {"past the movie the queue does not count", 2, true, true, false, true, "2"},
        {"no Feedmill", 0, false, false, false, true, "exit 4"},
        {"left the guild", 0, true, true, true, false, "exit 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.done.clear();
        services.machines.clear();
        services.joinedGuild = c.joined;
        if (c.mill) {
            services.machines.push_back(machine(Kind::FEEDMILL, feedmill));
            services.machines.back().launched = c.launched;
            services.machines.back().hasQueuedJob = c.queued;
        }
        Tutorial* help =
            start(keys::kMarkHelpProduction, progressFile(keys::kMarkHelpProduction, c.saved));
        if (c.expected.rfind("exit ", 0) == 0) {
            EXPECT_EQ(help, nullptr);
            EXPECT_TRUE(services.isDone(keys::kMarkHelpProduction));
            EXPECT_EQ(savedStep(keys::kMarkHelpProduction), c.expected.substr(5));
        } else {
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(std::to_string(help->getStep()), c.expected);
        }
    }
}

TEST_F(Level6to7TutorialTest, ProductionHelpRunsFromTheQueuedJobToTheClosingDialogue) {
    services.joinedGuild = true;
    services.machines = {machine(Kind::FEEDMILL, feedmill)};
    services.machines[0].launched = true;
    Tutorial* help = start(keys::kMarkHelpProduction);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(called("arrow"));
    send(keys::kMarkHelpProduction, "instructed");
    send(keys::kMarkHelpProduction, "bought");
    EXPECT_EQ(help->getStep(), 0);

    services.calls.clear();
    // The Feedmill's queue flag is not touched here, so the move to step 1 comes from the message
    // alone.
    send(keys::kMarkHelpProduction, "added");
    EXPECT_EQ(help->getStep(), 1);
    // The movie waits for the player to see the job.
    services.advance(0.4f);
    EXPECT_FALSE(called("movie markhelp_production_tutorial 10"));
    services.advance(0.1f);
    EXPECT_TRUE(called("menus "));
    EXPECT_TRUE(called("movie markhelp_production_tutorial 10"));
    send(keys::kMarkHelpProduction, "added");
    EXPECT_EQ(help->getStep(), 1);

    services.calls.clear();
    send(keys::kMarkHelpProduction, "watched");
    EXPECT_EQ(help->getStep(), 2);
    EXPECT_TRUE(called("arrow"));
    send(keys::kMarkHelpProduction, "markedhelp");
    services.advance(0.5f);
    EXPECT_TRUE(called("dialogue 3 tutorial.guildmarkprodhelp.big.ben.end 16"));
    send(keys::kMarkHelpProduction, "taught");
    EXPECT_TRUE(called("remove arrow"));
    EXPECT_TRUE(services.isDone(keys::kMarkHelpProduction));
    // The guild chat follows a second later.
    services.advance(1.0f);
    EXPECT_TRUE(manager().isTutorialExist(keys::kGuildChat));
}

}  // namespace
}  // namespace farmtest
