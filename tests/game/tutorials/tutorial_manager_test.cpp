/*
 * Runs the tutorial manager through starts, messages, completions and level-ups against the
 * recording services, and checks the running set, the done flags and the progress file after each.
 * A test sets services.level and the flags first; startGame() then reads or creates the file and
 * closes the levels below, and init() starts what the level and flags allow. Time moves only
 * through services.advance(), so restarts and delayed calls come exactly when a test asks for
 * them. The flags and the file outlive a manager, so a second startGame() in one test acts as a
 * restart of the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/tutorials/tutorial_factory.h"
#include "game/tutorials/tutorial_keys.h"
#include "tests/game/tutorials/tutorial_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;

// Matches whole log lines, not parts of them, so a line such as "play farmslot_seed_tutorial 0"
// must agree in its step number too.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Sorted because runningKeys() answers in key order; the two lists can then be compared directly,
// whatever order the key table has.
std::vector<std::string> levelKeys(int level) {
    std::vector<std::string> found;
    for (const TutorialKeyInfo* info : keys::ofLevel(level)) found.push_back(info->key);
    std::sort(found.begin(), found.end());
    return found;
}

TEST(TutorialKeysTest, TwentyNineKeysOfWhichTwentySevenRunATutorial) {
    ASSERT_EQ(keys::all().size(), 29u);
    int running = 0;
    for (const TutorialKeyInfo& info : keys::all()) {
        // Only whether the factory makes an object matters here; the tutorial itself is dropped at
        // once.
        if (createTutorialOfKey(info.key)) ++running;
        EXPECT_EQ(info.starts, info.key != keys::kMarkHelp && info.key != keys::kGuildUi)
            << info.key;
    }
    EXPECT_EQ(running, 27);
    EXPECT_EQ(createTutorialOfKey("tutorial"), nullptr);
}

TEST_F(TutorialTest, FirstStartWritesAnEmptyFileAndLevelOneOffersItsTen) {
    // The start alone creates the file, before init() has started anything.
    startGame();
    EXPECT_EQ(fileText(), "{}");
    manager().init();
    EXPECT_EQ(runningKeys(), levelKeys(1));
    EXPECT_EQ(runningKeys().size(), 10u);
    // The new members reach the file at the next write only.
    EXPECT_EQ(fileText(), "{}");
    ASSERT_TRUE(manager().writeTutorialProgressToFile());
    // A search and not a comparison, because the members of the other nine running tutorials are
    // in the same file.
    EXPECT_NE(fileText().find("\"farmslot_harvest_tutorial\":{\"step\":0,\"numOfHarvested\":0}"),
              std::string::npos);
}

// What init() starts at each level on a new start, after the clean-up of the
// levels below, and which flags that clean-up set.
TEST_F(TutorialTest, EachLevelStartsItsTutorialsAfterClosingTheLevelsBelow) {
    struct Case {
        int level;
        std::vector<std::string> started;
        // The count adds up over the levels below: level 1 has 10 keys and level 2 has 4, so a
        // start at level 3 sets 14 flags.
        size_t flagsSet;
    };
    // The rows at 0 and 100 are the ends of the range: below level 1 there is nothing to close,
    // and past the last level everything is closed and nothing starts.
    const std::vector<Case> cases = {
        {0, {}, 0},
        {2, levelKeys(2), 10},
        {3, levelKeys(3), 14},
        {4, {keys::kTruckOrder}, 18},
        {5, {keys::kVisitOtherWorld}, 19},
        // The clean-up set the visit's flag: the guild chain begins.
        {6, {keys::kGuildJoin}, 20},
        // ... and the level-6 group's: the roadside shop starts though the
        // cow ranch was never finished.
        {7, {keys::kRoadsideShop}, 25},
        {8, {}, 27},
        {100, {}, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The services outlive each manager, so without this the flags of the row before would be
        // counted again.
        services.done.clear();
        services.level = c.level;
        startGame();
        // Counted before init(), which shows that the clean-up belongs to the start of the manager
        // and not to the starting of tutorials.
        EXPECT_EQ(services.done.size(), c.flagsSet);
        // The two keys that start nothing are not flagged by the clean-up either, which is why the
        // count stops at 27 of 29 keys.
        EXPECT_EQ(services.done.count(keys::kMarkHelp) + services.done.count(keys::kGuildUi), 0u);
        manager().init();
        std::vector<std::string> expected = c.started;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(runningKeys(), expected);
    }
}

TEST_F(TutorialTest, TheLevelSixChainFollowsTheFlagsInOrder) {
    services.level = 6;
    startGame();
    // The flags are set after the start but before init(), so this works only because init() looks
    // at them when it is called.
    for (const char* key :
         {keys::kGuildJoin, keys::kMarkHelpConstruction, keys::kMarkHelpProduction}) {
        services.done.insert(key);
    }
    manager().init();
    EXPECT_EQ(runningKeys(), std::vector<std::string>{keys::kGuildChat});
    services.done.insert(keys::kGuildChat);
    // A second init() on the same manager picks up the newly set flag. The check asks only whether
    // the cow ranch runs, not whether the chat tutorial has left the set.
    manager().init();
    EXPECT_TRUE(manager().isTutorialExist(keys::kCowRanchBuy));
}

TEST_F(TutorialTest, StepsAdvanceOnlyOnTheMessagesTheyExpect) {
    startGame({keys::kFarmSlotHarvest});
    manager().init();
    ProbeTutorial* harvest = probe(keys::kFarmSlotHarvest);
    ASSERT_NE(harvest, nullptr);
    EXPECT_TRUE(contains(services.calls, "movie farmslot_harvest_tutorial 0"));
    // A message of the next step, one nobody knows, one to a key that does
    // not run and the manager's key with anything but "level_up": nothing.
    for (const auto& [key, message] : std::vector<std::pair<std::string, std::string>>{
             {keys::kFarmSlotHarvest, "harvested"},
             {keys::kFarmSlotHarvest, "no_such_message"},
             {keys::kTruckOrder, "watched"},
             {keys::kManagerKey, "opened"}}) {
        manager().sendMessageToListener(key, message);
    }
    EXPECT_EQ(harvest->getStep(), 0);
    EXPECT_EQ(harvest->harvested, 0);
    // Still the ten of level 1: none of the four messages started or ended a tutorial.
    EXPECT_EQ(runningKeys().size(), 10u);

    manager().sendMessageToListener(keys::kFarmSlotHarvest, "watched");
    EXPECT_EQ(harvest->getStep(), 1);
    // "watched" again belongs to step 0 only.
    manager().sendMessageToListener(keys::kFarmSlotHarvest, "watched");
    manager().sendMessageToListener(keys::kFarmSlotHarvest, "harvested");
    // One harvest of the three needed is counted, so the step stays at 1 until the limit is
    // reached.
    EXPECT_EQ(harvest->getStep(), 1);
    EXPECT_EQ(harvest->harvested, 1);
}

TEST_F(TutorialTest, AClosedGateShowsNothingButTakesMessages) {
    startGame({keys::kFarmSlotSeed});
    manager().init();
    ProbeTutorial* seed = probe(keys::kFarmSlotSeed);
    ASSERT_NE(seed, nullptr);
    // The tutorial is in the running set, since probe() found it, yet it was not played: a closed
    // gate holds back the showing and not the start.
    EXPECT_FALSE(contains(services.calls, "play farmslot_seed_tutorial 0"));
    manager().sendMessageToListener(keys::kFarmSlotSeed, "watched");
    EXPECT_EQ(seed->getStep(), 1);
}

TEST_F(TutorialTest, ACompletionWritesTheFileSetsTheFlagAndRestartsAfterItsDelay) {
    startGame({keys::kFarmSlotHarvest, keys::kFarmSlotSeed});
    manager().init();
    ProbeTutorial* harvest = probe(keys::kFarmSlotHarvest);
    manager().sendMessageToListener(keys::kFarmSlotHarvest, "watched");
    // With kLimit at 3, the third message takes the step from 1 to 2 and ends the tutorial. All
    // that is checked next has happened inside that call, before the clock moves.
    for (int i = 0; i < ProbeTutorial::kLimit; ++i)
        manager().sendMessageToListener(keys::kFarmSlotHarvest, "harvested");

    EXPECT_TRUE(contains(services.calls, "exit farmslot_harvest_tutorial"));
    EXPECT_FALSE(manager().isTutorialExist(keys::kFarmSlotHarvest));
    EXPECT_TRUE(services.isDone(keys::kFarmSlotHarvest));
    // The finished tutorial's last state stays in the file: the step past the end and the full
    // count.
    EXPECT_NE(fileText().find("\"farmslot_harvest_tutorial\":{\"step\":2,\"numOfHarvested\":3}"),
              std::string::npos)
        << fileText();
    // Later messages for the key are dropped; the object is still there.
    manager().sendMessageToListener(keys::kFarmSlotHarvest, "harvested");
    EXPECT_EQ(harvest->harvested, ProbeTutorial::kLimit);

    // The restart comes 2 s later: the seed tutorial, whose gate is now
    // open, replays in place of a new copy.
    services.calls.clear();
    services.advance(1.9f);
    EXPECT_FALSE(contains(services.calls, "play farmslot_seed_tutorial 0"));
    // Taken before the restart, so that the comparison of pointers below can tell a replay from a
    // newly made tutorial.
    ProbeTutorial* seed = probe(keys::kFarmSlotSeed);
    // 1.9 s and then 0.1 s put the two checks on either side of the 2 s delay.
    services.advance(0.1f);
    EXPECT_TRUE(contains(services.calls, "play farmslot_seed_tutorial 0"));
    EXPECT_EQ(probe(keys::kFarmSlotSeed), seed);
    EXPECT_FALSE(manager().isTutorialExist(keys::kFarmSlotHarvest));
}

TEST_F(TutorialTest, CompletionsWithoutARestartAndTheKeysThatRunNothing) {
    services.level = 4;
    startGame({keys::kTruckOrder});
    manager().init();
    // The log is emptied after the start, so the check below covers the completion itself as well
    // as the ten seconds after it, far longer than the 2 s restart delay of the harvest tutorial.
    services.calls.clear();
    manager().receivedTutCompletedMessage(keys::kTruckOrder);
    EXPECT_TRUE(services.isDone(keys::kTruckOrder));
    services.advance(10.0f);
    EXPECT_TRUE(services.calls.empty());

    // Neither a completion nor a message may set a flag for a key that has no tutorial behind it.
    manager().receivedTutCompletedMessage(keys::kMarkHelp);
    manager().sendMessageToListener(keys::kMarkHelp, "watched");
    EXPECT_FALSE(services.isDone(keys::kMarkHelp));
}

TEST_F(TutorialTest, ALevelUpMidTutorialClosesTheLevelAndStartsTheNext) {
    startGame({keys::kRanchFeed});
    manager().init();
    ProbeTutorial* feed = probe(keys::kRanchFeed);
    // Given straight to the tutorial: "watched" moves it to step 1, and "ping" queues a call one
    // second ahead, which is still waiting when the level-up comes.
    feed->messageHandler("watched");
    feed->messageHandler("ping");
    // The level has to be raised first, because the level-up message carries no number and the new
    // level is known only from the services.
    services.level = 2;
    services.calls.clear();
    manager().sendMessageToListener(keys::kManagerKey, keys::kLevelUpMessage);

    EXPECT_TRUE(contains(services.calls, "remove guide"));
    EXPECT_TRUE(contains(services.calls, "remove arrow"));
    for (int button = 0; button < 4; ++button)
        EXPECT_TRUE(contains(services.calls, "highlight " + std::to_string(button) + " off"));
    for (const std::string& key : levelKeys(1)) EXPECT_TRUE(services.isDone(key)) << key;
    // A tutorial closed by a level-up is dropped without its exit(), unlike one that reaches its
    // own end.
    EXPECT_FALSE(contains(services.calls, "exit ranch_feed_tutorial"));
    EXPECT_EQ(runningKeys(), levelKeys(2));
    // The file kept the closed tutorial's last state.
    EXPECT_NE(fileText().find("\"ranch_feed_tutorial\":{\"step\":1"), std::string::npos);
    // Its delayed call finds it no longer running.
    services.advance(2.0f);
    // The pointer was taken before the level-up, so this read relies on the closed tutorial still
    // being in memory.
    EXPECT_EQ(feed->delayedCalls, 0);
}

TEST_F(TutorialTest, ADelayedCallRunsWhileItsTutorialRuns) {
    startGame({keys::kFarmSlotHarvest});
    manager().init();
    manager().sendMessageToListener(keys::kFarmSlotHarvest, "ping");
    // Half of the one-second wait: nothing may run yet. The second half lands exactly on the due
    // time, and a call due at that moment does run.
    services.advance(0.5f);
    EXPECT_EQ(probe(keys::kFarmSlotHarvest)->delayedCalls, 0);
    services.advance(0.5f);
    EXPECT_EQ(probe(keys::kFarmSlotHarvest)->delayedCalls, 1);
}

// A kill after a step: the next start resumes at the same step and count,
// and the file keeps the members of keys that ran before.
TEST_F(TutorialTest, ProgressSurvivesARestartOfTheGame) {
    startGame({keys::kFarmSlotHarvest});
    manager().init();
    manager().sendMessageToListener(keys::kFarmSlotHarvest, "watched");
    manager().sendMessageToListener(keys::kFarmSlotHarvest, "harvested");
    // The next manager knows only what the file holds, so the step and the count must be written
    // before the old one goes.
    ASSERT_TRUE(manager().writeTutorialProgressToFile());

    startGame({keys::kFarmSlotHarvest});
    // Read before init(): the stored members are loaded by the start, and init() then builds the
    // tutorials from them.
    EXPECT_EQ(manager().getTutorialJsonValue(keys::kFarmSlotHarvest)["step"].GetInt(), 1);
    manager().init();
    ProbeTutorial* resumed = probe(keys::kFarmSlotHarvest);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->getStep(), 1);
    EXPECT_EQ(resumed->harvested, 1);
}

TEST_F(TutorialTest, TheJsonValueIsAnIndependentCopy) {
    startGame({keys::kFarmSlotHarvest});
    manager().init();
    rapidjson::Document copy = manager().getTutorialJsonValue(keys::kFarmSlotHarvest);
    ASSERT_TRUE(copy.IsObject());
    // Setting 9 in the copy must leave the manager's own 0 untouched; a shared value would let a
    // caller change progress unseen.
    copy["step"].SetInt(9);
    EXPECT_EQ(manager().getTutorialJsonValue(keys::kFarmSlotHarvest)["step"].GetInt(), 0);
    // An unknown key gives a null value, so a caller has to check the type before it looks up a
    // member.
    EXPECT_TRUE(manager().getTutorialJsonValue("no_such_tutorial").IsNull());
}

// Broken files are replaced by a new, empty one, logged; broken members are
// started again; values of the wrong type read as 0.
TEST_F(TutorialTest, ABrokenFileOrMemberGivesASafeStart) {
    // A null pointer switches a part off: no text means no file is written, no log and no
    // fileAfterStart mean that the check is left out.
    struct Case {
        const char* name;
        const char* text;
        const char* log;
        const char* fileAfterStart;
    };
    const Case cases[] = {
        {"no file", nullptr, "no tutorialProgress.txt yet", "{}"},
        {"empty", "", "does not parse", "{}"},
        {"cut short", "{\"farmslot_harvest_tutorial\":{\"step\":", "does not parse", "{}"},
        {"an array", "[1,2]", "holds no object", "{}"},
        {"a number", "7", "holds no object", "{}"},
        {"member not an object", "{\"farmslot_harvest_tutorial\":5}", nullptr,
         "{\"farmslot_harvest_tutorial\":5}"},
        {"members of the wrong types",
         "{\"farmslot_harvest_tutorial\":{\"step\":\"2\",\"numOfHarvested\":true}}", nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before left its file behind; the "no file" row needs it gone.
        std::remove(tutorial_progress_file::fullPath().c_str());
        if (c.text) writeFile(c.text);
        // Has to exist before the start, since the file is read, and its faults are logged, in
        // there.
        LogCapture log;
        startGame({keys::kFarmSlotHarvest});
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log));
        }
        // A broken member inside a sound object is not repaired by the start: the 5 is still in
        // the file until the next write.
        if (c.fileAfterStart) {
            EXPECT_EQ(fileText(), c.fileAfterStart);
        }
        manager().init();
        ProbeTutorial* harvest = probe(keys::kFarmSlotHarvest);
        ASSERT_NE(harvest, nullptr);
        EXPECT_EQ(harvest->getStep(), 0);
        EXPECT_EQ(harvest->harvested, 0);
        // The write puts the tutorial's own state over the broken member, so what comes back is an
        // object with a whole number as its step.
        ASSERT_TRUE(manager().writeTutorialProgressToFile());
        rapidjson::Document member = manager().getTutorialJsonValue(keys::kFarmSlotHarvest);
        ASSERT_TRUE(member.IsObject());
        EXPECT_TRUE(member["step"].IsInt());
    }
}

// A player from level 1 to 8, each level-up confirmed: the file and the
// flags after each, printed for the reader of the test's output.
TEST_F(TutorialTest, FromLevelOneToEightEveryKeyButTwoEndsDone) {
    std::set<std::string> every;
    for (const TutorialKeyInfo& info : keys::all()) every.insert(info.key);
    startGame(every);
    manager().init();
    // Gathers the keys seen running at any level. It can be smaller than the set of flags: a
    // level's clean-up also flags keys that never got their turn, such as those waiting behind the
    // guild join at level 6.
    std::set<std::string> everRun;
    for (int level = 1; level <= 8; ++level) {
        for (const std::string& key : runningKeys()) everRun.insert(key);
        // Level 1 was started by init() above; each later level comes through the level-up
        // message, as it does in play.
        if (level > 1) {
            services.level = level;
            manager().sendMessageToListener(keys::kManagerKey, keys::kLevelUpMessage);
            for (const std::string& key : runningKeys()) everRun.insert(key);
        }
        manager().writeTutorialProgressToFile();
        std::printf("level %d: %zu flags, running %zu, file %s\n", level, services.done.size(),
                    runningKeys().size(), fileText().c_str());
    }
    EXPECT_EQ(services.done.size(), 27u);
    EXPECT_TRUE(runningKeys().empty());
    rapidjson::Document file;
    ASSERT_TRUE(tutorial_progress_file::read(&file));
    for (const std::string& key : everRun) EXPECT_TRUE(file.HasMember(key.c_str())) << key;
    // With each key found above, an equal count means that the file holds no other members, so a
    // key that never ran leaves no trace there.
    EXPECT_EQ(file.MemberCount(), everRun.size());
}

}  // namespace
}  // namespace farmtest
