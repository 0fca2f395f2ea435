/*
 * Calls the player_actions functions on fields, a hen, a stone and null pointers, and checks three
 * things: the returned ActionResult, the change in stock and records, and the actions written to
 * the batch. A refusal is judged by comparing a snapshot taken before the call with one taken
 * after it. An accepted job is followed by its production id, which must be the same in the
 * produce action and in the later harvest action. A job has to ripen before it can be collected,
 * so the tests move time with seconds or makeDue between starting and collecting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/create.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/objects/actions/player_actions.h"
#include "game/objects/farm_slot.h"
#include "game/objects/obstacle.h"
#include "game/objects/ranch.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/ranch_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;
using ItemCount = ActionResult::ItemCount;

// The doors on the small farm with fields, a hen house and its feed.
class PlayerActionsTest : public RanchTest {
protected:
    // What a refusal must leave as it was.
    struct Snapshot {
        // Keyed by the ids of kWatchedItems, so a change to another item does not show here.
        std::map<std::string, int> stock;
        int coins = 0;
        // The batch text itself and not a count, so an action of whatever type shows as a
        // difference.
        std::string actions;
    };

    // The values are copied out, so a snapshot keeps the old state while the call under test
    // changes the storage.
    Snapshot snapshot() const {
        Snapshot taken;
        for (const char* item : kWatchedItems) taken.stock[item] = storage.getItemQtyByID(item);
        taken.coins = storage.getCoin();
        taken.actions = newActions();
        return taken;
    }
    // Takes a second snapshot and compares stock, coins and actions one by one, so a failure names
    // the part that moved. The checks do not stop the test, which lets the loop over the cases go
    // on; `what` tells which case failed.
    void expectUnchanged(const Snapshot& before, const std::string& what) const {
        const Snapshot after = snapshot();
        EXPECT_EQ(after.stock, before.stock) << what;
        EXPECT_EQ(after.coins, before.coins) << what;
        EXPECT_EQ(after.actions, before.actions) << what;
    }

    // A bought field of the player's at the tile.
    FarmSlot* field(const Vec2& tile) {
        FarmSlot* slot = FarmSlot::create();
        place(slot, tile);
        // The tests reach the field's jobs through getProductionBuildingInfo, so the field is
        // handed out only once it stands on the map and this call has been made.
        slot->createNewInstance();
        return slot;
    }

    // What the tests sow, feed or collect. An item refused under another id, such as feed-09, is
    // covered by the reason, the missing list and the batch text instead.
    static constexpr const char* kWatchedItems[] = {"crop-01", "crop-02", "feed-01",
                                                    "rawproduct-01"};
};

// The cases share one empty field, one sown field, one hungry hen and one stone. That works as
// long as a refusal changes nothing: a case that went through would alter what later cases start
// from.
TEST_F(PlayerActionsTest, ARefusalSaysWhyAndChangesAndQueuesNothing) {
    FarmSlot* empty = field(Vec2(1, 2));
    FarmSlot* planted = field(Vec2(3, 2));
    // Two seeds, of which the planting below uses one. The one left over (2 - 1 = 1) makes sure
    // the sown field is refused for being in use and not for lack of a seed.
    storage.addItemQtyByID("crop-01", 2);
    ASSERT_TRUE(player_actions::plantCrop(planted, "crop-01"));
    ChickenRanch* coop = pen<ChickenRanch>();
    RanchAnimal* hen = addAnimal(coop);
    ASSERT_NE(hen, nullptr);
    Obstacle* stone = eng::createAutoreleased<ObstacleStoneA>();
    place(stone, Vec2(6, 6));
    // Read from the stone, so the case of the tool not in stock passes the tool check and is
    // refused at the stock check.
    const std::string tool = stone->getToolID();

    // The call is kept as a function so that it runs inside the loop, after the snapshot, and not
    // while the table is being built. `missing` stays empty unless the refusal is about stock,
    // where it names the item and the amount needed.
    struct Case {
        const char* what;
        std::function<ActionResult()> act;
        std::string reason;
        std::vector<ItemCount> missing;
    };
    // The lambdas hold the objects by reference, so the table is good only inside this test. The
    // cases with nullptr check that a call without an object is answered with a reason too. For
    // turnObject the record type is written out, as nullptr gives the compiler no type to deduce.
    const std::vector<Case> cases = {
        {"a seed not in stock",
         [&] { return player_actions::plantCrop(empty, "crop-02"); },
         ActionResult::kNotEnoughItems,
         {{"crop-02", 1}}},
        {"a field already sown",
         [&] { return player_actions::plantCrop(planted, "crop-01"); },
         "the field is in use",
         {}},
        {"no field",
         [&] { return player_actions::plantCrop(nullptr, "crop-01"); },
         "not a field of the player",
         {}},
        {"a growing crop",
         [&] { return player_actions::harvestField(planted); },
         "nothing ripe to harvest",
         {}},
        {"an empty field",
         [&] { return player_actions::harvestField(empty); },
         "nothing ripe to harvest",
         {}},
        {"feed not in stock",
         [&] { return player_actions::feedAnimal(coop, hen, "feed-09"); },
         ActionResult::kNotEnoughItems,
         {{"feed-09", 1}}},
        {"a hungry animal collected",
         [&] { return player_actions::collectAnimal(coop, hen); },
         "nothing to collect from the animal",
         {}},
        {"the wrong tool",
         [&] { return player_actions::clearObstacle(stone, "crop-01"); },
         "not the tool for the obstacle",
         {}},
        {"a tool not in stock",
         [&] { return player_actions::clearObstacle(stone, tool); },
         ActionResult::kNotEnoughItems,
         {{tool, 1}}},
        {"a model nothing builds",
         [&] { return player_actions::buyAndPlace("no-such-model", Vec2(8, 8)); },
         "nothing to build no-such-model with",
         {}},
        {"a decoration the store does not hold",
         [&] { return player_actions::placeFromStore("decoration-001", Vec2(8, 8)); },
         "no decoration-001 waits in the store",
         {}},
        {"an animal without a pen",
         [&] { return player_actions::buyAnimal(nullptr); },
         "no pen to drop the animal on",
         {}},
        {"a job without a machine",
         [&] { return player_actions::startMachineJob(nullptr, "crop-01"); },
         "no machine record",
         {}},
        {"a collection without a machine",
         [&] { return player_actions::collectMachineProduct(nullptr); },
         "nothing completed to collect",
         {}},
        {"paint without a building",
         [&] { return player_actions::paintPart(nullptr, 1); },
         "nothing left to paint",
         {}},
        {"a turn without a record",
         [&] { return player_actions::turnObject<DecorationData>(nullptr, true); },
         "no record to turn",
         {}},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so one case that does change something does not make the
        // following ones fail with it.
        const Snapshot before = snapshot();
        const ActionResult result = c.act();
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.reason, c.reason) << c.what;
        EXPECT_EQ(result.missing, c.missing) << c.what;
        expectUnchanged(before, c.what);
    }
    // A snapshot covers stock, coins and actions but not the objects, so their own state is
    // checked here: no removal begun, the hen still hungry, no job on the empty field.
    EXPECT_FALSE(stone->getIsRemoving());
    EXPECT_TRUE(hen->getIsStarve());
    EXPECT_EQ(empty->getProductionBuildingInfo()->getProductions().size(), 0u);
}

TEST_F(PlayerActionsTest, AFieldIsSownAndHarvestedThroughItsDoorsWithTheirActions) {
    FarmSlot* slot = field(Vec2(1, 2));
    // Exactly one seed, so that sowing has to bring the stock to 0.
    storage.addItemQtyByID("crop-01", 1);
    ProductionBuildingData* record = slot->getProductionBuildingInfo();

    ASSERT_TRUE(player_actions::plantCrop(slot, "crop-01"));
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0);
    ASSERT_EQ(record->getProductions().size(), 1u);
    const ProductionData* job = record->getProductions().front();
    // crop-01 grows for 5 seconds and finish times are in milliseconds, hence 5 * 1000. The test
    // has not moved time yet, so now is still kNowMs.
    EXPECT_EQ(job->finish_time, kNowMs + 5 * 1000);
    // A copy, because the harvest takes the job out of the record and the id is needed again for
    // the harvest action.
    const std::string jobId = job->production_id;
    EXPECT_TRUE(hasAction(newActions(), "produce",
                          {{"production_id", jobId},
                           {"sub_class", "production_building"},
                           {"world_object_model_id", "productionbuilding-farm"},
                           {"world_object_id", record->world_object_id},
                           {"item_id", "crop-01"}}));

    // One second more than the 5 the crop needs, which also covers the small loss from rounding
    // the length of a frame.
    seconds(6.0f);
    ASSERT_TRUE(player_actions::harvestField(slot));
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), FarmSlot::kHarvestQuantity);
    EXPECT_TRUE(record->getProductions().empty());
    EXPECT_TRUE(hasAction(newActions(), "harvest",
                          {{"production_id", jobId},
                           {"world_object_id", record->world_object_id},
                           {"item_id", "crop-01"}}));
}

// Planting uses up the one crop-01, so the silo then holds 10 - kHarvestQuantity + 1 items of
// crop-02. Adding the harvest would make 11 against a capacity of 10. Time is moved past the
// growth first, so the refusal can only concern room and not ripeness.
TEST_F(PlayerActionsTest, AFullStoreRefusesTheHarvestWithTheCapacityTextAndKeepsTheJob) {
    FarmSlot* slot = field(Vec2(1, 2));
    storage.addItemQtyByID("crop-01", 1);
    ASSERT_TRUE(player_actions::plantCrop(slot, "crop-01"));
    seconds(6.0f);
    // The silo holds 10: one short of room for the harvest.
    storage.addItemQtyByID("crop-02", 10 - FarmSlot::kHarvestQuantity + 1);
    const Snapshot before = snapshot();

    // The function itself reports the refusal in its result; the popup is looked for further down,
    // after the field's own harvestCrop has been called.
    const ActionResult result = player_actions::harvestField(slot);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, ActionResult::kNotEnoughCapacity);
    expectUnchanged(before, "a full silo");
    EXPECT_EQ(slot->getProductionBuildingInfo()->getProductions().size(), 1u);
    // The field shows the refusal as the player's text.
    EXPECT_FALSE(slot->harvestCrop());
    EXPECT_EQ(popupText(), text("warning.notEnoughCapacity"));
}

TEST_F(PlayerActionsTest, AnAnimalIsFedAndCollectedThroughItsDoorsWithTheirActions) {
    ChickenRanch* coop = pen<ChickenRanch>();
    RanchAnimal* hen = addAnimal(coop);
    ASSERT_NE(hen, nullptr);
    // The stock comes from the set-up, so the test counts from whatever is there rather than from
    // a fixed number.
    const int feed = storage.getItemQtyByID("feed-01");

    ASSERT_TRUE(player_actions::feedAnimal(coop, hen, "feed-01"));
    EXPECT_EQ(storage.getItemQtyByID("feed-01"), feed - 1);
    EXPECT_TRUE(isIn(hen, RanchAnimalState::Eat));
    const ProductionData* job = hen->getProducerInfo()->getProductionData();
    ASSERT_NE(job, nullptr);
    // Copied before collecting, since afterwards the producer no longer has a job to read it from.
    const std::string jobId = job->production_id;
    // The item of the action is what the hen will give, rawproduct-01, and not the feed-01 it was
    // given.
    EXPECT_TRUE(hasAction(newActions(), "produce",
                          {{"production_id", jobId},
                           {"sub_class", "producer"},
                           {"world_object_model_id", "ranchbuilding-01"},
                           {"world_object_id", hen->getName()},
                           {"item_id", "rawproduct-01"}}));
    // A second helping is refused: it is eating already.
    EXPECT_FALSE(player_actions::feedAnimal(coop, hen, "feed-01"));
    // The refused second helping must not cost feed: the stock is down by one in all, not by two.
    EXPECT_EQ(storage.getItemQtyByID("feed-01"), feed - 1);

    // A hen whose job is still running gives nothing, so the job is made due before collecting.
    makeDue(hen);
    ASSERT_TRUE(hen->getIsFinish());
    ASSERT_TRUE(player_actions::collectAnimal(coop, hen));
    EXPECT_EQ(storage.getItemQtyByID("rawproduct-01"), 1);
    EXPECT_EQ(hen->getProducerInfo()->getProductionData(), nullptr);
    EXPECT_TRUE(hasAction(newActions(), "harvest",
                          {{"production_id", jobId},
                           {"world_object_id", hen->getName()},
                           {"item_id", "rawproduct-01"}}));
}

TEST_F(PlayerActionsTest, TheOfflineDemoAppliesTheActionButQueuesNothing) {
    FarmSlot* slot = field(Vec2(1, 2));
    ChickenRanch* coop = pen<ChickenRanch>();
    RanchAnimal* hen = addAnimal(coop);
    ASSERT_NE(hen, nullptr);
    storage.addItemQtyByID("crop-01", 1);
    // Read after the field, the hen and the seed are in place, so whatever their set-up wrote is
    // part of the text to compare with.
    const std::string written = newActions();
    // Switched on only now, so the objects were made in the normal mode and just the three calls
    // below run as the demo. The fixture sets the flag back to false in TearDown.
    _debug = true;

    ASSERT_TRUE(player_actions::plantCrop(slot, "crop-01"));
    ASSERT_TRUE(player_actions::feedAnimal(coop, hen, "feed-01"));
    ASSERT_TRUE(player_actions::turnObject(slot->getProductionBuildingInfo(), true));

    // The records and the stock must show the three calls as they would online; the batch text
    // alone stays as it was.
    EXPECT_EQ(slot->getProductionBuildingInfo()->getProductions().size(), 1u);
    EXPECT_EQ(slot->getProductionBuildingInfo()->rotated, 1);
    EXPECT_NE(hen->getProducerInfo()->getProductionData(), nullptr);
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0);
    EXPECT_EQ(newActions(), written);
}

}  // namespace
}  // namespace farmtest
