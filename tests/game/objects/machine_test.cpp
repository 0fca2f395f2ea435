/*
 * Takes machines through their life: a construction box that works and turns ready, a launch by
 * tap, then a queue of jobs whose products wait to be collected. Most tests build a record, hand
 * it to the machine, move the clock and let frames run, then read the record, the skeleton tracks,
 * the storage and the written actions. Setting the clock changes nothing by itself, since a
 * machine notices finished work while frames run, so the order is clock first, frames second. The
 * record stays shared between test and machine, which is why changes made by the machine can be
 * read through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/custom_spine_animation.h"
#include "game/ui/farm/machine_completed_menu.h"
#include "game/ui/farm/machine_on_click_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/machine_fixture.h"

namespace {

using eng::Vec2;
using farmtest::hasAction;
using farmtest::MachineTest;

// Menus opened by a machine are children of the running scene, so the tests look them up here by
// name. The scene is fetched on each call, so no pointer to it is kept between steps.
eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }

// Three outcomes stay apart: "<no skeleton>" for a null skeleton, an empty string for a track with
// no entry, and the animation's name otherwise. A comparison with "" therefore also proves that
// the skeleton exists.
std::string animationOn(eng::SkeletonAnimation* skeleton, int track) {
    if (!skeleton) return "<no skeleton>";
    eng::TrackEntry* entry = skeleton->getCurrent(track);
    return entry ? entry->getAnimation().getName() : "";
}

using Message = std::pair<std::string, std::string>;

TEST_F(MachineTest, APurchaseSendsConstructAndStandsAsAWorkingBox) {
    // One bakery is counted beforehand, so the bought one becomes number 2 and its ID ends in
    // ".2".
    WorldObjectManager::getInstance()->addNumOfObject("productionbuilding-01", 1);
    Bakery* bakery = add<Bakery>();
    // The fractions show that the tile is cut down, not rounded: 12.6 becomes 12, where rounding
    // would give 13, and 30.2 becomes 30.
    bakery->setMapTileCoord(Vec2(12.6f, 30.2f));
    bakery->createNewInstance();

    const ProductionBuildingData* record = bakery->getProductionBuildingInfo();
    EXPECT_EQ(record->world_object_id, "u1-productionbuilding-01.2");
    EXPECT_EQ(bakery->getName(), record->world_object_id);
    EXPECT_EQ(record->sub_class, "production_building");
    EXPECT_EQ(record->world_id, "u1-farm");
    EXPECT_EQ((std::vector<int>{record->x, record->y}), (std::vector<int>{12, 30}));
    StaticDataManager* statics = StaticDataManager::getInstance();
    EXPECT_EQ(record->capacity, statics->getProductinBuildingInitQueueNum("productionbuilding-01"));
    // The static duration is in seconds and finish_time in milliseconds, hence the factor 1000LL,
    // which also keeps the product in 64 bits. One second of slack is allowed around the expected
    // time.
    EXPECT_NEAR(record->finish_time,
                kStart + statics->getWorldObjectConstructDuration("productionbuilding-01") * 1000LL,
                1000);
    EXPECT_EQ(record->is_launched, 0);

    // The action carries the same ID and the same cut-down tile as the record, written as strings.
    EXPECT_TRUE(hasAction(newActions(), "construct",
                          {{"world_object_id", "u1-productionbuilding-01.2"},
                           {"world_object_model_id", "productionbuilding-01"},
                           {"x", "12"},
                           {"y", "30"},
                           {"sub_class", "production_building"}}));
    // Box and skin exclude each other: until the launch the machine has no "Skin" child, and the
    // box loops its working animation.
    EXPECT_EQ(bakery->getChildByName("Skin"), nullptr);
    EXPECT_EQ(animationOn(bakery->getConstructionBox(), Machine::kBoxWorkingTrack), "3x3_working");
}

// Built while the game was closed: ready in the first frame, launched by the
// first tap, and the kind's skin once the box has opened; the bakery tells
// the tutorial each step once.
TEST_F(MachineTest, AFinishedConstructionIsReadyOnTheFirstFrameAndATapLaunchesIt) {
    Bakery* bakery = add<Bakery>();
    bakery->createNewInstanceByDataClass(
        storedRecord("u1-productionbuilding-01.1", "productionbuilding-01", false));
    bakery->setIsBelongToPlayer(true);
    EXPECT_EQ(animationOn(bakery->getConstructionBox(), Machine::kBoxWorkingTrack), "3x3_working");
    // A frame before the clock moves leaves the ready track empty, so the later "3x3_ready" comes
    // from the elapsed time and not from loading the record.
    frames(1);
    EXPECT_EQ(animationOn(bakery->getConstructionBox(), Machine::kBoxReadyTrack), "");
    setNow(kStart + 61'000);
    // Three frames run after the construction is due, yet one message is expected: the tutorial
    // hears of the change to ready, not of each frame spent in that state.
    frames(3);
    EXPECT_EQ(animationOn(bakery->getConstructionBox(), Machine::kBoxReadyTrack), "3x3_ready");
    EXPECT_EQ(tutorials.messages,
              (std::vector<Message>{{"machine_construct_tutorial", "constructed"}}));

    // Experience is read before the tap because the launch pays it at once, without waiting for
    // the box to open.
    const int expBefore = users.getUserData(UserDataManager::PLAYER).exp;
    tap(pointOnSkeleton(bakery->getConstructionBox()));
    EXPECT_EQ(bakery->getProductionBuildingInfo()->is_launched, 1);
    EXPECT_TRUE(hasAction(newActions(), "launch",
                          {{"world_object_id", "u1-productionbuilding-01.1"},
                           {"world_object_model_id", "productionbuilding-01"},
                           {"sub_class", "production_building"}}));
    // The expected gain comes from the static data. Requiring it to be above zero keeps the
    // comparison below from passing when nothing was paid.
    const int exp = StaticDataManager::getInstance()->getWorldObjectExp("productionbuilding-01");
    EXPECT_GT(exp, 0);
    EXPECT_EQ(users.getUserData(UserDataManager::PLAYER).exp, expBefore + exp);
    // The box is still a child after the tap, since it has to play its opening. The assertion
    // stops the test before the track is read through a null pointer.
    CustomSpineAnimation* box = bakery->getConstructionBox();
    ASSERT_NE(box, nullptr);
    const float openLength = box->getCurrent(Machine::kBoxOpenTrack)->getAnimationEnd();
    EXPECT_EQ(animationOn(box, Machine::kBoxOpenTrack), "3x3_open");
    EXPECT_NE(bakery->getChildByName("butterflya"), nullptr);

    // The box stays until its opening has played.
    frames(static_cast<int>(openLength * 60.0f) - 2);
    EXPECT_NE(bakery->getChildByName(Machine::kBoxName), nullptr);
    EXPECT_EQ(bakery->getChildByName("Skin"), nullptr);
    // The two waits lie on either side of the animation's end, at 60 frames a second. An opening
    // of 1 second would give 58 frames with the box still there, then 62 frames in all, when it
    // must be gone and the skin in its place.
    frames(4);
    EXPECT_EQ(bakery->getChildByName(Machine::kBoxName), nullptr);
    ASSERT_NE(bakery->getSkin(), nullptr);
    // Half a second more lets the new skin settle into its "stop" animation.
    frames(30);
    EXPECT_EQ(animationOn(bakery->getSkin(), SkinnedMachine::kStopTrack), "stop");
    EXPECT_EQ(tutorials.messages,
              (std::vector<Message>{{"machine_construct_tutorial", "constructed"},
                                    {"machine_construct_tutorial", "launched"}}));
}

// Finishing instantly moves the finish time to now but does not launch: the machine turns ready
// through the same per-frame check as a construction that ran its full time, and is_launched stays
// 0.
TEST_F(MachineTest, AnInstantConstructionIsReadyOnTheNextFrameAndStillWaitsForTheTap) {
    PieOven* oven = add<PieOven>();
    ProductionBuildingData* record =
        storedRecord("u1-productionbuilding-07.1", "productionbuilding-07", false);
    // The test goes on using help after giving it to the record, because instantFinish is expected
    // to change this very object.
    auto* help = new HelpRequestData();
    help->help_request_id = "H1";
    help->type = "construction";
    help->completed = kStart + 60'000;
    record->setHelpRequestData(help);
    oven->createNewInstanceByDataClass(record);
    // An open request is picked up from the record while the machine is built, before any frame
    // has run.
    EXPECT_TRUE(oven->getIsAskingForHelp());

    oven->instantFinish();
    EXPECT_NEAR(record->finish_time, kStart, 1000);
    // The request's completed time is reset from kStart + 60'000 to 0, and its ID travels with the
    // action, so one call ends both the waiting and the request.
    EXPECT_EQ(help->completed, 0);
    EXPECT_TRUE(
        hasAction(newActions(), "instant-construct",
                  {{"world_object_id", "u1-productionbuilding-07.1"}, {"help_request_id", "H1"}}));
    frames(1);
    EXPECT_EQ(animationOn(oven->getConstructionBox(), Machine::kBoxReadyTrack), "3x3_ready");
    // Turning ready ends the help request's marks.
    EXPECT_FALSE(oven->getIsAskingForHelp());
    EXPECT_EQ(record->is_launched, 0);
}

// Two jobs are due at kStart and the third five seconds later. As a frame moves at most one job
// from the queue to the completed list, the counts after three frames are 1, 2 and 2.
TEST_F(MachineTest, AQueueOfThreeFinishedJobsCompletesOneJobPerFrame) {
    Dairy* dairy = add<Dairy>();
    ProductionBuildingData* record =
        storedRecord("u1-productionbuilding-03.1", "productionbuilding-03", true);
    record->pushBackProduction(job("P1", "product-03-01", kStart - 3000));
    record->pushBackProduction(job("P2", "product-03-02", kStart - 2000));
    record->pushBackProduction(job("P3", "product-03-03", kStart + 5000));
    dairy->createNewInstanceByDataClass(record);
    // The dairy counts as working as soon as the record is loaded, since the queue is not empty,
    // even though its first two jobs are already over.
    EXPECT_TRUE(dairy->getIsWorking());

    std::vector<size_t> completed;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        completed.push_back(dairy->getCompletedItemList().size());
    }
    // The third is not due yet.
    EXPECT_EQ(completed, (std::vector<size_t>{1, 2, 2}));
    // With the clock at the third job's finish time, one frame is enough to complete it.
    setNow(kStart + 5000);
    frames(1);
    ASSERT_EQ(dairy->getCompletedItemList().size(), 3u);
    // Completed items are kept in the order they finished, so the oldest is at index 0 and the
    // newest at the back.
    EXPECT_EQ(dairy->getCompletedItemList()[0]->production_id, "P1");
    EXPECT_TRUE(record->getProductions().empty());
    // The completed menu follows the list without a call from the test, and its layout file is
    // chosen by the number of items shown, here the one for three.
    EXPECT_EQ(dairy->getCompletedMenu()->getShownCount(), 3);
    EXPECT_EQ(dairy->getCompletedMenu()->getLayoutFileName(), "UI/production_complete_3item.csb");
    // The change from working to stopped is checked one frame after the queue has emptied.
    frames(1);
    EXPECT_FALSE(dairy->getIsWorking());
    EXPECT_EQ(animationOn(dairy->getSkin(), SkinnedMachine::kStopTrack), "stop");
}

// Two products are collected newest first; when the barn is full the
// product stays, the warning pops up and the menu opens instead.
TEST_F(MachineTest, TapsCollectTheNewestProductFirstAndAFullBarnRefuses) {
    // The storage is given a pointer to this local object, so it has to be taken back before the
    // test returns. A capacity of 1 lets the first product in and leaves no room for the second.
    StorageBuildingData barn;
    barn.capacity = 1;
    storage.setBarnInfo(&barn);
    Bakery* bakery = add<Bakery>();
    ProductionBuildingData* record =
        storedRecord("u1-productionbuilding-01.1", "productionbuilding-01", true);
    record->pushBackProduction(job("P1", "product-01-01", kStart - 2000));
    record->pushBackProduction(job("P2", "product-01-02", kStart - 1000));
    bakery->createNewInstanceByDataClass(record);
    // Both jobs are overdue, and at one job per frame it takes two frames to complete them.
    frames(2);
    ASSERT_EQ(bakery->getCompletedItemList().size(), 2u);

    frames(60);  // the first tap's animation may end
    // P2 finished last, so this tap harvests product-01-02 and leaves product-01-01 in the list.
    tap(pointOnSkeleton(bakery->getSkin()));
    ASSERT_EQ(bakery->getCompletedItemList().size(), 1u);
    EXPECT_EQ(bakery->getCompletedItemList()[0]->item_id, "product-01-01");
    EXPECT_EQ(storage.getItemQtyByID("product-01-02"), 1);
    EXPECT_TRUE(hasAction(newActions(), "harvest",
                          {{"production_id", "P2"},
                           {"world_object_id", "u1-productionbuilding-01.1"},
                           {"item_id", "product-01-02"}}));
    // A tap that collects something does not open the production menu as well.
    EXPECT_EQ(scene()->getChildByName("ProductionMenu"), nullptr);

    frames(60);
    // The barn now holds 1 of 1, so this tap changes neither the list nor the stock, and the
    // production menu opens.
    tap(pointOnSkeleton(bakery->getSkin()));
    EXPECT_EQ(bakery->getCompletedItemList().size(), 1u);
    EXPECT_EQ(storage.getItemQtyByID("product-01-01"), 0);
    EXPECT_NE(scene()->getChildByName("ProductionMenu"), nullptr);
    // Clears the pointer to barn, which would dangle once this function returns.
    storage.setBarnInfo(nullptr);
}

// One row of expectations per kind. The create function returns the base type, so one loop can
// check all kinds, and grid is a single number because the footprints are square.
struct KindCase {
    Machine* (*create)();
    const char* modelId;
    float width, height;
    float grid;
    Vec2 completedOffset;
    const char* boxPrefix;
    std::vector<std::string> items;
};

TEST_F(MachineTest, EachKindHasItsModelSizeFootprintOffsetsBoxAndProducts) {
    // The lambdas capture nothing, so they convert to the plain function pointer in KindCase. The
    // box prefix follows the grid: 2 gives "2x2", 3 gives "3x3" and 4 gives "4x4".
    const std::vector<KindCase> cases = {
        {[]() -> Machine* { return Bakery::create(); },
         "productionbuilding-01",
         356,
         392,
         3,
         Vec2(0, 120),
         "3x3",
         {"help", "product-01-01", "product-01-02", "product-01-03"}},
        {[]() -> Machine* { return Feedmill::create(); },
         "productionbuilding-02",
         430,
         410,
         3,
         Vec2(-25, 80),
         "3x3",
         {"help", "feed-01", "feed-02", "feed-03"}},
        {[]() -> Machine* { return Dairy::create(); },
         "productionbuilding-03",
         604,
         554,
         4,
         Vec2(-30, 140),
         "4x4",
         {"help", "product-03-01", "product-03-02", "product-03-03"}},
        {[]() -> Machine* { return SugarMill::create(); },
         "productionbuilding-04",
         286,
         270,
         2,
         Vec2(-35, 50),
         "2x2",
         {"help", "product-04-01", "product-04-02", "product-04-03"}},
        {[]() -> Machine* { return PopcornPot::create(); },
         "productionbuilding-05",
         398,
         325,
         3,
         Vec2(-15, 130),
         "3x3",
         {"help", "product-05-01"}},
        {[]() -> Machine* { return BbqGrill::create(); },
         "productionbuilding-06",
         318,
         260,
         2,
         Vec2(0, 40),
         "2x2",
         {"help", "product-06-01", "product-06-02"}},
        {[]() -> Machine* { return PieOven::create(); },
         "productionbuilding-07",
         380,
         430,
         3,
         Vec2(0, 120),
         "3x3",
         {"help", "product-07-01"}},
    };
    for (const KindCase& c : cases) {
        // Adds the model ID to each failure in this round, since the checks look alike for all
        // kinds.
        SCOPED_TRACE(c.modelId);
        Machine* machine = c.create();
        ASSERT_NE(machine, nullptr);
        root->addChild(machine);
        EXPECT_EQ(machine->getWorldObjectModelID(), c.modelId);
        EXPECT_EQ(machine->getContentSize(), eng::Size(c.width, c.height));
        EXPECT_EQ(machine->getGridSize(), eng::Size(c.grid, c.grid));
        EXPECT_EQ(machine->getCompletedMenuPosOffset(), c.completedOffset);
        // Help mark, menu anchor and pick-up offset are compared with fixed values because the
        // kinds share them.
        EXPECT_EQ(machine->getHelpMarkPosition(), Vec2(60, 40));
        EXPECT_EQ(machine->getSubMenuAnchorPoint(), Vec2(0.3f, 0));
        EXPECT_EQ(machine->getPickUpOffset(), 20.0f);
        EXPECT_TRUE(machine->getIsMovable() && machine->getIsFlipable());
        EXPECT_EQ(machine->getItemIDList(), c.items);
        EXPECT_EQ(machine->getBoxAnimationPrefix(), c.boxPrefix);
        EXPECT_NE(machine->getVirtual3DBounding(), nullptr);
        // Made before the record is known; every product has a yield.
        EXPECT_NE(machine->getChildByName("Skin"), nullptr);
        // The loop starts at 1 because the first entry, "help", is not a product and has no yield
        // to check.
        for (size_t i = 1; i < c.items.size(); ++i) {
            EXPECT_GT(WorldObjectManager::getInstance()->getNumOfReward(c.items[i]), 0);
        }
        // Starting the box removes the skin made at creation. The animation's name is the prefix
        // plus the state, such as "2x2_working" for the sugar mill.
        machine->initConstructionBox();
        EXPECT_EQ(machine->getChildByName("Skin"), nullptr);
        EXPECT_EQ(animationOn(machine->getConstructionBox(), Machine::kBoxWorkingTrack),
                  std::string(c.boxPrefix) + "_working");
    }
}

// On a visited farm the machine keeps its queue as it is.
TEST_F(MachineTest, AMachineOnAVisitedFarmNeitherCompletesJobsNorChangesState) {
    PopcornPot* pot = add<PopcornPot>();
    // Ownership is set before the record is loaded, so the pot already knows it is a visitor's
    // view while it is being built.
    pot->setIsBelongToPlayer(false);
    ProductionBuildingData* record =
        storedRecord("u2-productionbuilding-05.1", "productionbuilding-05", true);
    record->world_id = "u2-farm";
    // This job ended a second ago. On the player's own farm the first frame would complete it;
    // here three frames leave it in the queue.
    record->pushBackProduction(job("P1", "product-05-01", kStart - 1000));
    pot->createNewInstanceByDataClass(record);
    frames(3);
    EXPECT_TRUE(pot->getCompletedItemList().empty());
    EXPECT_EQ(record->getProductions().size(), 1u);
    // A visited machine is not added to the player's count, from which the number in a new
    // machine's ID is taken.
    EXPECT_EQ(WorldObjectManager::getInstance()->getNumOfObject("productionbuilding-05"), 0);
}

// Menus the machine keeps may be removed by others (the camera closes them
// during a fling): the machine forgets them instead of touching them.
TEST_F(MachineTest, MenusRemovedByOthersAreForgotten) {
    SugarMill* mill = add<SugarMill>();
    mill->createNewInstanceByDataClass(
        storedRecord("u1-productionbuilding-04.1", "productionbuilding-04", true));
    mill->callOnClickMenu();
    // The same node is reached in two ways, through the machine and by name through the scene, and
    // both have to agree.
    MachineOnClickMenu* menu = mill->getSubMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(scene()->getChildByName("ProductionMenu"), menu);
    // A second menu does not open over the first.
    mill->callOnClickMenu();
    EXPECT_EQ(mill->getSubMenu(), menu);

    // The menu is removed through the scene, without telling the mill, so getSubMenu must notice
    // on its own and return null.
    scene()->removeChildByName("ProductionMenu", true);
    EXPECT_EQ(mill->getSubMenu(), nullptr);
    mill->getCompletedMenu()->removeFromParentAndCleanup(true);
    EXPECT_EQ(mill->getCompletedMenu(), nullptr);
    // Refreshing with no completed menu left must do nothing harmful. The last two lines pass by
    // running through without a crash.
    mill->refreshItemCompletedMenu();
    frames(2);
}

TEST_F(MachineTest, TheOnClickMenuQueuesJobsBehindEachOtherUntilTheQueueIsFull) {
    BbqGrill* grill = add<BbqGrill>();
    ProductionBuildingData* record =
        storedRecord("u1-productionbuilding-06.1", "productionbuilding-06", true);
    // Three places in the queue are enough to show the refusal for lack of ingredients and the
    // refusal for lack of room separately.
    record->capacity = 3;
    grill->createNewInstanceByDataClass(record);
    grill->callOnClickMenu();
    MachineOnClickMenu* menu = grill->getSubMenu();
    ASSERT_NE(menu, nullptr);
    // A job takes two of each ingredient; three of each feed only one.
    storage.addItemQtyByID("rawproduct-01", 3);
    storage.addItemQtyByID("rawproduct-03", 3);
    // The first job takes 2 of the 3 pieces of each ingredient and leaves 1.
    EXPECT_TRUE(menu->addNewJob("product-06-01", true));
    EXPECT_EQ(storage.getItemQtyByID("rawproduct-01"), 1);
    EXPECT_EQ(storage.getItemQtyByID("rawproduct-03"), 1);
    // One piece is too few for a second job. The refusal takes nothing, so the stock stays at 1
    // and the queue at one job.
    EXPECT_FALSE(menu->addNewJob("product-06-01", true));
    EXPECT_EQ(storage.getItemQtyByID("rawproduct-01"), 1);
    EXPECT_EQ(record->getProductions().size(), 1u);

    // Each job starts when the last one queued ends, not the first.
    storage.addItemQtyByID("rawproduct-01", 5);
    // The stock is now 1 + 5 = 6 of each. Two more jobs use 4 and leave 2.
    storage.addItemQtyByID("rawproduct-03", 5);
    const int duration = StaticDataManager::getInstance()->getItemProduceDuration("product-06-01");
    EXPECT_TRUE(menu->addNewJob("product-06-01", true));
    EXPECT_TRUE(menu->addNewJob("product-06-01", true));
    // The 2 pieces left would pay for another job, so this refusal comes from the full queue of
    // three and not from the stock.
    EXPECT_FALSE(menu->addNewJob("product-06-01", true));
    EXPECT_EQ(storage.getItemQtyByID("rawproduct-01"), 2);
    ASSERT_EQ(record->getProductions().size(), 3u);
    // The counter has 64 bits so that place * duration * 1000 is computed in 64 bits. The first
    // job ends one duration after kStart, the second two and the third three.
    int64_t place = 0;
    for (const ProductionData* job : record->getProductions()) {
        ++place;
        EXPECT_NEAR(job->finish_time, kStart + place * duration * 1000, 1000) << place;
    }
    // The ID was given by the menu when it queued the job, so it is read back from the last entry
    // of the queue.
    EXPECT_TRUE(hasAction(newActions(), "produce",
                          {{"production_id", record->getProductions().back()->production_id},
                           {"sub_class", "production_building"},
                           {"world_object_model_id", "productionbuilding-06"},
                           {"world_object_id", "u1-productionbuilding-06.1"},
                           {"item_id", "product-06-01"}}));
}

}  // namespace
