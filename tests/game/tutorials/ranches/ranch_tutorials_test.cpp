#include <gtest/gtest.h>

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_keys.h"
#include "tests/game/tutorials/tutorial_targets_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;
using Strings = std::vector<std::string>;
using Kind = TutorialTargets::Kind;

class RanchTutorialTest : public TargetsTutorialTest {
protected:
    RanchTutorialTest() {
        farm.place(Kind::CHICKEN_RANCH, eng::Vec2(1000, 1000));
        farm.place(Kind::HOME, eng::Vec2(2000, 500));
    }
    void sendTimes(const std::string& key, const std::string& message, int times) {
        for (int n = 0; n < times; ++n) send(key, message);
    }
};

TEST_F(RanchTutorialTest, OpeningTheCoveredRanchEndsItsTutorialAtAnyStep) {
    // Before its turn: the ranch opened at once completes it.
    startGame();
    send(keys::kRanchActivate, "launched");
    EXPECT_TRUE(services.done.count(keys::kRanchActivate));

    // In its turn: the dialogue, then the bubble and the arrow on the ranch.
    shown();
    services.done.clear();
    writeFile("{}");
    openGateOf(keys::kRanchActivate);
    startGame();
    EXPECT_EQ(shown(), (Strings{"menus ", "add guide", "camera",
                                "dialogue 3 tutorial.ranch.big.ben.start 3"}));
    EXPECT_EQ(services.findGuide()->getPosition(), eng::Vec2(1150, 1260));
    // A tap on this guide reports to nobody.
    EXPECT_EQ(Scarecrow::instructedTutorialKey(services.findGuide()->getCurTutorial()), nullptr);
    send(keys::kRanchActivate, "taught");
    EXPECT_EQ(shown(), (Strings{"bubble tutorial.ranch.small.ben.remove", "arrow chicken ranch"}));
    EXPECT_EQ(services.arrowOffset, eng::Vec2(0, 220));
    send(keys::kRanchActivate, "launched");
    EXPECT_EQ(shown(), (Strings{"remove arrow"}));
    EXPECT_TRUE(services.done.count(keys::kRanchActivate));
}

TEST_F(RanchTutorialTest, BuyingChickensCountsFromTheRanchAndOpensTheShopAfterTheMovie) {
    openGateOf(keys::kRanchBuyAnimal);
    farm.chickens = 1;
    startGame();
    EXPECT_EQ(shown(),
              (Strings{"menus ", "add guide", "camera", "movie ranch_buyanimal_tutorial 3"}));
    send(keys::kRanchBuyAnimal, "instructed");
    EXPECT_EQ(shown(), (Strings{"menus ", "movie ranch_buyanimal_tutorial 3"}));
    // The bubble counts the chickens the ranch has, and the shop opens
    // after the step has shown.
    send(keys::kRanchBuyAnimal, "watched");
    EXPECT_EQ(shown(),
              (Strings{"bubble tutorial.ranch.small.ben.buyChicken2", "shop at chickens"}));
    send(keys::kRanchBuyAnimal, "bought");
    EXPECT_EQ(shown(), (Strings{"remove arrow", "arrow chicken ranch",
                                "bubble tutorial.ranch.small.ben.buyChicken3"}));
    send(keys::kRanchBuyAnimal, "bought");
    EXPECT_EQ(shown(), (Strings{"close shop", "remove arrow"}));
    EXPECT_TRUE(services.done.count(keys::kRanchBuyAnimal));
    EXPECT_NE(fileText().find("\"ranch_buyanimal_tutorial\":{\"step\":2,\"numOfAnimal\":3}"),
              std::string::npos);
}

TEST_F(RanchTutorialTest, ThreeChickensAlreadyPassTheBuyingAtOnceWhateverTheFileSays) {
    struct Case {
        const char* file;
        int chickens;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"{}", 3, true},
        {"{\"ranch_buyanimal_tutorial\":{\"step\":1,\"numOfAnimal\":0}}", 4, true},
        // The ranch, not the file, has the last word.
        {"{\"ranch_buyanimal_tutorial\":{\"step\":1,\"numOfAnimal\":3}}", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        services.done.clear();
        openGateOf(keys::kRanchBuyAnimal);
        writeFile(c.file);
        farm.chickens = c.chickens;
        startGame();
        EXPECT_EQ(services.done.count(keys::kRanchBuyAnimal) == 1, c.passes);
    }
}

TEST_F(RanchTutorialTest, FeedingResumesAtTheSpeedUpOnceThreeHensWereFed) {
    openGateOf(keys::kRanchFeed);
    writeFile("{\"ranch_feed_tutorial\":{\"step\":1,\"numOfFed\":3,\"numOfIntFin\":1}}");
    startGame();
    EXPECT_EQ(stepOf(keys::kRanchFeed), 2);
    EXPECT_EQ(shown(), (Strings{"add guide", "bubble tutorial.ranch.small.ben.instantFinish2"}));
    // A feeding now counts but changes nothing on screen.
    send(keys::kRanchFeed, "fed");
    EXPECT_TRUE(shown().empty());
    send(keys::kRanchFeed, "intfin");
    EXPECT_EQ(shown(), (Strings{"remove arrow", "bubble tutorial.ranch.small.ben.instantFinish3"}));
    send(keys::kRanchFeed, "intfin");
    EXPECT_TRUE(services.done.count(keys::kRanchFeed));
    EXPECT_NE(
        fileText().find("\"ranch_feed_tutorial\":{\"step\":3,\"numOfFed\":4,\"numOfIntFin\":3}"),
        std::string::npos);
}

TEST_F(RanchTutorialTest, FeedingCountsThreeHensThenLightsASpeedUpForThreeFinishes) {
    openGateOf(keys::kRanchFeed);
    startGame();
    EXPECT_EQ(shown(), (Strings{"menus ", "add guide", "camera", "movie ranch_feed_tutorial 4"}));
    // Finishes before the feeding count, but cannot end that step.
    sendTimes(keys::kRanchFeed, "intfin", 3);
    send(keys::kRanchFeed, "watched");
    EXPECT_EQ(shown(), (Strings{"bubble tutorial.ranch.small.ben.feed", "arrow chicken ranch"}));
    sendTimes(keys::kRanchFeed, "fed", 2);
    EXPECT_EQ(shown(), (Strings{"remove arrow", "arrow chicken ranch", "remove arrow",
                                "arrow chicken ranch"}));
    // The third: the speed-up step (its bubble empty, three finishes being
    // past its texts), the arrow left on the ranch, and the progress bar
    // asked to light its speed-up after the step has shown.
    send(keys::kRanchFeed, "fed");
    EXPECT_EQ(shown(), (Strings{"chicken speed-up"}));
    EXPECT_NE(services.arrowTarget, nullptr);
    EXPECT_EQ(stepOf(keys::kRanchFeed), 2);
    // Three finishes came already: the next offer ends it.
    manager().init();
    EXPECT_TRUE(services.done.count(keys::kRanchFeed));
}

TEST_F(RanchTutorialTest, CollectingClosesTheProgressBarATenthOfASecondAfterItsMovie) {
    openGateOf(keys::kRanchCollect);
    startGame();
    EXPECT_EQ(shown(),
              (Strings{"menus ", "add guide", "camera", "movie ranch_collect_tutorial 5"}));
    services.advance(0.09f);
    EXPECT_TRUE(shown().empty());
    services.advance(0.02f);
    EXPECT_EQ(shown(), (Strings{"remove progress bar"}));
    // The replay does it again; the tap on the guide reopens the movie over
    // what shows.
    startGame();
    send(keys::kRanchCollect, "instructed");
    services.advance(0.1f);
    EXPECT_EQ(shown(), (Strings{"menus ", "camera", "movie ranch_collect_tutorial 5",
                                "movie ranch_collect_tutorial 5", "remove progress bar"}));

    send(keys::kRanchCollect, "watched");
    EXPECT_EQ(shown(), (Strings{"bubble tutorial.ranch.small.ben.collect", "arrow chicken ranch"}));
    sendTimes(keys::kRanchCollect, "collected", 3);
    // The last level-1 tutorial takes the guide away and offers nothing after.
    Strings last = shown();
    EXPECT_EQ(Strings(last.end() - 2, last.end()), (Strings{"remove arrow", "remove guide"}));
    EXPECT_EQ(services.findGuide(), nullptr);
    EXPECT_TRUE(services.done.count(keys::kRanchCollect));
    services.advance(5.0f);
    EXPECT_TRUE(shown().empty());
}

TEST_F(RanchTutorialTest, EggsCollectedDuringTheMovieEndItAtTheNextOfferAndStopItsTimer) {
    openGateOf(keys::kRanchCollect);
    startGame();
    sendTimes(keys::kRanchCollect, "collected", 3);
    EXPECT_FALSE(services.done.count(keys::kRanchCollect));
    manager().init();
    EXPECT_TRUE(services.done.count(keys::kRanchCollect));
    shown();
    services.advance(1.0f);
    EXPECT_TRUE(shown().empty());
}

// Messages that the step does not wait for change neither the step nor the
// screen (they may still count, as each tutorial's counters do).
TEST_F(RanchTutorialTest, MessagesAStepDoesNotExpectAreIgnored) {
    struct Case {
        const char* key;
        int level;
        const char* file;
        const char* message;
        int step;
    };
    farm.place(Kind::COW_RANCH, eng::Vec2(3000, 3000));
    const std::vector<Case> cases = {
        {keys::kRanchBuyAnimal, 1, "{}", "bought", 0},
        {keys::kRanchFeed, 1, "{}", "fed", 0},
        {keys::kRanchFeed, 1, "{}", "intfin", 0},
        {keys::kRanchCollect, 1, "{}", "collected", 0},
        {keys::kRanchCollect, 1, "{}", "taught", 0},
        {keys::kRanchActivate, 1, "{}", "watched", 0},
        {keys::kCowRanchBuy, 6, "{}", "taught", 3},
        {keys::kCowRanchBuy, 6, "{}", "bought", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.message);
        services.level = c.level;
        services.done.clear();
        openGateOf(c.key);
        if (c.level == 6) services.done.insert(keys::kGuildChat);
        writeFile(c.file);
        startGame();
        ASSERT_EQ(stepOf(c.key), c.step);
        shown();
        send(c.key, c.message);
        EXPECT_EQ(stepOf(c.key), c.step);
        EXPECT_TRUE(shown().empty());
    }
}

TEST_F(RanchTutorialTest, TheCowRanchResumesFromTheFarmNotFromTheSavedStep) {
    services.level = 6;
    openGateOf(keys::kCowRanchBuy);
    services.done.insert(keys::kGuildChat);
    // Saved at the cow, but no cow ranch stands: back to the dialogue.
    writeFile("{\"cowranch_buy_tutorial\":{\"step\":2}}");
    startGame();
    EXPECT_EQ(shown(), (Strings{"menus ", "add guide", "camera",
                                "dialogue 3 tutorial.cow.big.ben.start 11"}));
    EXPECT_EQ(services.findGuide()->getPosition(), eng::Vec2(1700, 620));
    send(keys::kCowRanchBuy, "bought");
    EXPECT_EQ(stepOf(keys::kCowRanchBuy), 0);
    send(keys::kCowRanchBuy, "taught");
    EXPECT_EQ(shown(), (Strings{"bubble tutorial.cow.small.ben.buy", "highlight 0 on"}));
    farm.place(Kind::COW_RANCH, eng::Vec2(3000, 3000));
    send(keys::kCowRanchBuy, "bought");
    EXPECT_EQ(shown(),
              (Strings{"bubble tutorial.cow.small.ben.drag", "highlight 0 on", "point shop"}));
    EXPECT_EQ(services.findGuide()->getPosition(), eng::Vec2(3170, 3280));

    // A restart with the ranch standing: the feeding, whatever was saved.
    writeFile("{\"cowranch_buy_tutorial\":{\"step\":0}}");
    startGame();
    EXPECT_EQ(stepOf(keys::kCowRanchBuy), 3);
    EXPECT_EQ(shown(), (Strings{"bubble tutorial.cow.small.ben.feed"}));
    send(keys::kCowRanchBuy, "fed");
    EXPECT_EQ(shown(), (Strings{"highlight 0 off", "remove arrow", "remove guide"}));
    EXPECT_TRUE(services.done.count(keys::kCowRanchBuy));
}

}  // namespace
}  // namespace farmtest
