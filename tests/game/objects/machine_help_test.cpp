/*
 * Tests guild help for machines: when a machine may ask, how each helper's time shortens jobs or a
 * construction, and how collected helpers are remembered. A test stores a record, builds a machine
 * from it, asks with onHelp() and then plays the helpers with userHelp(). The machine writes to
 * the same record the test holds, so effects are read from the record, its help request and the
 * machine's child nodes. The guild allows three helpers, and the server clock may step on by a
 * second during a test, so most times are checked with that much room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/social/helper_list_file_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/ui/farm/machine_helper_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/objects/machine_fixture.h"

namespace {

using farmtest::MachineTest;

// Times in records and requests are in milliseconds; the tests count in seconds.
constexpr int64_t kSecond = 1000;

// Adds a bakery that has already asked for help and a check of the queue's remaining times.
class MachineHelpTest : public MachineTest {
protected:
    // A launched bakery on the player's farm whose jobs end the given
    // seconds from now, with a production help request over all of them.
    Bakery* helpedBakery(const std::vector<int64_t>& secondsLeft) {
        Bakery* bakery = add<Bakery>();
        ProductionBuildingData* record =
            storedRecord("u1-productionbuilding-01.1", "productionbuilding-01", true);
        // Read once, so that all jobs count from the same moment even if the clock steps on inside
        // the loop.
        const int64_t t = now();
        for (size_t i = 0; i < secondsLeft.size(); ++i) {
            record->pushBackProduction(
                job("P" + std::to_string(i + 1), "product-01-01", t + secondsLeft[i] * kSecond));
        }
        bakery->createNewInstanceByDataClass(record);
        WorldObjectManager::getInstance()->getWorldObjectList().pushBack(bakery);
        // Asked last, because the request covers the jobs that are in the queue at that moment.
        bakery->onHelp();
        return bakery;
    }
    // Checks the seconds each job has left; the server clock moves on in
    // whole seconds with the device clock, so each may be one less.
    static void expectSecondsLeft(const Machine* machine, const std::vector<int64_t>& expected) {
        const int64_t t = now();
        std::vector<int64_t> left;
        for (const ProductionData* job : machine->getProductionBuildingInfo()->getProductions()) {
            // Adding half a second rounds to the nearest second: 2799.6 s left counts as 2800. A
            // job that ended less than 1.5 s ago still comes out as 0.
            left.push_back((job->finish_time - t + kSecond / 2) / kSecond);
        }
        // Keeps the loop below from reading past the end of expected. A failure leaves only this
        // helper, and the calling test goes on.
        ASSERT_EQ(left.size(), expected.size());
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_LE(left[i], expected[i]) << "job " << i;
            // One second less is accepted, but not below zero: an expected 0 must be 0 and an
            // expected 100 may be 99.
            EXPECT_GE(left[i], std::max<int64_t>(0, expected[i] - 1)) << "job " << i;
        }
    }
};

// A job that ends before the help is used up passes on the carry plus what
// it left over, as the server computes it.
TEST_F(MachineHelpTest, ProductionHelpCarriesOverJobsThatEndEarly) {
    struct Case {
        std::vector<int64_t> before;
        std::vector<int64_t> after;
    };
    // With 600 s of help, jobs ending in 200 and 500 s are both used up and stop at 0. Those
    // ending in 700 and 900 s keep 100 and 300 s, so the help moves the whole queue and is not
    // split between the jobs.
    for (const Case& c : {Case{{200, 500}, {0, 0}}, Case{{700, 900}, {100, 300}}}) {
        SCOPED_TRACE(c.before[0]);
        Bakery* bakery = helpedBakery(c.before);
        bakery->userHelp("U2", 600 * kSecond);
        expectSecondsLeft(bakery, c.after);
        const HelpRequestData* help = bakery->getProductionBuildingInfo()->getHelpRequestData();
        // The request ends with the last job: in the second case 300 s from now.
        EXPECT_NEAR(help->completed, now() + c.after.back() * kSecond, kSecond);
        EXPECT_EQ(bakery->getHelperIDList(), std::vector<std::string>{"U2"});
        // Both cases use the same object id, so the first bakery leaves the scene and the world's
        // list before the next is built. Its record stays with the test until TearDown.
        bakery->removeFromParentAndCleanup(true);
        WorldObjectManager::getInstance()->getWorldObjectList().clear();
    }
}

TEST_F(MachineHelpTest, EachMemberCountsOnceAndTheLimitEndsTheRequest) {
    Bakery* bakery = helpedBakery({3000});
    const HelpRequestData* help = bakery->getProductionBuildingInfo()->getHelpRequestData();
    bakery->userHelp("U2", 200 * kSecond);
    // The second help from the same member is ignored: 3000 - 200 = 2800 s, not 2600.
    bakery->userHelp("U2", 200 * kSecond);
    expectSecondsLeft(bakery, {2800});
    EXPECT_EQ(help->helper_user_ids, std::vector<std::string>{"U2"});

    bakery->userHelp("U3", 200 * kSecond);
    EXPECT_TRUE(bakery->getIsAskingForHelp());
    // The third helper reaches the guild's limit of 3. That ends the request, sets its completion
    // to the present and takes the help mark off the machine.
    bakery->userHelp("U4", 200 * kSecond);
    EXPECT_FALSE(bakery->getIsAskingForHelp());
    EXPECT_NEAR(help->completed, now(), kSecond);
    EXPECT_EQ(bakery->getChildByName(Machine::kHelpMarkName), nullptr);
    // Beyond the limit nothing changes.
    bakery->userHelp("U5", 200 * kSecond);
    // 3000 - 3 * 200 = 2400 s; the fourth member's 200 s are not taken off.
    expectSecondsLeft(bakery, {2400});
    EXPECT_EQ(bakery->getHelperIDList().size(), 3u);
    EXPECT_EQ(bakery->getHelperMenu()->getShownCount(), 3);
}

TEST_F(MachineHelpTest, ConstructionHelpMovesTheFinishAndIsAskedOnceWithoutCooldown) {
    Dairy* dairy = add<Dairy>();
    ProductionBuildingData* record =
        storedRecord("u1-productionbuilding-03.1", "productionbuilding-03", false);
    // Replaces the stored record's default of 60 s, which is shorter than the 200 s of help given
    // below.
    record->finish_time = now() + 1000 * kSecond;
    dairy->createNewInstanceByDataClass(record);
    WorldObjectManager::getInstance()->getWorldObjectList().pushBack(dairy);
    ASSERT_TRUE(dairy->isHelpAvaliable());
    dairy->onHelp();
    const HelpRequestData* help = record->getHelpRequestData();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->type, "construction");
    // Unlike a production request, one for a construction leaves the cooldown at zero.
    EXPECT_EQ(record->help_cooldown_completed, 0);
    EXPECT_EQ(help->completed, record->finish_time);
    EXPECT_NE(dairy->getChildByName(Machine::kHelpMarkName), nullptr);

    // Kept aside because userHelp() changes the finish time in this same record. No clock is
    // involved in the difference, so the match is exact.
    const int64_t finish = record->finish_time;
    dairy->userHelp("U2", 200 * kSecond);
    EXPECT_EQ(record->finish_time, finish - 200 * kSecond);
    EXPECT_EQ(help->completed, record->finish_time);
    dairy->removeHelp();
    // The request stays in the record, and a construction is helped once.
    EXPECT_FALSE(dairy->isHelpAvaliable());
}

TEST_F(MachineHelpTest, ProductionHelpSetsADayOfCooldown) {
    Bakery* bakery = helpedBakery({300});
    const ProductionBuildingData* record = bakery->getProductionBuildingInfo();
    const HelpRequestData* help = record->getHelpRequestData();
    EXPECT_EQ(help->type, "production");
    // A day is 24 * 3600 * 1000 = 86,400,000 ms, counted from the creation of the request and not
    // from its end.
    EXPECT_EQ(record->help_cooldown_completed, help->created + 86'400'000);
    EXPECT_EQ(help->production_ids, std::vector<std::string>{"P1"});
    EXPECT_EQ(help->guild_id, "G1");
    EXPECT_EQ(help->user_id, "u1");
    bakery->removeHelp();
    EXPECT_FALSE(bakery->isHelpAvaliable());
    // One second more than a day after kStart, which leaves room for a request created slightly
    // later than kStart. The job's 300 s are long over by then, but it is still in the queue, and
    // that is enough to ask again.
    setNow(kStart + 86'401'000);
    EXPECT_TRUE(bakery->isHelpAvaliable());
}

// The rules are tried in order; each row fails exactly one.
TEST_F(MachineHelpTest, HelpAvailabilityRulesInOrder) {
    // Each rule is broken and then restored before the next one, so that a refusal has a single
    // cause. The two machines stand apart at different x.
    Bakery* launched = add<Bakery>(200);
    ProductionBuildingData* record =
        storedRecord("u1-productionbuilding-01.1", "productionbuilding-01", true);
    record->pushBackProduction(job("P1", "product-01-01", now() + 500 * kSecond));
    launched->createNewInstanceByDataClass(record);
    Feedmill* building = add<Feedmill>(900);
    building->createNewInstanceByDataClass(
        storedRecord("u1-productionbuilding-02.1", "productionbuilding-02", false));
    WorldObjectManager::getInstance()->getWorldObjectList().pushBack(launched);
    WorldObjectManager::getInstance()->getWorldObjectList().pushBack(building);
    EXPECT_TRUE(launched->isHelpAvaliable());

    users.setUserLevel(UserDataManager::PLAYER, 5);
    EXPECT_FALSE(launched->isHelpAvaliable()) << "level 5";
    // Level 6 is kept for the rest of the test, so the later successful checks also show that it
    // is high enough.
    users.setUserLevel(UserDataManager::PLAYER, 6);
    MQTTManager::getInstance()->setJoinedGuild(false);
    EXPECT_FALSE(launched->isHelpAvaliable()) << "no guild";
    MQTTManager::getInstance()->setJoinedGuild(true);
    // Sets the flag alone, without making a request, so that nothing is left in the record when it
    // is cleared again.
    launched->setIsAskingForHelp(true);
    EXPECT_FALSE(launched->isHelpAvaliable()) << "asking";
    launched->setIsAskingForHelp(false);
    record->popFrontProuction();
    EXPECT_FALSE(launched->isHelpAvaliable()) << "empty queue";
    // Fills the queue again, so that the onHelp() below has a job to cover.
    record->pushBackProduction(job("P2", "product-01-01", now() + 500 * kSecond));

    // While one machine's production request runs, no other launched
    // machine may ask; one under construction still can.
    launched->onHelp();
    Bakery* second = add<Bakery>(1500);
    ProductionBuildingData* other =
        storedRecord("u1-productionbuilding-01.2", "productionbuilding-01", true);
    // The second bakery has a job of its own, so only the first one's request stands in its way.
    other->pushBackProduction(job("P3", "product-01-01", now() + 500 * kSecond));
    second->createNewInstanceByDataClass(other);
    EXPECT_FALSE(second->isHelpAvaliable()) << "another production request";
    EXPECT_TRUE(building->isHelpAvaliable());
    building->onHelp();
    // Ends the asking state, so the refusal that follows comes from the request kept in the
    // record.
    building->removeHelp();
    EXPECT_FALSE(building->isHelpAvaliable()) << "construction asked once";
}

// Collected helpers are written to the helper list file, and a machine
// built again from the same record shows only those not yet collected.
TEST_F(MachineHelpTest, CollectedHelpersStayCollectedAcrossARebuild) {
    Bakery* bakery = helpedBakery({3000});
    bakery->userHelp("U2", 100 * kSecond);
    bakery->userHelp("U3", 100 * kSecond);
    // The particle is looked for only after a frame has run with the new helpers.
    frames(1);
    EXPECT_NE(bakery->getChildByName(Machine::kHelpParticleName), nullptr);
    EXPECT_TRUE(bakery->pickUpHelperIcon());
    EXPECT_TRUE(bakery->getHelperIDList().empty());
    EXPECT_EQ(bakery->getChildByName(Machine::kHelpParticleName), nullptr);
    // Helps after the collection, so this member is the only one not yet collected.
    bakery->userHelp("U4", 100 * kSecond);

    HelperListFileManager* file = HelperListFileManager::getInstance();
    EXPECT_EQ(file->getHelperList("u1-productionbuilding-01.1"),
              (std::vector<std::string>{"U2", "U3"}));
    // Clears the list and reads it again, so that the rebuilt machine depends on what the file
    // holds.
    file->clearHelperJson();
    ASSERT_TRUE(file->readHelperIDListFileToMap());

    // Fetched while the bakery still exists. The record belongs to the test and outlives the node.
    ProductionBuildingData* record = bakery->getProductionBuildingInfo();
    bakery->removeFromParentAndCleanup(true);
    Bakery* rebuilt = Bakery::create();
    // The list follows the record, whatever the new node is called.
    rebuilt->setName("bakery-on-another-node");
    rebuilt->createNewInstanceByDataClass(record);
    root->addChild(rebuilt);
    // The record names U2, U3 and U4 as helpers; without the collected U2 and U3, only U4 is left.
    EXPECT_EQ(rebuilt->getHelperIDList(), std::vector<std::string>{"U4"});
    // The manager is shared by the whole process, so the entry is removed for the sake of other
    // tests that use the same object id.
    file->clearHelperIDList("u1-productionbuilding-01.1");
}

}  // namespace
