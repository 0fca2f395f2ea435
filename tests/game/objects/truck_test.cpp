/*
 * Runs the truck and its order board on the fixture's simulated clock: the timed delivery and
 * arrival drives, what a tap collects or opens, the level limit and the markers on the board.
 * Orders live in the TruckOrderManager singleton, which deliveredOrderWaits fills and TearDown
 * empties. The drives are checked by letting time pass and reading the skin and animation names
 * off the truck's skeleton at chosen moments. Reports to the tutorial are counted with
 * messageCount.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/rect.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/static/game_globals.h"
#include "game/objects/truck.h"
#include "game/objects/truck_order_board.h"
#include "game/services/utils.h"
#include "game/ui/trade/truck_order_menu.h"
#include "tests/game/objects/farm_objects_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

class TruckTest : public FarmObjectsTest {
protected:
    // The order data outlives a test, so an order left waiting would turn up in the next one. It
    // is emptied before the base TearDown, while the fixture is still in place.
    void TearDown() override {
        orders()->collectWaitToCollectMission();
        for (int slot = 0; slot < TruckOrderData::SLOT_COUNT; ++slot)
            orders()->removeTruckMission(slot);
        FarmObjectsTest::TearDown();
    }
    static TruckOrderData* orders() {
        return TruckOrderManager::getInstance()->getTruckOrderData();
    }
    // A delivered order of 30 coins and 7 experience waiting at the truck.
    static void deliveredOrderWaits() {
        auto mission = std::make_unique<TruckMission>();
        mission->mission_id = "m1";
        mission->reward_coin = 30;
        mission->reward_exp = 7;
        // The order data takes ownership, so mission is empty after this call. The waiting place
        // is apart from the numbered slots, which is why TearDown clears it with a call of its
        // own.
        orders()->insertTruckMission(TruckMission::WAIT_TO_COLLECT_POSITION, std::move(mission));
    }
    Truck* truckAtHome() {
        Truck* truck = Truck::create();
        root->addChild(truck, 0, Truck::kNodeName);
        truck->putTruckToHome(false);
        return truck;
    }
    // Returns an empty string when the skeleton has no skin set, which the delivery steps use as
    // an expected value.
    static std::string skinOf(Truck* truck) {
        const eng::Skin* skin = truck->getSkin()->getSkeleton()->getSkin();
        return skin ? skin->getName() : "";
    }
    // Reads track 0 only, and gives an empty string when nothing plays there.
    static std::string animationOf(Truck* truck) {
        eng::TrackEntry* entry = truck->getSkin()->getCurrent(0);
        return entry ? entry->getAnimation().getName() : "";
    }
    // A fixed point 50 above the parking place. It does not follow the truck, so it only hits
    // while the truck is at home.
    static Vec2 pointOnTruck() { return Truck::kHomePosition + Vec2(0, 50); }
    // The middle of the board's hit box.
    static Vec2 pointOnBoard(TruckOrderBoard* board) {
        const eng::Rect box = Utils::getSlotBB(board->getSkin(), "bounds");
        return box.origin + Vec2(box.size.width / 2, box.size.height / 2);
    }
    static bool menuOpen() { return scene()->getChildByName(TruckOrderMenu::kNodeName); }
};

TEST_F(TruckTest, TheDeliveryRunTakesItsStepsAndComesHomeWithGoldAfter28Seconds) {
    Truck* truck = truckAtHome();
    ASSERT_NE(truck->getSkin(), nullptr);
    ASSERT_TRUE(truck->tryCallTruckSendGood());
    // A second call is refused while the first run is under way.
    EXPECT_FALSE(truck->tryCallTruckSendGood());

    struct Step {
        float at;  // seconds since the start
        const char* animation;
        const char* skin;
    };
    // Times count from the start of the run, not from the previous step. Each moment lies inside a
    // phase rather than on its border, so small rounding in the frame times does not matter.
    const Step steps[] = {
        {1.0f, "down_left_box", ""}, {5.5f, "left_box", ""}, {8.0f, "up_left", "box"},
        {17.0f, "up_left", "gold"},  {24.4f, "up_gold", ""}, {26.0f, "up_left", "gold"},
        {28.3f, "up_left", "gold"},
    };
    float elapsed = 0.0f;
    for (const Step& step : steps) {
        // Only the difference is played: from the step at 1.0 to the one at 5.5 the clock moves
        // 4.5 seconds.
        seconds(step.at - elapsed);
        elapsed = step.at;
        SCOPED_TRACE(step.at);
        EXPECT_TRUE(truck->isTruckMoving());
        EXPECT_EQ(animationOf(truck), step.animation);
        EXPECT_EQ(skinOf(truck), step.skin);
    }
    // At 28.3 seconds the truck still drives, so nothing may be reported yet. The next 0.3 seconds
    // take the clock to 28.6, which pins the arrival between the two.
    EXPECT_EQ(messageCount("truck_order_tutorial", "ready_for_getgold"), 0);
    seconds(0.3f);
    EXPECT_FALSE(truck->isTruckMoving());
    EXPECT_EQ(truck->getPosition(), Truck::kHomePosition);
    EXPECT_EQ(animationOf(truck), "up_left_stop");
    EXPECT_EQ(skinOf(truck), "gold");
    EXPECT_EQ(messageCount("truck_order_tutorial", "ready_for_getgold"), 1);
    // Once home, the truck can be sent again, even with the gold still on it.
    EXPECT_TRUE(truck->tryCallTruckSendGood());
}

TEST_F(TruckTest, TheArrivalRunFocusesTheTruckAndLiftsTheFreezeAtHome) {
    // At level 3 the parked truck is hidden, so its becoming visible below is the work of
    // callToAppear.
    setLevel(3);
    Truck* truck = truckAtHome();
    EXPECT_FALSE(truck->isVisible());
    // The game is frozen beforehand, so that touches coming back at the end can be put down to the
    // arrival.
    Utils::freezeGame(false, false);

    truck->callToAppear();
    EXPECT_TRUE(truck->isVisible());
    EXPECT_TRUE(truck->isTruckMoving());
    EXPECT_NE(truck->getActionByTag(Truck::kArrivalActionTag), nullptr);
    // The arrival counts as driving too, so no delivery can start during it.
    EXPECT_FALSE(truck->tryCallTruckSendGood());
    seconds(0.5f);
    EXPECT_TRUE(truck->getIsFocuse());
    EXPECT_FALSE(_isTouchable);

    // Legs of about 2.62, 0.53 and 3.47 s.
    seconds(6.0f);
    // The legs add up to about 6.62 seconds. The clock stands at 0.5 + 6.0 = 6.5 here, just short
    // of that, and at 6.8 after the next step.
    EXPECT_TRUE(truck->isTruckMoving());
    seconds(0.3f);
    EXPECT_FALSE(truck->isTruckMoving());
    EXPECT_FALSE(truck->getIsFocuse());
    EXPECT_TRUE(_isTouchable);
    EXPECT_EQ(truck->getPosition(), Truck::kHomePosition);
    EXPECT_EQ(skinOf(truck), "empty");
    EXPECT_EQ(messageCount("truck_order_tutorial", "reached"), 1);
}

TEST_F(TruckTest, ATapOnTheTruckOrTheBoardCollectsAWaitingOrderOrOpensTheMenu) {
    struct Case {
        bool onBoard;
        bool waiting;
    };
    for (const Case& c :
         {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.onBoard ? "board" : "truck") + (c.waiting ? " waiting" : ""));
        // The coins carry over from round to round, so each round measures its own gain.
        const int coinsBefore = storage.getCoin();
        if (c.waiting) deliveredOrderWaits();
        Truck* truck = truckAtHome();
        TruckOrderBoard* board = TruckOrderBoard::create();
        board->setName(TruckOrderBoard::kNodeName);
        place(board, Vec2(1, 2));
        // truckAtHome parked the truck with false, so it is parked again with the flag of this
        // round.
        truck->putTruckToHome(c.waiting);

        tap(c.onBoard ? pointOnBoard(board) : pointOnTruck());

        // A tap does one or the other: a waiting order is collected and the menu stays shut,
        // otherwise the menu opens and no coins are added.
        EXPECT_EQ(menuOpen(), !c.waiting);
        EXPECT_EQ(orders()->getWaitToCollectMission(), nullptr);
        EXPECT_EQ(storage.getCoin() - coinsBefore, c.waiting ? 30 : 0);
        EXPECT_EQ(skinOf(truck), "empty");
        EXPECT_EQ(messageCount("truck_order_tutorial", "getgold"), c.waiting ? 1 : 0);
        truck->removeFromParent();
        board->removeFromParent();
        // A menu left open would make menuOpen true in the next round, where a waiting order must
        // keep it shut. The messages are cleared for the same reason: an old "getgold" would be
        // counted again.
        scene()->removeChildByName(TruckOrderMenu::kNodeName);
        tutorials.messages.clear();
    }
}

TEST_F(TruckTest, WhileTheTruckDrivesTheBoardOnlyOpensTheMenuAndTheTruckIsNotTapped) {
    // The waiting order is there to be missed: if a tap collected it during the drive, the last
    // check would fail.
    deliveredOrderWaits();
    Truck* truck = truckAtHome();
    TruckOrderBoard* board = TruckOrderBoard::create();
    place(board, Vec2(1, 2));
    truck->tryCallTruckSendGood();
    seconds(0.1f);

    // One tap goes beside the parking place and the next to where the truck is now. Neither may
    // open the menu.
    tap(Truck::kHomePosition + Vec2(-150, 50));
    tap(truck->getPosition() + Vec2(0, 50));
    EXPECT_FALSE(menuOpen());
    tap(pointOnBoard(board));
    EXPECT_TRUE(menuOpen());
    EXPECT_NE(orders()->getWaitToCollectMission(), nullptr);
}

TEST_F(TruckTest, BelowLevelFourTheBoardOnlySaysItIsLockedAndTheTruckIsHidden) {
    // One level short of the limit. The waiting order shows that neither tap collects anything.
    setLevel(3);
    deliveredOrderWaits();
    Truck* truck = truckAtHome();
    TruckOrderBoard* board = TruckOrderBoard::create();
    place(board, Vec2(1, 2));

    tap(pointOnTruck());
    tap(pointOnBoard(board));
    EXPECT_FALSE(truck->isVisible());
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(popupText(), text("warning.unlock.truckboard"));
    EXPECT_NE(orders()->getWaitToCollectMission(), nullptr);
}

TEST_F(TruckTest, AWaitingOrderShowsTheGoldSkinWhenTheTruckEntersTheFarm) {
    deliveredOrderWaits();
    Truck* truck = Truck::create();
    // Creation alone does not pick the gold skin. It appears when the truck is added under the
    // root, so the order has to be in the data before that.
    EXPECT_NE(skinOf(truck), "gold");
    root->addChild(truck, 0, Truck::kNodeName);
    EXPECT_EQ(skinOf(truck), "gold");
}

TEST_F(TruckTest, TheBoardShowsAMarkerPerOccupiedSlotAndATickPerReadyOne) {
    TruckOrderBoard* board = TruckOrderBoard::create();
    place(board, Vec2(1, 2));
    for (int slot = 0; slot < TruckOrderBoard::kSlotCount; ++slot) {
        ASSERT_NE(board->getTaskMarker(slot), nullptr);
        EXPECT_FALSE(board->getTaskMarker(slot)->isVisible());
        EXPECT_FALSE(board->getTaskTick(slot)->isVisible());
    }
    // The second argument shows the marker and the third the tick, so slot 3 gets a marker without
    // a tick.
    board->setTaskView(3, true, false);
    board->setTaskView(8, true, true);
    // Slot 9 lies past the last one, 8. The call must do nothing, and getTaskMarker answers null
    // for such a slot.
    board->setTaskView(9, true, true);
    EXPECT_TRUE(board->getTaskMarker(3)->isVisible());
    EXPECT_FALSE(board->getTaskTick(3)->isVisible());
    EXPECT_TRUE(board->getTaskTick(8)->isVisible());
    EXPECT_EQ(board->getTaskMarker(9), nullptr);
    // Markers stand on their own bones, so no two share a place.
    EXPECT_NE(board->getTaskMarker(0)->getPosition(), board->getTaskMarker(1)->getPosition());
}

}  // namespace
}  // namespace farmtest
