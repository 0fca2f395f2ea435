#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_keys.h"
#include "tests/game/tutorials/tutorial_targets_fixture.h"

namespace farmtest {
namespace {

namespace keys = tutorial_keys;
using Strings = std::vector<std::string>;
using Kind = TutorialTargets::Kind;

class FieldTutorialTest : public TargetsTutorialTest {
protected:
    FieldTutorialTest() {
        for (int n = 0; n < 6; ++n) {
            fields.push_back(farm.addField(eng::Vec2(100.0f * n, 0), "ripe"));
        }
        farm.place(Kind::HOME, eng::Vec2(1000, 500));
    }
    std::vector<eng::Node*> fields;
};

TEST_F(FieldTutorialTest, TheHarvestGreetsShowsTheMovieThenCountsSixHarvestsAfterIt) {
    startGame();
    EXPECT_EQ(shown(), (Strings{"menus ", "dialogue 3 tutorial.greeting.big.ben.start 1"}));
    // Harvests before the movie was confirmed do not count.
    send(keys::kFarmSlotHarvest, "harvested");
    send(keys::kFarmSlotHarvest, "taught");
    EXPECT_EQ(shown(), (Strings{"menus NPCMessageMenu", "add guide", "camera",
                                "movie " + std::string(keys::kFarmSlotHarvest) + " 0"}));
    // The guide stands at the middle of the first field's top edge.
    Scarecrow* guide = services.findGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getPosition(), eng::Vec2(100, 100));
    EXPECT_EQ(guide->getCurTutorial(), Scarecrow::FARMSLOT_HARVEST);
    send(keys::kFarmSlotHarvest, "harvested");
    // A tap on the guide reopens the movie.
    send(keys::kFarmSlotHarvest, "instructed");
    EXPECT_EQ(shown(), (Strings{"menus ", "movie farmslot_harvest_tutorial 0"}));

    send(keys::kFarmSlotHarvest, "watched");
    EXPECT_EQ(shown(), (Strings{"bubble tutorial.farm.small.ben.harvest", "arrow field1"}));
    // The arrow's tip stands at the middle of the field's diamond.
    EXPECT_EQ(services.arrowOffset, eng::Vec2(0, 50));
    for (int n = 0; n < 5; ++n) {
        farm.setCrop(fields[n], "none");
        send(keys::kFarmSlotHarvest, "harvested");
        EXPECT_EQ(shown(), (Strings{"remove arrow", "arrow field" + std::to_string(n + 2)}));
    }
    EXPECT_EQ(stepOf(keys::kFarmSlotHarvest), 2);
    farm.setCrop(fields[5], "none");
    send(keys::kFarmSlotHarvest, "harvested");
    EXPECT_TRUE(services.done.count(keys::kFarmSlotHarvest));
    EXPECT_NE(fileText().find("\"farmslot_harvest_tutorial\":{\"step\":3,\"numOfHarvested\":6}"),
              std::string::npos)
        << fileText();
    // The guide stays for the planting.
    EXPECT_EQ(shown(), (Strings{"remove arrow"}));
    EXPECT_NE(services.findGuide(), nullptr);
}

TEST_F(FieldTutorialTest, WithoutARipeCropTheHarvestArrowWaitsForOneToRipen) {
    for (eng::Node* field : fields) farm.setCrop(field, "growing");
    writeFile("{\"farmslot_harvest_tutorial\":{\"step\":2,\"numOfHarvested\":4}}");
    startGame();
    EXPECT_EQ(shown(), (Strings{"add guide", "bubble tutorial.farm.small.ben.harvest"}));
    farm.setCrop(fields[3], "ripe");
    send(keys::kFarmSlotHarvest, "ready_for_harvest");
    EXPECT_EQ(shown(), (Strings{"arrow field4"}));
    // With the arrow standing a second ripe crop leaves it where it is.
    farm.setCrop(fields[1], "ripe");
    send(keys::kFarmSlotHarvest, "ready_for_harvest");
    EXPECT_TRUE(shown().empty());
    // The saved count goes on: the second harvest after the restart is the
    // sixth.
    send(keys::kFarmSlotHarvest, "harvested");
    send(keys::kFarmSlotHarvest, "harvested");
    EXPECT_TRUE(services.done.count(keys::kFarmSlotHarvest));
}

TEST_F(FieldTutorialTest, APlayAtEachStepShowsThatStepAgain) {
    struct Case {
        int step;
        Strings shown;
    };
    const std::vector<Case> cases = {
        {0, {"menus ", "dialogue 3 tutorial.greeting.big.ben.start 1"}},
        {1, {"menus NPCMessageMenu", "add guide", "camera", "movie farmslot_harvest_tutorial 0"}},
        {2, {"add guide", "bubble tutorial.farm.small.ben.harvest", "arrow field1"}},
        // Past its last step the tutorial completes, and the planting behind
        // it passes its gate in the same offer.
        {7, {"remove arrow", "menus ", "add guide", "camera", "movie farmslot_seed_tutorial 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        services.done.clear();
        services.removeGuide();
        writeFile("{\"farmslot_harvest_tutorial\":{\"step\":" + std::to_string(c.step) +
                  ",\"numOfHarvested\":0}}");
        startGame();
        Strings calls = shown();
        calls.erase(calls.begin());  // the guide removed before the case
        EXPECT_EQ(calls, c.shown);
    }
}

TEST_F(FieldTutorialTest, ThePlantingWaitsForTheHarvestThenPointsAtEmptyFields) {
    for (eng::Node* field : fields) farm.setCrop(field, "none");
    startGame();
    shown();
    // Behind its gate the planting shows nothing and its step-1 messages
    // do nothing.
    send(keys::kFarmSlotSeed, "seeded");
    send(keys::kFarmSlotSeed, "ready_for_seed");
    EXPECT_TRUE(shown().empty());

    services.done.insert(keys::kFarmSlotHarvest);
    startGame();
    EXPECT_EQ(shown(),
              (Strings{"menus ", "add guide", "camera", "movie farmslot_seed_tutorial 1"}));
    EXPECT_EQ(services.findGuide()->getCurTutorial(), Scarecrow::FARMSLOT_SEED);
    send(keys::kFarmSlotSeed, "watched");
    EXPECT_EQ(shown(), (Strings{"bubble tutorial.farm.small.ben.seed", "arrow field1"}));
    // "ready_for_seed" places an arrow only where none stands.
    send(keys::kFarmSlotSeed, "ready_for_seed");
    EXPECT_TRUE(shown().empty());
    for (int n = 0; n < 6; ++n) {
        farm.setCrop(fields[n], "growing");
        send(keys::kFarmSlotSeed, "seeded");
    }
    EXPECT_TRUE(services.done.count(keys::kFarmSlotSeed));
    EXPECT_NE(fileText().find("\"farmslot_seed_tutorial\":{\"step\":2,\"numOfSeeded\":6}"),
              std::string::npos);
}

TEST_F(FieldTutorialTest, TheMultiplyDialogueLeadsToThePictureAndEnds) {
    openGateOf(keys::kFarmSlotMultiply);
    startGame();
    EXPECT_EQ(shown(), (Strings{"menus ", "dialogue 3 tutorial.farm.big.ben.multiply 2"}));
    send(keys::kFarmSlotMultiply, "watched");
    EXPECT_EQ(stepOf(keys::kFarmSlotMultiply), 0);
    send(keys::kFarmSlotMultiply, "taught");
    EXPECT_EQ(shown(), (Strings{"menus NPCMessageMenu", "movie farmslot_multiply_tutorial 2"}));
    send(keys::kFarmSlotMultiply, "watched");
    EXPECT_TRUE(services.done.count(keys::kFarmSlotMultiply));
}

TEST_F(FieldTutorialTest, TheSecondPlantingCountsBeforeItsTurnAndCanEndThere) {
    services.level = 3;
    for (eng::Node* field : fields) farm.setCrop(field, "none");
    startGame();
    shown();
    // The feed mill and field purchases still run: every planting moves the
    // arrow all the same, and the third completes it.
    for (int n = 0; n < 2; ++n) {
        farm.setCrop(fields[n], "growing");
        send(keys::kFarmSlotSeed2nd, "seeded");
        EXPECT_EQ(shown(), (Strings{"remove arrow", "arrow field" + std::to_string(n + 2)}));
    }
    send(keys::kFarmSlotSeed2nd, "seeded");
    EXPECT_TRUE(services.done.count(keys::kFarmSlotSeed2nd));
    EXPECT_FALSE(manager().isTutorialExist(keys::kFarmSlotSeed2nd));

    // Its own turn: the guide on the first field with the planting text.
    services.done.erase(keys::kFarmSlotSeed2nd);
    writeFile("{}");
    openGateOf(keys::kFarmSlotSeed2nd);
    startGame();
    Strings calls = shown();
    EXPECT_EQ(Strings(calls.end() - 4, calls.end()),
              (Strings{"add guide", "camera", "bubble tutorial.farmplot.small.ben.plant",
                       "arrow field3"}));
}

TEST_F(FieldTutorialTest, TheFieldPurchaseEndsOnThreeFieldsOrOnTheFieldsOwned) {
    services.level = 3;
    openGateOf(keys::kFarmSlotBuy);
    startGame();
    EXPECT_EQ(shown(), (Strings{"menus ", "add guide", "camera",
                                "dialogue 3 tutorial.farmplot.big.ben.start 7"}));
    // Home position + (-300, 120); a tap on this guide reports nothing.
    EXPECT_EQ(services.findGuide()->getPosition(), eng::Vec2(700, 620));
    EXPECT_EQ(services.findGuide()->getCurTutorial(), Scarecrow::FARMSLOT_PURCHASE);
    // Purchases during the dialogue count, but only one in step 1 ends it.
    for (int n = 0; n < 3; ++n) send(keys::kFarmSlotBuy, "bought");
    EXPECT_EQ(stepOf(keys::kFarmSlotBuy), 0);
    send(keys::kFarmSlotBuy, "taught");
    EXPECT_EQ(shown(), (Strings{"bubble tutorial.farmplot.small.ben.buy", "highlight 0 on"}));
    send(keys::kFarmSlotBuy, "bought");
    EXPECT_EQ(shown(), (Strings{"close shop", "highlight 0 off", "remove arrow"}));
    EXPECT_TRUE(services.done.count(keys::kFarmSlotBuy));

    // After a restart the count is gone: nine fields owned pass at once,
    // eight wait for the purchases.
    struct Case {
        int fieldsOwned;
        bool passes;
    };
    for (const Case& c : {Case{8, false}, Case{9, true}}) {
        SCOPED_TRACE(c.fieldsOwned);
        services.done.erase(keys::kFarmSlotBuy);
        writeFile("{\"farmslot_buy_tutorial\":{\"step\":1}}");
        farm.objectCounts["productionbuilding-farm"] = c.fieldsOwned;
        startGame();
        EXPECT_EQ(services.done.count(keys::kFarmSlotBuy) == 1, c.passes);
        EXPECT_EQ(stepOf(keys::kFarmSlotBuy), c.passes ? -1 : 1);
    }
}

}  // namespace
}  // namespace farmtest
