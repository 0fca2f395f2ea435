/*
 * Runs the chicken, cow and pig pens through their life on a test farm: placing, restoring from a
 * saved record, buying and feeding animals, collecting, opening menus by touch, and removal. A
 * typical test places a pen, gives it a record that savedPen has registered with the world object
 * manager, and reads the outcome from the animals' states, the pen's record, the storage, the
 * written actions and the children of the scene. The record has to reach the pen before saved
 * animals can be looked at, because createNewInstanceByDataClass is what builds them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/physics/physics_body.h"
#include "engine/resources/user_default.h"
#include "engine/scene/scene.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/ui/farm/product_progress_bar_menu.h"
#include "game/ui/farm/ranch_on_click_menu.h"
#include "game/ui/farm/shop_menu.h"
#include "game/world/map_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/ranch_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

// Adds a builder for saved records to the ranch fixture, so that a test can start with animals in
// chosen states instead of feeding them and waiting.
class RanchKindTest : public RanchTest {
protected:
    // A saved pen of the model; one animal per entry: no job (-1), or a job
    // due after that many seconds.
    RanchData* savedPen(const std::string& model, const std::string& animalModel,
                        const std::vector<long long>& jobs) {
        // The pen's id ends in .1 whatever the test does, so two saved pens of one model in the
        // same test would share an id.
        auto record = std::make_unique<RanchData>();
        record->world_object_id = "me-" + model + ".1";
        record->world_object_model_id = model;
        record->sub_class = "ranch_building";
        for (size_t i = 0; i < jobs.size(); ++i) {
            // Animals are numbered from 1: with the model productproducer-02, entry 0 becomes
            // me-productproducer-02.1. The raw pointer is handed to the record by addAnimal and is
            // not deleted here.
            auto* animal = new ProducerData();
            animal->world_object_id = "me-" + animalModel + "." + std::to_string(i + 1);
            animal->world_object_model_id = animalModel;
            animal->home_id = record->world_object_id;
            // A negative entry leaves the animal without production data, and it is restored
            // hungry. An entry of 0 does make a job, one due at this very moment, and the animal
            // is restored finished.
            if (jobs[i] >= 0) {
                auto* job = new ProductionData();
                job->production_id = "job" + std::to_string(i);
                // The product takes the last two characters of the animal's model, so
                // productproducer-02 gives rawproduct-02. A model of fewer than two characters
                // would make substr throw.
                job->item_id = "rawproduct-" + animalModel.substr(animalModel.size() - 2);
                // Finish times are absolute and in milliseconds: an entry of 120 is due 120000 ms
                // after nowMs().
                job->finish_time = nowMs() + jobs[i] * 1000;
                animal->setProduction(job);
            }
            record->addAnimal(animal);
        }
        // Taken before the move, which leaves the unique_ptr empty. The returned pointer holds
        // good for as long as the manager keeps the data.
        RanchData* kept = record.get();
        world()->addWorldObjectData(std::move(record));
        return kept;
    }
    // Visits every column and row and counts the cells that are not blocked. The chicken pen's 3 x
    // 5 grid has 15 cells, so its 7 free ones mean 8 blocked.
    static int freeCells(Ranch* ranch) {
        StaggeredMap* cells = ranch->getMapManager()->getStaggeredMap();
        int free = 0;
        for (int c = 0; c < cells->getWidth(); ++c) {
            for (int r = 0; r < cells->getHeight(); ++r)
                free += cells->getCell(c, r)->getIsBlocked() ? 0 : 1;
        }
        return free;
    }
};

TEST_F(RanchKindTest, EachKindHasItsGridFreeCellsMaximumAndItems) {
    struct Case {
        Ranch* ranch;
        const char* model;
        const char* animal;
        int columns, rows, free, most;
        std::vector<std::string> items;
    };
    // All three pens stand on the fixture's default tile. They may overlap because the checks
    // below read each pen's own grid and list and send no touches.
    const Case cases[] = {
        {pen<ChickenRanch>(),
         "ranchbuilding-01",
         "productproducer-01",
         3,
         5,
         7,
         6,
         {"feed-01", "ranch-item-chicken"}},
        {pen<CowRanch>(),
         "ranchbuilding-02",
         "productproducer-02",
         4,
         8,
         15,
         5,
         {"feed-02", "ranch-item-cow"}},
        {pen<PigRanch>(),
         "ranchbuilding-03",
         "productproducer-03",
         4,
         8,
         14,
         5,
         {"feed-03", "ranch-item-pig"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(c.ranch->getWorldObjectModelID(), c.model);
        EXPECT_EQ(c.ranch->getRanchAnimalID(), c.animal);
        EXPECT_EQ(c.ranch->getItemIDList(), c.items);
        StaggeredMap* cells = c.ranch->getMapManager()->getStaggeredMap();
        EXPECT_EQ(cells->getWidth(), c.columns);
        EXPECT_EQ(cells->getHeight(), c.rows);
        EXPECT_EQ(freeCells(c.ranch), c.free);
        // Fills the pen to its maximum. The next call has to be refused with either value of the
        // flag, and the list must not grow past the maximum.
        for (int i = 0; i < c.most; ++i) EXPECT_TRUE(c.ranch->addAnimals(false)) << i;
        EXPECT_FALSE(c.ranch->addAnimals(false));
        EXPECT_FALSE(c.ranch->addAnimals(true));
        EXPECT_EQ(static_cast<int>(c.ranch->getAnimalList().size()), c.most);
        // Tags count up from 101 in the order of adding, so the sixth hen has 106 and the fifth
        // cow 105.
        EXPECT_EQ(c.ranch->getAnimalList().back()->getTag(), 100 + c.most);
    }
}

TEST_F(RanchKindTest, NewAnimalsStartOnASpawnTileAtRandomOffsets) {
    ChickenRanch* coop = pen<ChickenRanch>();
    RanchAnimal* a = addAnimal(coop);
    RanchAnimal* b = addAnimal(coop);
    // Tile (1, 2) of the 3 x 5 grid: its box starts at (192, 96).
    for (RanchAnimal* hen : {a, b}) {
        // The tile's middle is at x = 288, so a hen may stand from 192 to 384. In y the range runs
        // from 88 to 136, which is 8 below the box's start to 40 above it.
        EXPECT_GE(hen->getPositionX(), 192 + 96 - 96);
        EXPECT_LE(hen->getPositionX(), 192 + 96 + 96);
        EXPECT_GE(hen->getPositionY(), 96 + 40 - 48);
        EXPECT_LE(hen->getPositionY(), 96 + 40);
        // Animals hang on the pen's skin node, so the positions checked above are in the skin's
        // coordinates and not in those of the map.
        EXPECT_EQ(hen->getParent(), coop->getSkinNode());
        EXPECT_EQ(hen->getRanchMap(), coop->getMapManager());
    }
    EXPECT_NE(a->getPosition(), b->getPosition());

    // Cows start on (1, 4), (1, 5) or (2, 4) of the 4 x 8 grid.
    const Vec2 corners[] = {Vec2(192, 144), Vec2(288, 96), Vec2(384, 144)};
    CowRanch* pasture = pen<CowRanch>();
    // Five cows are the pen's maximum, so each of these calls still finds room.
    for (int i = 0; i < 5; ++i) {
        const Vec2 at = addAnimal(pasture)->getPosition();
        bool onASpawnTile = false;
        for (const Vec2& corner : corners) {
            // The same window as for the hens, taken from the tile's corner: for (192, 144) it is
            // x 192 to 384 and y 136 to 184. The windows overlap, so a cow may match more than
            // one, and a single match is enough.
            onASpawnTile = onASpawnTile || (at.x >= corner.x && at.x <= corner.x + 192 &&
                                            at.y >= corner.y - 8 && at.y <= corner.y + 40);
        }
        EXPECT_TRUE(onASpawnTile) << at.x << ", " << at.y;
    }
}

TEST_F(RanchKindTest, BoughtAnimalsJoinThePensRecordWithTheirOwnIdsAndASpawnAction) {
    CowRanch* ranch = pen<CowRanch>();
    // The pen needs its own record first, because the animals bought below are stored in it and
    // take its id as their home_id.
    ranch->createNewInstance();
    EXPECT_EQ(ranch->getRanchInfo()->world_object_id, "me-ranchbuilding-02.1");
    EXPECT_TRUE(hasAction(newActions(), "construct",
                          {{"world_object_id", "me-ranchbuilding-02.1"},
                           {"world_object_model_id", "ranchbuilding-02"}}));

    ASSERT_TRUE(ranch->addAnimals(true));
    ASSERT_TRUE(ranch->addAnimals(true));
    const auto& records = ranch->getRanchInfo()->getAnimals();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->world_object_id, "me-productproducer-02.1");
    EXPECT_EQ(records[1]->world_object_id, "me-productproducer-02.2");
    EXPECT_EQ(records[1]->home_id, "me-ranchbuilding-02.1");
    // The animal on the ranch and its saved entry are tied twice: by name, which is the record's
    // id, and by pointer, as the animal refers to the record's own entry and not to a copy.
    EXPECT_EQ(ranch->getAnimalList().at(1)->getName(), "me-productproducer-02.2");
    EXPECT_EQ(ranch->getAnimalList().at(1)->getProducerInfo(), records[1]);
    // Fetched once and kept, so that the count and the lookups below read the same text.
    const std::string actions = newActions();
    size_t spawns = 0;
    // Each search resumes one character after the last hit, so no action is counted twice. The
    // quotes are part of the search text and keep out longer words that contain it.
    for (size_t at = actions.find("\"spawn\""); at != std::string::npos;
         at = actions.find("\"spawn\"", at + 1))
        ++spawns;
    EXPECT_EQ(spawns, 2u);
    for (const ProducerData* record : records) {
        EXPECT_TRUE(hasAction(actions, "spawn",
                              {{"world_object_id", record->world_object_id},
                               {"home_id", "me-ranchbuilding-02.1"},
                               {"world_object_model_id", "productproducer-02"},
                               {"sub_class", "producer"}}));
    }
}

TEST_F(RanchKindTest, ARestoredPenHungryWalkingAndFinishedAnimalsAndTheirCounts) {
    CowRanch* ranch = pen<CowRanch>();
    // The entries -1, 120 and 0 give one animal without a job, one with two minutes to go and one
    // whose job is already due, in that order. The checks by index rely on the pen keeping the
    // record's order.
    ranch->createNewInstanceByDataClass(
        savedPen("ranchbuilding-02", "productproducer-02", {-1, 120, 0}));
    const eng::RefVector<RanchAnimal*> animals = ranch->getAnimalList();
    ASSERT_EQ(animals.size(), 3u);
    EXPECT_TRUE(isIn(animals.at(0), RanchAnimalState::Starve));
    EXPECT_TRUE(isIn(animals.at(1), RanchAnimalState::Walk));
    EXPECT_FALSE(animals.at(1)->getIsStarve());
    EXPECT_TRUE(isIn(animals.at(2), RanchAnimalState::Finish));
    EXPECT_EQ(animals.at(2)->getName(), "me-productproducer-02.3");
    EXPECT_EQ(animals.at(2)->getProducerInfo(), ranch->getRanchInfo()->getAnimals()[2]);
    // Restoring also feeds the manager's counts: one pen, and three animals whatever state they
    // are in.
    EXPECT_EQ(world()->getNumOfObject("ranchbuilding-02"), 1);
    EXPECT_EQ(world()->getNumOfObject("productproducer-02"), 3);
}

TEST_F(RanchKindTest, SurplusSavedAnimalsStayInTheRecordAndStillCountForNewIds) {
    ChickenRanch* coop = pen<ChickenRanch>();
    RanchData* saved =
        savedPen("ranchbuilding-01", "productproducer-01", {-1, -1, -1, -1, -1, -1, -1, -1});
    coop->createNewInstanceByDataClass(saved);
    // The pen houses its maximum of 6, but the record keeps all 8, so the two surplus animals are
    // not lost from the saved data. The manager counts 8 as well: an id numbered from a count of 6
    // would be .7, which a saved animal already has.
    EXPECT_EQ(coop->getAnimalList().size(), 6u);
    EXPECT_EQ(saved->getAnimals().size(), 8u);
    EXPECT_TRUE(log.contains("houses 6 of its 8 animals"));
    EXPECT_EQ(world()->getNumOfObject("productproducer-01"), 8);
}

TEST_F(RanchKindTest, AVisitedPensAnimalsTakeNoTouchesAndCountNothing) {
    CowRanch* ranch = CowRanch::create();
    // Placed by hand, since pen() would put it on the player's own farm.
    root->addChild(ranch);
    ranch->addToOtherWorldMap(world()->getMap(), layer, Vec2(1, 4), true);
    ranch->createNewInstanceByDataClass(savedPen("ranchbuilding-02", "productproducer-02", {120}));
    ASSERT_EQ(ranch->getAnimalList().size(), 1u);
    EXPECT_FALSE(ranch->getAnimalList().at(0)->getTouchListener()->isEnabled());
    // savedPen has put the record into this same manager, so the 0 also shows that registering
    // data does not count its animals by itself.
    EXPECT_EQ(world()->getNumOfObject("productproducer-02"), 0);
}

TEST_F(RanchKindTest, CollectingIntoAFullStoreIsRefusedWithAPopupAndTheAnimalStaysFinished) {
    CowRanch* ranch = pen<CowRanch>();
    ranch->createNewInstanceByDataClass(savedPen("ranchbuilding-02", "productproducer-02", {0}));
    RanchAnimal* cow = ranch->getAnimalList().at(0);
    // The capacity is lowered after the cow is restored as finished, so that lack of room is what
    // stands between her and the harvest. She must keep her finished state, or the milk would be
    // lost with the refusal.
    barn.capacity = 1;
    EXPECT_FALSE(ranch->harvestAnimal(cow));
    EXPECT_EQ(popupText(), text("warning.notEnoughCapacity"));
    EXPECT_TRUE(isIn(cow, RanchAnimalState::Finish));
    // Nor can a hungry animal be collected.
    barn.capacity = 100;
    // With room for 100 again, this refusal can come only from the animal, which is new and has
    // produced nothing.
    EXPECT_FALSE(ranch->harvestAnimal(addAnimal(ranch)));
}

TEST_F(RanchKindTest, TheMenusCollectorCollectsTheFinishedAnimalsItPasses) {
    CowRanch* ranch = pen<CowRanch>();
    ranch->createNewInstanceByDataClass(
        savedPen("ranchbuilding-02", "productproducer-02", {0, 120}));
    ranch->callOnClickMenu();
    RanchOnClickMenu* menu = ranch->getSubMenu();
    ASSERT_NE(menu, nullptr);
    // The collector is active because one of the two animals has finished.
    EXPECT_TRUE(menu->getIsCollectorActive());
    RanchAnimal* finished = ranch->getAnimalList().at(0);
    RanchAnimal* working = ranch->getAnimalList().at(1);
    // collectAt returns how many animals it collected. The working cow is tried first, as
    // collecting the finished one ends the collector and turns the menu to feeding.
    EXPECT_EQ(menu->collectAt(pointOnAnimal(working)), 0);
    EXPECT_EQ(menu->collectAt(pointOnAnimal(finished)), 1);
    EXPECT_EQ(storage.getItemQtyByID("rawproduct-02"), 1);
    EXPECT_FALSE(menu->getIsCollectorActive());
    EXPECT_TRUE(menu->getIsFeedActive());
}

TEST_F(RanchKindTest, FeedingWithoutFeedOffersTheMissingFeedAndChangesNothing) {
    CowRanch* ranch = pen<CowRanch>();
    RanchAnimal* cow = addAnimal(ranch);
    // Emptied after the cow is added, so the shortage is met at the moment of feeding.
    storage.setItemQtyByID("feed-02", 0);
    EXPECT_FALSE(feed(ranch, cow));
    EXPECT_NE(scene()->getChildByName("NotEnoughResMenu"), nullptr);
    EXPECT_TRUE(isIn(cow, RanchAnimalState::Starve));
    // A refused feeding must leave no trace: no job on the animal's record and no produce action
    // among the written ones, or the saved state would claim a job that no feed paid for.
    EXPECT_EQ(cow->getProducerInfo()->getProductionData(), nullptr);
    EXPECT_EQ(newActions().find("\"produce\""), std::string::npos);
}

// The feed goes through the base's offer with the feed as the product and
// the animal as the target: buying it feeds that animal.
TEST_F(RanchKindTest, BuyingTheMissingFeedFeedsTheAnimalItWasDroppedOn) {
    CowRanch* ranch = pen<CowRanch>();
    RanchAnimal* cow = addAnimal(ranch);
    storage.setItemQtyByID("feed-02", 0);
    ranch->callOnClickMenu();
    RanchOnClickMenu* menu = ranch->getSubMenu();
    ASSERT_NE(menu, nullptr);
    // False because the offer has opened instead. The menu hides meanwhile, and the offer keeps
    // the cow as its target so that the feeding can be repeated once the feed is there.
    EXPECT_FALSE(menu->feedAt(pointOnAnimal(cow)));
    auto* offer = scene()->getChildByName<NotEnoughResMenu*>(NotEnoughResMenu::kNodeName);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getProductID(), "feed-02");
    EXPECT_EQ(offer->getActionTarget(), cow);
    EXPECT_FALSE(menu->isVisible());
    // Exactly the price of the offer is added, so the balance of 0 checked below shows that the
    // whole total was charged.
    storage.addPremiumCoin(offer->getTotal());

    ASSERT_TRUE(tapMenuChild("NotEnoughResMenu/increase_storage_button"));
    EXPECT_EQ(scene()->getChildByName(NotEnoughResMenu::kNodeName), nullptr);
    EXPECT_NE(cow->getProducerInfo()->getProductionData(), nullptr);
    EXPECT_EQ(storage.getItemQtyByID("feed-02"), 0) << "bought, then eaten";
    EXPECT_EQ(storage.getPremiumCoin(), 0);
    EXPECT_TRUE(menu->isVisible()) << "the repeat came as a drag";
    const std::string actions = newActions();
    EXPECT_NE(actions.find("instant-buy"), std::string::npos);
    EXPECT_NE(actions.find("\"produce\""), std::string::npos);
}

TEST_F(RanchKindTest, ATapOnAnEmptyPenOpensTheShopAtItsAnimalAndOneWithAnimalsItsMenu) {
    CowRanch* ranch = pen<CowRanch>();
    // 96 points above the pen's position, which is the foot of its ground diamond, and so well
    // inside it.
    const Vec2 inside = ranch->getPosition() + Vec2(0, 96);
    tap(inside);
    auto* shop = scene()->getChildByName<ShopMenu*>(ShopMenu::kNodeName);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPage(), ShopMenu::ANIMAL_PAGE);
    EXPECT_EQ(shop->getHighlightedItem(), "productproducer-02");
    // Taken off the scene so that the second tap meets the pen and not an open shop.
    shop->removeFromParent();

    ranch->createNewInstanceByDataClass(
        savedPen("ranchbuilding-02", "productproducer-02", {-1, 120}));
    tap(inside);
    EXPECT_NE(dynamic_cast<RanchOnClickMenu*>(scene()->getChildByName("ProductionMenu")), nullptr);
    auto* bar = scene()->getChildByName<ProductProgressBarMenu*>(ProductProgressBarMenu::kNodeName);
    ASSERT_NE(bar, nullptr);
    // The bar belongs to the animal at index 1, the one with 120 s left. The hungry one before it
    // has no job to show.
    EXPECT_EQ(bar->getOwner(), ranch->getAnimalList().at(1));
}

TEST_F(RanchKindTest, ATouchInsideThePensNodeButOutsideItsGroundDiamondIsNotTaken) {
    CowRanch* ranch = pen<CowRanch>();
    // 4 x 4 tiles: the diamond's left corner is 384 left of and 192 above
    // the foot.
    EXPECT_TRUE(ranch->checkIsInRanchGrid(ranch->getPosition() + Vec2(-300, 192)));
    // With half-widths of 384 and 192 around a middle 192 above the foot, a point is inside while
    // |x|/384 + |y - 192|/192 is at most 1. (-300, 192) gives 0.78, (-300, 40) about 1.57 and
    // (300, 350) about 1.60.
    EXPECT_FALSE(ranch->checkIsInRanchGrid(ranch->getPosition() + Vec2(-300, 40)));
    EXPECT_FALSE(ranch->checkIsInRanchGrid(ranch->getPosition() + Vec2(300, 350)));
    tap(ranch->getPosition() + Vec2(-300, 40));
    // An empty pen answers a tap by opening the shop, so its absence shows that the touch was not
    // taken.
    EXPECT_EQ(scene()->getChildByName(ShopMenu::kNodeName), nullptr);
}

TEST_F(RanchKindTest, AClosedChickenRanchKeepsItsSkinAndAnimalsAndOpensOnItsFirstTouchEnd) {
    // Written before the pen is created, so that it comes up closed.
    eng::UserDefault::getInstance()->setBoolForKey("ranch_activate_tutorial", false);
    ChickenRanch* coop = pen<ChickenRanch>();
    EXPECT_FALSE(coop->getIsLaunched());
    EXPECT_NE(coop->getChildByName("CBSkin"), nullptr);
    EXPECT_EQ(coop->getChildByName("Skin"), nullptr);
    coop->createNewInstanceByDataClass(
        savedPen("ranchbuilding-01", "productproducer-01", {-1, 100}));
    // The skin exists although it is not yet a child of the pen. No parent keeps it alive, so the
    // pen has to hold it itself until it opens.
    eng::Node* skin = coop->getSkinNode();
    ASSERT_NE(skin, nullptr);
    // A frame drains the pool: the skin and its animals must outlive it.
    seconds(1.0f / 60.0f);
    eng::AutoreleasePool::getInstance()->drain();

    const Vec2 inside = coop->getPosition() + Vec2(0, 96);
    // The finger moves 60 points before it lifts, and the release still opens the pen.
    press(inside);
    drag(inside + Vec2(60, 0));
    release(inside + Vec2(60, 0));
    EXPECT_TRUE(coop->getIsLaunched());
    // The very node from before the launch becomes the child. A rebuilt skin would have left the
    // restored animals on the old one.
    EXPECT_EQ(coop->getChildByName("Skin"), skin);
    EXPECT_FALSE(coop->getChildByName("CBSkin")->isVisible());
    EXPECT_EQ(coop->getAnimalList().at(1)->getParent(), skin);
    EXPECT_EQ(coop->getAnimalList().at(1)->getRanch(), coop);
    EXPECT_EQ(messageCount("ranch_activate_tutorial", "launched"), 1);
    // From now on a tap opens the pen's menu.
    tap(inside);
    EXPECT_NE(dynamic_cast<RanchOnClickMenu*>(scene()->getChildByName("ProductionMenu")), nullptr);
    EXPECT_EQ(messageCount("ranch_activate_tutorial", "launched"), 1);
}

TEST_F(RanchKindTest, NeitherThePenNorItsMenuKeepsAPointerToTheOtherOnceGone) {
    CowRanch* ranch = pen<CowRanch>();
    RanchAnimal* cow = addAnimal(ranch);
    ranch->callOnClickMenu();
    // Closed by someone else, e.g. a fling of the camera.
    scene()->getChildByName("ProductionMenu")->removeFromParent();
    seconds(1.0f / 60.0f);
    // The pen did not close the menu itself, yet it has to drop its pointer; finishing the cow
    // afterwards would otherwise reach a deleted menu.
    EXPECT_EQ(ranch->getSubMenu(), nullptr);
    EXPECT_TRUE(cow->instantFinish());

    ranch->callOnClickMenu();
    RanchOnClickMenu* menu = ranch->getSubMenu();
    ASSERT_NE(menu, nullptr);
    // Keeps the menu alive beyond its removal so that it can still be questioned; the release at
    // the end of the test balances it.
    menu->retain();
    // The manager's list and the parent each refer to the pen, so it has to leave both before it
    // can go.
    world()->getWorldObjectList().eraseObject(ranch);
    ranch->removeFromParent();
    seconds(1.0f / 60.0f);
    eng::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(menu->getRanch(), nullptr);
    EXPECT_EQ(menu->getParent(), nullptr);
    // A menu without its pen still has to answer calls: loading does nothing harmful and
    // collecting reports 0 animals.
    menu->loadDataToNode();
    EXPECT_EQ(menu->collectAt(Vec2(0, 0)), 0);
    menu->release();
}

TEST_F(RanchKindTest, EachKindsOutlineIsAStaticBodyOnItsHolderOverTheSkinOnce) {
    for (Ranch* ranch :
         {static_cast<Ranch*>(pen<ChickenRanch>()), static_cast<Ranch*>(pen<CowRanch>()),
          static_cast<Ranch*>(pen<PigRanch>())}) {
        SCOPED_TRACE(ranch->getWorldObjectModelID());
        eng::Node* holder = ranch->getPolygonBody();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getParent(), nullptr) << "a child only once asked for";
        // Called twice on purpose: the second call must find the holder already attached and not
        // add it again, which the count of children at the end confirms.
        ranch->createPolygonBodyNode();
        ranch->createPolygonBodyNode();
        EXPECT_EQ(holder->getParent(), ranch);
        EXPECT_EQ(ranch->getChildByName("PolygonBody"), holder);
        EXPECT_EQ(holder->getLocalZOrder(), 3);
        EXPECT_EQ(holder->getContentSize(), ranch->getContentSize());
        // The holder stands at the middle of the pen's lower edge, so the outline has to be laid
        // out from that point.
        EXPECT_EQ(holder->getPosition(), Vec2(ranch->getContentSize().width * 0.5f, 0));
        eng::PhysicsBody* body = eng::getPhysicsBody(holder);
        ASSERT_NE(body, nullptr) << "the kind's outline is in the file";
        EXPECT_EQ(body->getShapes().size(), 1u);
        EXPECT_FALSE(body->isDynamic());
        EXPECT_EQ(body->getCollisionBitmask(), 0);
        int holders = 0;
        for (eng::Node* child : ranch->getChildren()) holders += child == holder ? 1 : 0;
        EXPECT_EQ(holders, 1);
    }
}

}  // namespace
}  // namespace farmtest
