/*
 * Checks how ranch animals move through their states: hungry, eating, walking or idling, finished,
 * harvested and hungry again. Feeding creates a production job held by the animal's producer info,
 * and makeDue() sets that job's finish time to now so that the next frame ends it. The tests
 * follow this cycle or force a state with changeState(), then look at animation tracks, storage
 * quantities, written actions and messages. Others cover steering inside the pen's grid, the
 * progress bar, touches, and a carried chicken dropped on a pen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/events/touch.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/ui/farm/product_progress_bar_menu.h"
#include "game/ui/farm/ranch_on_click_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/ranch_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

class RanchAnimalTest : public RanchTest {
protected:
    // Seconds the animal's skin takes for the animation.
    static float lengthOf(RanchAnimal* animal, const std::string& name) {
        // A missing skin or an unknown animation gives 0, so a wait built on it shrinks to its
        // added margin instead of crashing on null.
        auto* skin = animal->getChildByName<eng::SkeletonAnimation*>("Skin");
        const eng::Animation* animation = skin ? skin->findAnimation(name) : nullptr;
        return animation ? animation->getDuration() : 0.0f;
    }
};

struct KindCase {
    const char* name;
    const char* model;
    const char* product;
    eng::Size size;
    float radius;
    float speed;
    // Seconds between two picks of a walking direction, as given by getWalkActionTimer().
    float walkPeriod;
    float skinScale;
    // The animations a hungry animal may show. The pig has several, and the test accepts whichever
    // is playing.
    std::vector<std::string> starve;
};

TEST_F(RanchAnimalTest, EachKindStartsHungryWithItsOwnSizePaceAndLook) {
    const KindCase cases[] = {
        {"chicken",
         "productproducer-01",
         "rawproduct-01",
         eng::Size(50, 60),
         30,
         20,
         3,
         0.35f,
         {"starve_A"}},
        {"cow",
         "productproducer-02",
         "rawproduct-02",
         eng::Size(140, 140),
         66,
         24,
         4,
         1.0f,
         {"starve_A"}},
        {"pig",
         "productproducer-03",
         "rawproduct-03",
         eng::Size(110, 110),
         36,
         22,
         5,
         0.7f,
         {"hungry", "hungry_look", "hungry_look2", "hungry_look3"}},
    };
    // Matched with cases by index, so both arrays have to keep the order chicken, cow, pig.
    Ranch* pens[] = {pen<ChickenRanch>(), pen<CowRanch>(), pen<PigRanch>()};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const KindCase& c = cases[i];
        SCOPED_TRACE(c.name);
        RanchAnimal* animal = addAnimal(pens[i]);
        ASSERT_NE(animal, nullptr);
        EXPECT_TRUE(isIn(animal, RanchAnimalState::Starve));
        EXPECT_TRUE(animal->getIsStarve());
        EXPECT_FALSE(animal->getIsFinish());
        // A new animal has no job; one appears with the first feed.
        EXPECT_EQ(animal->getProducerInfo()->getProductionData(), nullptr);
        EXPECT_EQ(animal->getWorldObjectModelID(), c.model);
        EXPECT_EQ(animal->getProdID(), c.product);
        EXPECT_EQ(animal->getContentSize().width, c.size.width);
        EXPECT_EQ(animal->getContentSize().height, c.size.height);
        EXPECT_FLOAT_EQ(animal->getBoundingSphereRadius(), c.radius);
        EXPECT_FLOAT_EQ(animal->getSpd(), c.speed);
        EXPECT_FLOAT_EQ(animal->getWalkActionTimer(), c.walkPeriod);
        auto* skin = animal->getChildByName<eng::SkeletonAnimation*>("Skin");
        ASSERT_NE(skin, nullptr);
        EXPECT_FLOAT_EQ(skin->getScaleX(), c.skinScale);
        const std::string starving = animationOn(animal, RanchAnimal::kStarveTrack);
        EXPECT_NE(std::find(c.starve.begin(), c.starve.end(), starving), c.starve.end())
            << starving;
    }
}

// Takes one hen through the full cycle and repeats feeding and collecting at moments when they
// must be refused. The quantities, the job id and the written actions saved on the way show that
// those refusals had no side effects.
TEST_F(RanchAnimalTest, AFedChickenEatsWalksFinishesIsCollectedAndGetsHungryAgain) {
    ChickenRanch* ranch = pen<ChickenRanch>();
    RanchAnimal* hen = addAnimal(ranch);
    const int feedBefore = storage.getItemQtyByID("feed-01");
    // Set before feeding, because the "fed" message goes to the tutorial that is running at that
    // moment.
    tutorials.running = "ranch_feed_tutorial";

    ASSERT_TRUE(feed(ranch, hen));
    // Only the tutorial that runs hears of it.
    EXPECT_EQ(messageCount("ranch_feed_tutorial", "fed"), 1);
    EXPECT_EQ(messageCount("cowranch_buy_tutorial", "fed"), 0);
    EXPECT_TRUE(isIn(hen, RanchAnimalState::Eat));
    EXPECT_FALSE(hen->getIsStarve());
    // One feed costs one unit of feed-01. The refused feeds further down must leave the stock at
    // this same value.
    EXPECT_EQ(storage.getItemQtyByID("feed-01"), feedBefore - 1);
    const ProductionData* job = hen->getProducerInfo()->getProductionData();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->item_id, "rawproduct-01");
    EXPECT_EQ(job->world_object_id, hen->getName());
    // The fixture gives rawproduct-01 a duration of 300 seconds, while finish times are in
    // milliseconds, hence the factor 1000.
    EXPECT_EQ(job->finish_time, nowMs() + 300 * 1000);
    EXPECT_TRUE(hasAction(newActions(), "produce",
                          {{"production_id", job->production_id},
                           {"sub_class", "producer"},
                           {"world_object_model_id", "ranchbuilding-01"},
                           {"world_object_id", hen->getName()},
                           {"item_id", "rawproduct-01"}}));
    EXPECT_EQ(animationOn(hen, RanchAnimal::kEatTrack), "eat");
    // Feeding an animal that is eating changes nothing.
    EXPECT_FALSE(feed(ranch, hen));
    // Both ways in are tried: feed() goes through the menu's addNewJob(), this call goes straight
    // to the ranch.
    EXPECT_FALSE(ranch->feedAnimal(hen));

    seconds(lengthOf(hen, "eat") + 0.1f);
    // Either state is fine here; what matters is that the hen has stopped eating while its job
    // still runs.
    EXPECT_TRUE(isIn(hen, RanchAnimalState::Walk) || isIn(hen, RanchAnimalState::Idle));
    // Done eating but not yet collected: one feed makes one product.
    const std::string jobId = job->production_id;
    // The id and the due time are copied because the job is fetched again below. Comparing through
    // the old pointer could compare the job with itself, and the id is needed even after the
    // harvest has removed the job.
    const int64_t due = job->finish_time;
    const std::string written = newActions();
    EXPECT_FALSE(feed(ranch, hen));
    EXPECT_FALSE(ranch->feedAnimal(hen));
    EXPECT_EQ(storage.getItemQtyByID("feed-01"), feedBefore - 1);
    job = hen->getProducerInfo()->getProductionData();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->production_id, jobId);
    EXPECT_EQ(job->finish_time, due);
    // Unchanged text means that the refused feeds wrote no action at all.
    EXPECT_EQ(newActions(), written);
    EXPECT_FALSE(isIn(hen, RanchAnimalState::Eat));

    makeDue(hen);
    EXPECT_TRUE(isIn(hen, RanchAnimalState::Finish));
    EXPECT_TRUE(hen->getIsFinish());
    const std::string finish = animationOn(hen, RanchAnimal::kFinishTrack);
    EXPECT_TRUE(finish == "finish_A" || finish == "finish_B") << finish;
    // However long it waits, it stays finished.
    seconds(10.0f);
    EXPECT_TRUE(isIn(hen, RanchAnimalState::Finish));
    // A different variant here would show that the finished state had been entered a second time.
    EXPECT_EQ(animationOn(hen, RanchAnimal::kFinishTrack), finish);

    const int eggs = storage.getItemQtyByID("rawproduct-01");
    ASSERT_TRUE(ranch->harvestAnimal(hen));
    EXPECT_TRUE(isIn(hen, RanchAnimalState::Harvest));
    EXPECT_EQ(storage.getItemQtyByID("rawproduct-01"), eggs + 1);
    EXPECT_EQ(hen->getProducerInfo()->getProductionData(), nullptr);
    // The flags run ahead of the state: the job is gone and the hen counts as hungry while its
    // harvest animation is still playing.
    EXPECT_TRUE(hen->getIsStarve());
    EXPECT_FALSE(hen->getIsFinish());
    // The producer no longer has a job to ask, so the action is matched against the id saved
    // before the harvest.
    EXPECT_TRUE(hasAction(newActions(), "harvest",
                          {{"production_id", jobId},
                           {"world_object_id", hen->getName()},
                           {"item_id", "rawproduct-01"}}));
    EXPECT_EQ(messageCount("ranch_collect_tutorial", "collected"), 1);
    // Collecting again while the harvest runs changes nothing.
    EXPECT_FALSE(ranch->harvestAnimal(hen));

    // Two animations lie between collecting and hunger: "harvest" ends in Activate, and "stand_B"
    // ends in Starve. The extra 0.1 s carries the clock safely past each end.
    seconds(lengthOf(hen, "harvest") + 0.1f);
    EXPECT_TRUE(isIn(hen, RanchAnimalState::Activate));
    EXPECT_EQ(animationOn(hen, RanchAnimal::kActivateTrack), "stand_B");
    seconds(lengthOf(hen, "stand_B") + 0.1f);
    EXPECT_TRUE(isIn(hen, RanchAnimalState::Starve));
    EXPECT_EQ(animationOn(hen, RanchAnimal::kStarveTrack), "starve_A");
}

// A due job has to win whichever of the three states the cow is in. Each round uses a fresh cow in
// its own call to pen(), as the last one stays finished.
TEST_F(RanchAnimalTest, ADueJobFinishesAnAnimalThatWalksIdlesOrEats) {
    for (State<RanchAnimal>* state :
         {&RanchAnimalState::Walk, &RanchAnimalState::Idle, &RanchAnimalState::Eat}) {
        RanchAnimal* cow = addAnimal(pen<CowRanch>());
        ASSERT_TRUE(feed(cow->getRanch(), cow));
        // Feeding comes first because makeDue() needs a job to change. It leaves the cow eating,
        // so the state under test is forced afterwards.
        cow->getAI()->changeState(*state);
        makeDue(cow);
        EXPECT_TRUE(isIn(cow, RanchAnimalState::Finish));
        // The end of the idle or eat animation no longer pulls it back.
        seconds(3.0f);
        EXPECT_TRUE(isIn(cow, RanchAnimalState::Finish));
    }
}

// The pig has its own animation names and no visible stop in Activate: it is in Starve as soon as
// "ready_to_hungry" is over, where the hen would still play "stand_B".
TEST_F(RanchAnimalTest, APigWalksAndIdlesInItsOwnAnimationsAndActivatesAtOnce) {
    PigRanch* ranch = pen<PigRanch>();
    RanchAnimal* pig = addAnimal(ranch);
    ASSERT_TRUE(feed(ranch, pig));
    EXPECT_EQ(animationOn(pig, RanchAnimal::kEatTrack), "production_eat");
    pig->getAI()->changeState(RanchAnimalState::Walk);
    EXPECT_EQ(animationOn(pig, RanchAnimal::kWalkTrack), "production_RUN");
    pig->getAI()->changeState(RanchAnimalState::Idle);
    EXPECT_EQ(animationOn(pig, RanchAnimal::kIdleTrack), "production_look");

    makeDue(pig);
    EXPECT_EQ(animationOn(pig, RanchAnimal::kFinishTrack), "ready_wait");
    ASSERT_TRUE(ranch->harvestAnimal(pig));
    EXPECT_EQ(animationOn(pig, RanchAnimal::kHarvestTrack), "ready_to_hungry");
    seconds(lengthOf(pig, "ready_to_hungry") + 0.1f);
    EXPECT_TRUE(isIn(pig, RanchAnimalState::Starve));
}

// A hen is given a position and a heading that must fail, and one frame later its velocity has to
// be zero.
TEST_F(RanchAnimalTest, AWalkerStopsAtOnceWhenItsProbeLeavesTheGridOrMeetsABlockedCell) {
    struct Case {
        const char* name;
        Vec2 at;
        Vec2 heading;
    };
    // Chicken pen: (1, 2) is free; (0, 0) and everything above row 0 is not.
    const Case cases[] = {
        {"off the grid", Vec2(288, 136), Vec2(0, 1)},
        {"into a blocked cell", Vec2(288, 60), Vec2(1, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RanchAnimal* hen = addAnimal(pen<ChickenRanch>());
        hen->getAI()->changeState(RanchAnimalState::Walk);
        // Restarts the walk period, so no new direction replaces the heading chosen below.
        hen->setActionLifeTime(0);
        hen->setPosition(c.at);
        // Far enough that one step's probe lands outside the free cells.
        hen->setBoundingSphereRadius(300);
        hen->setVelocity(c.heading);
        seconds(1.0f / 60.0f);
        EXPECT_EQ(hen->getVelocity().x, 0.0f);
        EXPECT_EQ(hen->getVelocity().y, 0.0f);
        // It stands until the next period picks a new direction.
        const Vec2 stood = hen->getPosition();
        // Back to the chicken's normal radius, so the oversized probe plays no part in the waiting
        // that follows.
        hen->setBoundingSphereRadius(30);
        // For the chicken's 3 s period this waits 2.8 s. Together with the frame already run that
        // is about 2.82 s, just short of the next pick.
        seconds(hen->getWalkActionTimer() - 0.2f);
        EXPECT_EQ(hen->getPosition(), stood);
    }
}

TEST_F(RanchAnimalTest, AWalkerFollowsItsHeadingInsideThePen) {
    RanchAnimal* hen = addAnimal(pen<ChickenRanch>());
    hen->getAI()->changeState(RanchAnimalState::Walk);
    hen->setActionLifeTime(0);
    hen->setPosition(Vec2(288, 136));
    hen->setVelocity(Vec2(-20, 0));
    seconds(0.5f);
    // At 20 units a second, half a second covers 10 units, from 288 to about 278. The tolerance
    // allows for stepping in whole frames.
    EXPECT_NEAR(hen->getPositionX(), 288 - 10, 0.5f);
    EXPECT_FLOAT_EQ(hen->getPositionY(), 136);
}

TEST_F(RanchAnimalTest, TheChanceToIdleIsDrawnOncePerWalkPeriod) {
    std::vector<RanchAnimal*> hens;
    // Five pens of six give 30 hens; a pen holds no more than six, so one would not be enough for
    // a meaningful count.
    for (int round = 0; round < 5; ++round) {
        ChickenRanch* other = pen<ChickenRanch>();
        for (int i = 0; i < 6; ++i) hens.push_back(addAnimal(other));
    }
    for (RanchAnimal* hen : hens) {
        hen->getAI()->changeState(RanchAnimalState::Walk);
        hen->setActionLifeTime(0);
        // Standing still on a free cell, the hens cannot be affected by the edge of the grid,
        // which leaves the idle draw to be observed.
        hen->setVelocity(Vec2());
        hen->setPosition(Vec2(288, 136));
    }
    // A per-frame draw would idle most of them within a period.
    seconds(2.8f);
    for (RanchAnimal* hen : hens) EXPECT_TRUE(isIn(hen, RanchAnimalState::Walk));
    // The total goes from 2.8 to 3.1 s and so crosses the chicken's 3 s period once, giving each
    // hen one draw.
    seconds(0.3f);
    int idle = 0;
    for (RanchAnimal* hen : hens) idle += isIn(hen, RanchAnimalState::Idle) ? 1 : 0;
    // The draw is random, so only loose limits are set: from 1 to 19 of the 30 hens may be idle.
    // The fixture's fixed seed keeps the outcome repeatable.
    EXPECT_GT(idle, 0);
    EXPECT_LT(idle, 20);
}

TEST_F(RanchAnimalTest, InstantFinishFinishesOnceAndMovesTheBarToTheNextProducingAnimal) {
    CowRanch* ranch = pen<CowRanch>();
    RanchAnimal* first = addAnimal(ranch);
    RanchAnimal* second = addAnimal(ranch);
    ASSERT_TRUE(feed(ranch, first));
    ASSERT_TRUE(feed(ranch, second));
    ranch->callOnClickMenu();
    ASSERT_NE(ranch->getSubMenu(), nullptr);
    // Puts the bar on the first cow, so that its move to the second one can be seen.
    first->callProgressBar();

    // Changed by hand, without a frame passing. makeDue() would let the cow finish in its own
    // update and leave instantFinish() nothing to do.
    first->getProducerInfo()->getProductionData()->finish_time = nowMs();
    EXPECT_TRUE(first->instantFinish());
    EXPECT_TRUE(isIn(first, RanchAnimalState::Finish));
    auto* bar = scene()->getChildByName<ProductProgressBarMenu*>(ProductProgressBarMenu::kNodeName);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getOwner(), second);
    EXPECT_TRUE(ranch->getSubMenu()->getIsCollectorActive());
    EXPECT_EQ(messageCount("ranch_feed_tutorial", "intfin"), 1);

    // The first cow is already finished, so this call must return false and send no second
    // message.
    EXPECT_FALSE(first->instantFinish());
    EXPECT_EQ(messageCount("ranch_feed_tutorial", "intfin"), 1);
}

TEST_F(RanchAnimalTest, ATapOnAHungryAnimalOpensThePensMenuAndGoesOnToThePen) {
    CowRanch* ranch = pen<CowRanch>();
    RanchAnimal* hungry = addAnimal(ranch);
    RanchAnimal* fed = addAnimal(ranch);
    ASSERT_TRUE(feed(ranch, fed));
    // The cows stand 250 units apart, more than their width of 140, so a tap on one does not also
    // hit the other.
    hungry->setPosition(Vec2(250, 150));
    fed->setPosition(Vec2(500, 150));
    seconds(1.0f / 60.0f);

    tap(pointOnAnimal(hungry));
    EXPECT_NE(dynamic_cast<RanchOnClickMenu*>(scene()->getChildByName("ProductionMenu")), nullptr);
    // The pen took the touch on: its tap shows the bar of the first job.
    auto* bar = scene()->getChildByName<ProductProgressBarMenu*>(ProductProgressBarMenu::kNodeName);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getOwner(), fed);

    // Removed so that the bar found after the press cannot be the one shown by the earlier tap.
    bar->removeFromParent();
    // Touch down only: a claimed touch shows the tapped animal's bar at once.
    press(pointOnAnimal(fed));
    bar = scene()->getChildByName<ProductProgressBarMenu*>(ProductProgressBarMenu::kNodeName);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getOwner(), fed);
    release(pointOnAnimal(fed));
}

TEST_F(RanchAnimalTest, AVisitedFarmsAnimalsAndSecondFingersAreNotClaimed) {
    RanchAnimal* cow = addAnimal(pen<CowRanch>());
    ASSERT_TRUE(feed(cow->getRanch(), cow));
    // A touch with id 1 is refused although the cow is fed and the farm is the player's own. Under
    // the same conditions the touch with id 0 is accepted at the end.
    eng::Touch* second = eng::Touch::create(1, pointOnAnimal(cow));
    EXPECT_FALSE(cow->onTouchBegan(second, nullptr));
    eng::Touch* first = eng::Touch::create(0, pointOnAnimal(cow));
    WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::FRIEND);
    EXPECT_FALSE(cow->onTouchBegan(first, nullptr));
    // The same touch and the same cow are used again, so the difference in the result comes from
    // whose farm is shown.
    WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::SELF);
    EXPECT_TRUE(cow->onTouchBegan(first, nullptr));
}

// A chicken bought in the shop, carried over the farm and dropped.
TEST_F(RanchAnimalTest, ACarriedChickenJoinsOnlyAChickenRanchWithRoom) {
    struct Case {
        const char* name;
        Ranch* target;  // null: bare ground
        // Animals added before the drop; 6 fills a chicken ranch to its capacity.
        int fill;
        // Whether the carried skin takes the accepting tint; in the other cases it must be red.
        bool cyan;
        bool joins;
    };
    const Vec2 penTile(1, 4);
    const Case cases[] = {
        {"a chicken ranch with room", pen<ChickenRanch>(penTile), 0, true, true},
        {"a full chicken ranch", pen<ChickenRanch>(penTile), 6, false, false},
        {"a cow ranch", pen<CowRanch>(penTile), 0, false, false},
        {"bare ground", nullptr, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the case's pen stands on the tile.
        for (Ranch* other : {cases[0].target, cases[1].target, cases[2].target})
            other->setGridIsBlocked(penTile, false);
        // Leaves the tile blocked for this case's pen alone. For bare ground it stays free.
        if (c.target) c.target->setGridIsBlocked(penTile, true);
        // The spawn action is matched by the pen's id further down, so a pen without one is set up
        // as a new instance first.
        if (c.target && c.target->getRanchInfo()->world_object_id.empty())
            c.target->createNewInstance();
        for (int i = 0; i < c.fill; ++i) c.target->addAnimals(false);
        const size_t before = c.target ? c.target->getAnimalList().size() : 0;
        // The length of the text so far. Cutting there later hides the actions written by earlier
        // cases and by filling the pen.
        const size_t actionsBefore = newActions().size();

        Chicken* carried = Chicken::create();
        root->addChild(carried);
        carried->setMap(WorldObjectManager::getInstance()->getMap());
        carried->setMapLayer(layer);
        carried->setIsReady(true);
        // Has to come before onMovingAction(), whose tint depends on what stands under the touch
        // point.
        carried->setCurTouchPoint(pointOn(penTile));
        carried->onMovingAction();
        const eng::Color3B tint = carried->getChildByName("Skin")->getColor();
        EXPECT_EQ(tint, c.cyan ? eng::Color3B(125, 250, 250) : eng::Color3B(255, 0, 0));

        carried->exitMovingAction();
        // The remaining checks read the target pen, and bare ground has none.
        if (!c.target) continue;
        EXPECT_EQ(c.target->getAnimalList().size(), before + (c.joins ? 1 : 0));
        // A full pen of the kind refuses; another kind leaves IsReady alone.
        const bool sameKind = c.target->getWorldObjectModelID() == "ranchbuilding-01";
        // The flag was set to true above. It stays true for the ranch with room, turns false for
        // the full one, and stays true over the cow ranch even though the chicken does not join
        // there.
        EXPECT_EQ(carried->getIsReady(), sameKind ? c.joins : true);
        // Cast to bool because the action must be absent in some cases, so its presence is
        // compared with joins instead of simply being expected.
        EXPECT_EQ(
            static_cast<bool>(hasAction(newActions().substr(actionsBefore), "spawn",
                                        {{"home_id", c.target->getRanchInfo()->world_object_id},
                                         {"world_object_model_id", "productproducer-01"}})),
            c.joins);
    }
}

}  // namespace
}  // namespace farmtest
