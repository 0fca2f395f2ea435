/*
 * Plays single farm scenes inside the test process against the development server and then logs in
 * again to see whether the server kept what the client showed. Each test sets up the account with
 * SQL, logs in so that the client loads it, acts through the objects and menus, and sends the
 * queued actions. An error popup after sending means that client and server disagree. The world,
 * storage and manager singletons outlive a login while their records are replaced, so ids and
 * amounts are copied out before the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/app/error_popup.h"
#include "game/data/orders/request_manager.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/crop.h"
#include "game/objects/farm_slot.h"
#include "game/objects/obstacle.h"
#include "game/objects/ranch.h"
#include "game/objects/request_npc.h"
#include "game/objects/storage_building.h"
#include "game/objects/truck.h"
#include "game/services/utils.h"
#include "game/ui/farm/farm_slot_on_click_menu.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/ui/farm/obstacle_on_click_menu.h"
#include "game/ui/farm/product_progress_bar_menu.h"
#include "game/ui/farm/ranch_on_click_menu.h"
#include "game/ui/farm/shop_placement.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/answer_codes.h"
#include "tests/game/integration/farm_flow_fixture.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/game/integration/packaged_skeletons.h"
#include "tests/server/game_client.h"
#include "tests/support/menu_touch.h"
#include "tests/support/one_finger.h"

namespace {

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }
StorageDataManager* storage() { return StorageDataManager::getInstance(); }

// Adds nothing to the shared fixture; the name only groups these tests.
class FarmObjectsFlowTest : public logintest::FarmFlowTest {};

TEST_F(FarmObjectsFlowTest, AHarvestAReplantingAndADeliveredTruckOrderAreWhatTheNextStartShows) {
    ASSERT_TRUE(login());
    // Truck orders start at level 4; the first one asks for two eggs.
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET user_level = 4 WHERE user_id = '" + account_user_id + "'");
    // The two eggs the first order asks for, written straight to the server's stock. REPLACE makes
    // the row exactly 2, whatever the account had.
    servertest::runSql(harness().dbPath(), "INSERT OR REPLACE INTO stocks VALUES ('" +
                                               account_user_id + "', 'rawproduct-01', 2)");
    // The client has read its data already, so it must log in again to see the level and the eggs.
    ASSERT_TRUE(login());
    // This test builds only the objects it needs and not the whole farm, so the barn and silo
    // records have to be registered by hand.
    registerStores();

    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    world()->setMapRoot(root);
    FarmSlot* field = FarmSlot::create();
    root->addChild(field);
    ASSERT_NE(firstFieldRecord(), nullptr);
    field->createNewInstanceByDataClass(firstFieldRecord());
    // The field comes with a crop already in the ground; the test waits until it can be harvested.
    ASSERT_TRUE(runUntil([field] {
        auto* crop = field->getChildByName<Crop*>(FarmSlot::kCropName);
        return crop && crop->getIsReady();
    }));

    const int wheat = storage()->getItemQtyByID("crop-01");
    ASSERT_TRUE(field->harvestCrop());
    // One harvested field gives two units of wheat.
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), wheat + 2);
    // The harvested crop stays on the field for a while. Planting waits until its node is gone,
    // for up to five seconds.
    ASSERT_TRUE(runUntil([field] { return !field->getChildByName(FarmSlot::kCropName); }, 5.0));
    FarmSlotOnClickMenu* seeds = FarmSlotOnClickMenu::create(field);
    ASSERT_TRUE(seeds->addNewJob("crop-01", field, true));
    // Copied as a string, because the restart below replaces the records and this field object is
    // taken off the stage.
    const std::string replantedField = field->getProductionBuildingInfo()->world_object_id;

    Truck* truck = Truck::create();
    // Added under its node name, before the order manager is asked to finish an order that sends
    // the truck off.
    root->addChild(truck, 0, Truck::kNodeName);
    truck->putTruckToHome(false);
    TruckOrderManager* orders = TruckOrderManager::getInstance();
    // Hands the manager one whole interval at once, so the orders are made without waiting for
    // real time.
    orders->update(TruckOrderManager::UPDATE_INTERVAL);
    ASSERT_NE(orders->getTruckOrderData()->getTruckMission(0), nullptr);
    // Read before the order is finished, while the mission is still in its slot.
    const int reward = orders->getTruckOrderData()->getTruckMission(0)->reward_coin;
    ASSERT_TRUE(orders->tryFinishOrder(0));
    EXPECT_TRUE(truck->isTruckMoving());
    // The trip must end before the tap, since the reward is collected from the truck once it is
    // back.
    ASSERT_TRUE(runUntil([truck] { return !truck->isTruckMoving(); }, 35.0));

    // Taken after the trip and before the tap, so the difference is the reward alone. With 120
    // coins and a reward of 30 the tap must leave 150.
    const int coins = storage()->getCoin();
    // The point lies 20 to the right of and 50 above the truck's position, so that it falls on its
    // body.
    tap(truck->getPosition() + eng::Vec2(20, 50));
    EXPECT_EQ(storage()->getCoin(), coins + reward);
    EXPECT_EQ(orders->getTruckOrderData()->getWaitToCollectMission(), nullptr);
    // Read after the harvest, the replanting and the delivery, so these totals cover every change
    // the server is about to receive.
    const int wheatNow = storage()->getItemQtyByID("crop-01");
    const int eggsNow = storage()->getItemQtyByID("rawproduct-01");

    // Waits until the queued actions have been handled; a login before that could read the old
    // state.
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    // The next start-up bundle agrees with what the player saw.
    ASSERT_TRUE(restart());
    EXPECT_EQ(storage()->getCoin(), coins + reward);
    EXPECT_EQ(storage()->getItemQtyByID("crop-01"), wheatNow);
    EXPECT_EQ(storage()->getItemQtyByID("rawproduct-01"), eggsNow);
    EXPECT_EQ(orders->getTruckOrderData()->getWaitToCollectMission(), nullptr);
    const ProductionBuildingData* replanted = nullptr;
    // Looks the field up by id among the new records, as the old record pointer may not be used
    // after a restart.
    for (const auto& record : world()->getWorldObjectDatas()) {
        if (record->world_object_id == replantedField)
            replanted = dynamic_cast<const ProductionBuildingData*>(record.get());
    }
    ASSERT_NE(replanted, nullptr);
    // Exactly one job: the harvested crop must be gone and the new one stored once.
    ASSERT_EQ(replanted->getProductions().size(), 1u);
    EXPECT_EQ(replanted->getProductions().front()->item_id, "crop-01");
}

TEST_F(FarmObjectsFlowTest, AVisitorAsksWalksInIsServedAndLeavesAndTheServerAgrees) {
    ASSERT_TRUE(login());
    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    world()->setMapRoot(root);
    // The first tick after a start puts the visitors of the stored requests
    // at home; there are none yet.
    RequestManager* requests = RequestManager::getInstance();
    // A little more than the interval, so that rounding cannot leave the timer just short of a
    // tick.
    requests->update(RequestManager::UPDATE_INTERVAL + 0.1f);
    EXPECT_EQ(requests->getRequestData(0), nullptr);

    // Dorothy comes from level 4.
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET user_level = 4 WHERE user_id = '" + account_user_id + "'");
    // Raises the level on the client as well, without a new login, so this same session's next
    // tick can bring the visitor.
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, 4);
    requests->update(RequestManager::UPDATE_INTERVAL + 0.1f);
    const RequestData* request = requests->getRequestData(0);
    ASSERT_NE(request, nullptr);
    auto* dorothy = root->getChildByName<Dorothy*>("npc_a");
    ASSERT_NE(dorothy, nullptr);
    // What she shows above her must be the item the request asks for.
    EXPECT_EQ(dorothy->getRequestItemImage(), request->item_id);
    // Frames until her walk-in ends (within a minute of game time): she is
    // then idle at her home point. Later, an idle period may draw a random
    // move, so the check is made as she arrives.
    for (int i = 0; i < 60 * 60 && dorothy->getAI()->getCurrentState() == &RequestNPCState::walkIn;
         ++i) {
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    // Fails too when the loop ran out of its 3600 frames with her still walking.
    EXPECT_EQ(dorothy->getAI()->getCurrentState(), &RequestNPCState::idle);
    EXPECT_EQ(dorothy->getPosition(), eng::Vec2(5200, 3600));

    // The goods on both sides, then the dialog's sale.
    const int price = request->price;
    // The server gets exactly the quantity asked for and the client adds the same amount, so both
    // can cover the sale.
    servertest::runSql(harness().dbPath(), "INSERT OR REPLACE INTO stocks VALUES ('" +
                                               account_user_id + "', '" + request->item_id + "', " +
                                               std::to_string(request->quantity) + ")");
    storage()->addItemQtyByID(request->item_id, request->quantity);
    const int coins = storage()->getCoin();
    // Keeps her alive after the map lets go of her, so that her parent can still be checked once
    // she has left.
    dorothy->retain();
    ASSERT_TRUE(requests->tryFinishRequest(0));
    EXPECT_EQ(storage()->getCoin(), coins + price);
    // 50 seconds of game time, run as 3000 frames, for her walk away.
    frames(50.0f);
    EXPECT_EQ(dorothy->getParent(), nullptr) << "she has walked off the map";
    // Balances the retain above; the pointer must not be used from here on.
    dorothy->release();

    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    // The stage is cleared before the login, as its objects were built from records which that
    // login replaces.
    root->removeFromParent();
    root = nullptr;
    world()->setMapRoot(nullptr);
    ASSERT_TRUE(login());
    EXPECT_EQ(storage()->getCoin(), coins + price);
    // The served request must not come back from the server.
    EXPECT_EQ(requests->getRequestData(0), nullptr);
}

TEST_F(FarmObjectsFlowTest, EveryPartOfTheBarnPaintedIsWhatTheNextStartShows) {
    ASSERT_TRUE(login());
    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    world()->setMapRoot(root);
    StorageBuildingData* record = nullptr;
    for (const auto& kept : world()->getWorldObjectDatas()) {
        if (kept->world_object_model_id == "storage-a")
            record = dynamic_cast<StorageBuildingData*>(kept.get());
    }
    ASSERT_NE(record, nullptr);
    Barn* barn = Barn::create();
    root->addChild(barn);
    barn->createNewInstanceByDataClass(record);
    // Building the barn registers its record with the storage, which is why this test does not
    // call registerStores.
    EXPECT_EQ(storage()->getBarnInfo(), record);
    ASSERT_NE(barn->getSkin(), nullptr);
    // The starting point for the check after the loop: a new account's barn is not launched yet.
    ASSERT_FALSE(barn->getIsLaunched());

    UserDataManager* user = UserDataManager::getInstance();
    for (int n = 1; n <= 6; ++n) {
        // Finds the part through its slot on the skin, "old_body1" to "old_body6", and paints at
        // the middle of its box. The box is measured again in each round, from the skin as it then
        // stands.
        const eng::Rect part = Utils::getSlotBB(barn->getSkin(), "old_body" + std::to_string(n));
        ASSERT_TRUE(barn->paint(eng::Vec2(part.getMidX(), part.getMidY()))) << n;
        // Lets the paint animation leave its track before the next part is touched, for at most
        // two seconds.
        ASSERT_TRUE(runUntil(
            [barn] { return !barn->getSkin()->getCurrent(StorageBuilding::kPaintTrack); }, 2.0));
    }
    EXPECT_TRUE(barn->getIsLaunched());
    // Level and exp are both kept, so that a gain which crosses a level is compared correctly
    // after the login.
    const int level = user->getUserLevel(UserDataManager::PLAYER);
    const int exp = user->getUserExp(UserDataManager::PLAYER);

    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr) << "the server took every paint";
    root->removeFromParent();
    root = nullptr;
    world()->setMapRoot(nullptr);
    // The storage still points at this session's barn record, so the pointer is dropped before the
    // login replaces the records.
    storage()->setBarnInfo(nullptr);

    ASSERT_TRUE(login());
    EXPECT_EQ(user->getUserLevel(UserDataManager::PLAYER), level);
    EXPECT_EQ(user->getUserExp(UserDataManager::PLAYER), exp);
}

TEST_F(FarmObjectsFlowTest, ABoughtFedAndCollectedChickenIsWhatTheNextStartShows) {
    ASSERT_TRUE(login());
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET coin = 1000 WHERE user_id = '" + account_user_id + "'");
    ASSERT_TRUE(login());
    registerStores();
    // The pen's look comes from the packaged layout.
    eng::FileUtils::getInstance()->setResourceRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/");
    eng::FileUtils::getInstance()->setSearchPaths({"res"});

    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    world()->setMapRoot(root);
    RanchData* penRecord = nullptr;
    for (const auto& record : world()->getWorldObjectDatas()) {
        if (record->world_object_model_id == "ranchbuilding-01")
            penRecord = dynamic_cast<RanchData*>(record.get());
    }
    ASSERT_NE(penRecord, nullptr);
    ChickenRanch* coop = ChickenRanch::create();
    root->addChild(coop);
    coop->createNewInstanceByDataClass(penRecord);
    // Counted before the purchase, so the test holds however many animals the pen starts with.
    const size_t before = coop->getAnimalList().size();
    // The records go with the next start-up.
    const std::string penId = penRecord->world_object_id;

    // Bought from the shop: the pen makes the animal and sends "spawn", and
    // the price is paid on both sides.
    const int coinsBefore = storage()->getCoin();
    std::string refusal;
    ASSERT_TRUE(shop_placement::buyAnimal(coop, &refusal)) << refusal;
    const int coins = storage()->getCoin();
    EXPECT_LT(coins, coinsBefore);
    // The newly bought animal is the last in the pen's list.
    RanchAnimal* hen = coop->getAnimalList().back();
    // The node's name is the animal's world object id; the saved record is compared with it at the
    // end.
    const std::string henId = hen->getName();
    coop->callOnClickMenu();
    RanchOnClickMenu* menu = coop->getSubMenu();
    ASSERT_NE(menu, nullptr);
    const int feed = storage()->getItemQtyByID("feed-01");
    // Feeding starts the hen's production and takes one feed at once.
    ASSERT_TRUE(menu->addNewJob("feed-01", hen, false));
    EXPECT_EQ(storage()->getItemQtyByID("feed-01"), feed - 1);

    // The speed-up as the progress bar pays it.
    ProductionData* job = hen->getProducerInfo()->getProductionData();
    ASSERT_NE(job, nullptr);
    // Server time in milliseconds, the unit of finish_time; duration is in seconds, hence the
    // division by 1000 below.
    const int64_t now = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    const int cost = StaticDataManager::getInstance()->getInstantFinishPremiumCost(job->duration);
    // The full price times the share of the time left, rounded up. With a cost of 4, a duration of
    // 1200 s and 600000 ms left it is 4 * 600 / 1200 = 2; one second more gives 3.
    const int price = static_cast<int>(
        std::ceil(static_cast<double>(cost) * static_cast<double>(job->finish_time - now) / 1000.0 /
                  job->duration));
    // A negative change spends the premium coins.
    Utils::changePremiumCoinProcess(-price);
    // The job is made due first, and the action sent below carries the same time, so both sides
    // agree on when it ended.
    job->finish_time = now;
    ServerActionManager::getInstance()->insertInstantFinishAction(
        Utils::generateUUID(), job->production_id, henId, static_cast<unsigned long long>(now), "");
    EXPECT_TRUE(hen->instantFinish());
    // The speed-up is sent and answered before the egg is collected, so a refusal of either step
    // shows up at its own check.
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);

    // Read after the speed-up, which must not hand out the egg by itself; the harvest adds exactly
    // one.
    const int eggs = storage()->getItemQtyByID("rawproduct-01");
    ASSERT_TRUE(coop->harvestAnimal(hen));
    EXPECT_EQ(storage()->getItemQtyByID("rawproduct-01"), eggs + 1);
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    // The next start-up bundle agrees with what the player saw.
    ASSERT_TRUE(restart());
    EXPECT_EQ(storage()->getCoin(), coins);
    EXPECT_EQ(storage()->getItemQtyByID("rawproduct-01"), eggs + 1);
    EXPECT_EQ(storage()->getItemQtyByID("feed-01"), feed - 1);
    const RanchData* saved = nullptr;
    for (const auto& record : world()->getWorldObjectDatas()) {
        if (record->world_object_id == penId) saved = dynamic_cast<const RanchData*>(record.get());
    }
    ASSERT_NE(saved, nullptr);
    // One animal more than before, so the purchase was stored once.
    ASSERT_EQ(saved->getAnimals().size(), before + 1);
    EXPECT_EQ(saved->getAnimals().back()->world_object_id, henId);
    // No job is left: the collected production must not be offered again after a start.
    EXPECT_EQ(saved->getAnimals().back()->getProductionData(), nullptr);
}

// A bought field is counted like every other bought object: its id is
// its own, so the server takes its "construct", and the level's allowance
// of fields holds across a start-up.
TEST_F(FarmObjectsFlowTest, TwoFieldsBoughtInARowAreBothOnTheNextStartAndCountAgainstTheLevel) {
    ASSERT_TRUE(login());
    // Level 3 allows nine fields; the starting farm has six.
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET user_level = 3, coin = 1000 WHERE "
                       "user_id = '" +
                           account_user_id + "'");
    ASSERT_TRUE(login());
    registerStores();
    ASSERT_TRUE(buildFarm());
    const int owned = world()->getNumOfObject(FarmSlot::kModelID);
    // The counter kept by the world and the records themselves must agree before anything is
    // bought.
    ASSERT_EQ(owned, static_cast<int>(fieldIds().size()));
    const int allowed = StaticDataManager::getInstance()->getMaxWorldObjectNum(
        FarmSlot::kModelID, UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER));
    // With six fields and nine allowed this leaves three purchases, which the test uses up.
    ASSERT_EQ(allowed, owned + 3);

    const int coins = storage()->getCoin();
    std::string refusal;
    // The helper tries tiles from (29, 76) on and returns the first field the shop places.
    GameObject* first = buyFieldNearby(&refusal);
    ASSERT_NE(first, nullptr) << refusal;
    // The first field now covers its tile, so the search moves on to a free one.
    GameObject* second = buyFieldNearby(&refusal);
    ASSERT_NE(second, nullptr) << refusal;
    // Two fields under one name would be one object to the server.
    EXPECT_NE(first->getName(), second->getName());
    EXPECT_EQ(world()->getNumOfObject(FarmSlot::kModelID), owned + 2);
    EXPECT_LT(storage()->getCoin(), coins);
    const int coinsAfter = storage()->getCoin();
    // Names are copied here because taking the farm down clears the objects.
    const std::string firstId = first->getName();
    const std::string secondId = second->getName();
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr) << "the server took both fields";

    // A fresh start-up shows both, each under its own id, and counts them.
    takeFarmDown();
    ASSERT_TRUE(login());
    ASSERT_TRUE(buildFarm());
    const std::vector<std::string> ids = fieldIds();
    EXPECT_EQ(ids.size(), static_cast<size_t>(owned + 2));
    // Exactly once each: 0 would be a lost field and 2 a doubled one.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), firstId), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), secondId), 1);
    EXPECT_NE(root->getChildByName(firstId), nullptr);
    EXPECT_NE(root->getChildByName(secondId), nullptr);
    EXPECT_EQ(storage()->getCoin(), coinsAfter);
    // The count is made anew from the loaded records and must include the bought fields, or the
    // limit below would let too many through.
    EXPECT_EQ(world()->getNumOfObject(FarmSlot::kModelID), owned + 2);

    // One more fits the level's allowance; the next does not.
    GameObject* third = buyFieldNearby(&refusal);
    ASSERT_NE(third, nullptr) << refusal;
    // The tenth field. The helper stops at a refusal that starts with "no more" and does not go on
    // to other tiles, so the text compared next is the level's limit.
    EXPECT_EQ(buyFieldNearby(&refusal), nullptr);
    EXPECT_EQ(refusal, "no more " + std::string(FarmSlot::kModelID) + " at level 3");
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr) << "the server took the third field";
    takeFarmDown();
}

// Three hungry hens and one feed: one stroke feeds the first and stops; the
// next stroke offers the missing feed, and its purchase feeds the second
// hen. The server takes each step and the next start shows two hens eating.
TEST_F(FarmObjectsFlowTest, ThreeHensAndOneFeedFeedOneAndTheMenuOffersTheRest) {
    ASSERT_TRUE(login());
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET coin = 1000 WHERE user_id = '" + account_user_id + "'");
    // A single feed on the server, which the next login brings to the client.
    servertest::runSql(harness().dbPath(), "INSERT OR REPLACE INTO stocks VALUES ('" +
                                               account_user_id + "', 'feed-01', 1)");
    ASSERT_TRUE(login());
    registerStores();
    // The pen and its menu are built from packaged layouts, so the resource paths must be set
    // before they are created.
    eng::FileUtils::getInstance()->setResourceRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/");
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    world()->setMapRoot(root);
    RanchData* penRecord = nullptr;
    for (const auto& record : world()->getWorldObjectDatas()) {
        if (record->world_object_model_id == "ranchbuilding-01")
            penRecord = dynamic_cast<RanchData*>(record.get());
    }
    ASSERT_NE(penRecord, nullptr);
    ChickenRanch* coop = ChickenRanch::create();
    root->addChild(coop);
    coop->createNewInstanceByDataClass(penRecord);
    // An empty pen at the start makes the three hens bought below the only ones.
    ASSERT_TRUE(coop->getAnimalList().empty());
    std::string refusal;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(shop_placement::buyAnimal(coop, &refusal)) << refusal;
    // Sends the purchases first, so the server knows the hens before any feeding names them.
    ASSERT_TRUE(sendEverything());
    // A copy of the list, so every stroke goes over the same three hens in the same order.
    const eng::RefVector<RanchAnimal*> hens = coop->getAnimalList();
    ASSERT_EQ(hens.size(), 3u);
    // A point 20 above the hen's position, turned from its parent's space into the world point the
    // finger needs. It is worked out at each call, so a hen that has moved is still hit.
    auto onHen = [](const RanchAnimal* hen) {
        return hen->getParent()->convertToWorldSpace(hen->getPosition() + eng::Vec2(0, 20));
    };
    // One finger movement: down on the feed box in the menu, over each hen in turn, and up over
    // the last one.
    auto stroke = [&] {
        EXPECT_TRUE(pressMenuChild("ProductionMenu/feed_box"));
        for (RanchAnimal* hen : hens) drag(onHen(hen));
        release(onHen(hens.back()));
    };
    // Set up before the first stroke, so that the answers to both feedings and to the purchase are
    // all gathered.
    logintest::AnswerCodes answers({"produce", "instant-buy"});
    coop->callOnClickMenu();
    ASSERT_NE(coop->getSubMenu(), nullptr);
    stroke();
    // Counts the hens that are no longer hungry; one feed can serve only one of the three.
    int eating = 0;
    for (RanchAnimal* hen : hens) eating += hen->getIsStarve() ? 0 : 1;
    EXPECT_EQ(eating, 1);
    // Running out in the middle of a stroke must stay silent, as the stroke did feed a hen.
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getChildByName(
                  NotEnoughResMenu::kNodeName),
              nullptr);

    // This stroke begins with no feed at all, and that is when the offer appears.
    stroke();
    auto* offer =
        eng::Director::getInstance()->getRunningScene()->getChildByName<NotEnoughResMenu*>(
            NotEnoughResMenu::kNodeName);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getProductID(), "feed-01");
    ASSERT_TRUE(tapMenuChild("NotEnoughResMenu/increase_storage_button"));
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    // Two feedings accepted with code 0, one from the stock and one from the purchase; a third
    // entry would mean a hen fed without feed.
    EXPECT_EQ(answers.codes["produce"], (std::vector<int>{0, 0}));
    EXPECT_EQ(answers.codes["instant-buy"], std::vector<int>{0});
    // Copied before the login, which replaces the record it comes from.
    const std::string penId = penRecord->world_object_id;
    // The fed hen's progress bar reads its job, which the next login frees.
    eng::Director::getInstance()->getRunningScene()->removeChildByName(
        ProductProgressBarMenu::kNodeName);
    root->removeFromParent();
    root = nullptr;
    world()->setMapRoot(nullptr);
    storage()->setBarnInfo(nullptr);

    ASSERT_TRUE(login());
    // One feed in stock plus one bought, less two eaten, leaves none.
    EXPECT_EQ(storage()->getItemQtyByID("feed-01"), 0);
    int jobs = 0;
    for (const auto& record : world()->getWorldObjectDatas()) {
        if (record->world_object_id != penId) continue;
        for (const ProducerData* hen : dynamic_cast<const RanchData*>(record.get())->getAnimals())
            jobs += hen->getProductionData() ? 1 : 0;
    }
    // Two of the three hens have a job; the third is still hungry.
    EXPECT_EQ(jobs, 2);
}

// A stone and no pick: the tool dropped on it offers a pick, and buying it
// clears the stone; the server takes the purchase and the clearing, and the
// next start shows the stone gone.
TEST_F(FarmObjectsFlowTest, AStoneWithoutAPickIsClearedByBuyingOne) {
    ASSERT_TRUE(login());
    // The pick is unlocked from level 2.
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET user_level = 2 WHERE user_id = '" + account_user_id + "'");
    // Sets the picks to exactly none, so the tool cannot be used without the offer.
    servertest::runSql(harness().dbPath(), "INSERT OR REPLACE INTO stocks VALUES ('" +
                                               account_user_id + "', 'supply-01-b', 0)");
    ASSERT_TRUE(login());
    registerStores();
    eng::FileUtils::getInstance()->setResourceRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/");
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    world()->setMapRoot(root);
    // The stone is made by hand, so it is given the name the server will store; the destruction
    // list is searched for this same text.
    const std::string stoneName = "obstacle-01-b.13,46";
    ObstacleStoneA* stone = eng::createAutoreleased<ObstacleStoneA>();
    // Holds a reference of the test's own, so the stone can still be asked about its state should
    // the clearing take it off the map.
    eng::RefHold keepStone(stone);
    stone->setName(stoneName);
    root->addChild(stone);
    stone->callOnClickMenu();
    auto* menu = dynamic_cast<ObstacleOnClickMenu*>(
        eng::Director::getInstance()->getRunningScene()->getChildByName(Obstacle::kMenuName));
    ASSERT_NE(menu, nullptr);
    // The tool is shown in the menu even with none in stock; otherwise there would be nothing to
    // drag.
    ASSERT_NE(farmtest::findMenuChild("ProductionMenu/item_box"), nullptr);
    // Must exist before the purchase, so that the answers to the purchase and the clearing are
    // both caught.
    logintest::AnswerCodes answers({"destruct", "instant-buy"});
    // What the tool's drag does when the finger reaches the stone (the
    // map's cells are not built here).
    EXPECT_FALSE(menu->addNewJob("supply-01-b", false));
    auto* offer =
        eng::Director::getInstance()->getRunningScene()->getChildByName<NotEnoughResMenu*>(
            NotEnoughResMenu::kNodeName);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getProductID(), "supply-01-b");
    ASSERT_TRUE(tapMenuChild("NotEnoughResMenu/increase_storage_button"));
    // Buying the pick carries on with the job that lacked it: the stone is being removed without a
    // second use of the tool.
    EXPECT_TRUE(stone->getIsRemoving());
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);
    EXPECT_EQ(answers.codes["instant-buy"], std::vector<int>{0});
    // One clearing, accepted; the server takes it only with the pick bought just before in the
    // same session.
    EXPECT_EQ(answers.codes["destruct"], std::vector<int>{0});
    root->removeFromParent();
    root = nullptr;
    world()->setMapRoot(nullptr);
    storage()->setBarnInfo(nullptr);

    ASSERT_TRUE(login());
    // Cleared obstacles are kept as a list of names, so the stone is looked for there and not
    // among the world records.
    const std::vector<std::string>& cleared = world()->getDestructionList();
    EXPECT_NE(std::find(cleared.begin(), cleared.end(), stoneName), cleared.end());
    // The bought pick went into the clearing, so the stock is back at none.
    EXPECT_EQ(storage()->getItemQtyByID("supply-01-b"), 0);
}

}  // namespace
