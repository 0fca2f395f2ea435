// Objects in a program that never wired the floors above (a tool, a bench
// without the call): taps open nothing, no bubble is made, nothing
// crashes, and a missing operation is logged at most once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/objects/farm_menus.h"
#include "game/objects/farm_slot.h"
#include "game/objects/home.h"
#include "game/objects/machine_kinds.h"
#include "game/objects/newspaper_stand.h"
#include "game/objects/object_bubbles.h"
#include "game/objects/ranch.h"
#include "game/objects/request_npc.h"
#include "game/objects/roadside_shop.h"
#include "game/objects/scarecrow.h"
#include "game/objects/storage_building.h"
#include "game/objects/trade_menus.h"
#include "game/objects/truck_order_board.h"
#include "game/objects/tutorial_progress.h"
#include "tests/game/objects/farm_objects_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

using eng::Vec2;

// Takes four sets of operations out of the running program for the length of a test. Calling fill
// with null leaves the set empty and returns the one that was in use, which the members own until
// TearDown puts it back.
class UnwiredSeamsTest : public FarmObjectsTest {
protected:
    void SetUp() override {
        // The base goes first, so that whatever it wires is taken out as well.
        FarmObjectsTest::SetUp();
        _farmMenus = FarmMenus::fill(nullptr);
        _tradeMenus = TradeMenus::fill(nullptr);
        _bubbles = ObjectBubbles::fill(nullptr);
        _tutorialProgress = TutorialProgress::fill(nullptr);
    }
    void TearDown() override {
        // The sets are shared by the whole program, so they must go back or later tests would run
        // without menus and bubbles. This happens before the base TearDown, which then finds them
        // as they were after its SetUp.
        FarmMenus::fill(std::move(_farmMenus));
        TradeMenus::fill(std::move(_tradeMenus));
        ObjectBubbles::fill(std::move(_bubbles));
        TutorialProgress::fill(std::move(_tutorialProgress));
        FarmObjectsTest::TearDown();
    }

private:
    std::unique_ptr<FarmMenus> _farmMenus;
    std::unique_ptr<TradeMenus> _tradeMenus;
    std::unique_ptr<ObjectBubbles> _bubbles;
    std::unique_ptr<TutorialProgress> _tutorialProgress;
};

TEST_F(UnwiredSeamsTest, TappedObjectsOpenNothingAndNoMissingMenuIsLoggedTwice) {
    struct Case {
        const char* operation;
        std::function<void()> open;
    };
    FarmSlot* field = FarmSlot::create();
    place(field, Vec2(2, 2));
    Bakery* bakery = Bakery::create();
    place(bakery, Vec2(6, 2));
    CowRanch* ranch = CowRanch::create();
    place(ranch, Vec2(10, 2));
    Home* home = Home::create();
    place(home, Vec2(2, 8));
    Barn* barn = Barn::create();
    place(barn, Vec2(6, 8));
    TruckOrderBoard* board = TruckOrderBoard::create();
    place(board, Vec2(10, 8));
    NewspaperStand* stand = NewspaperStand::create();
    place(stand, Vec2(2, 12));
    RoadsideShop* shop = RoadsideShop::create();
    place(shop, Vec2(6, 12));
    // The lambdas hold the local pointers by reference, so the list may only be used inside this
    // test. The home and the barn share one operation, which checks that the log limit holds per
    // operation and not per object.
    const std::vector<Case> cases = {
        {"FarmMenus::createFarmSlotMenu", [&] { field->callOnClickMenu(); }},
        {"FarmMenus::createProductProgressBar", [&] { field->callProgressBar(); }},
        {"FarmMenus::createMachineMenu", [&] { bakery->callOnClickMenu(); }},
        {"FarmMenus::createRanchMenu", [&] { ranch->callOnClickMenu(); }},
        {"FarmMenus::openPainting", [&] { home->callOnClickMenu(); }},
        {"FarmMenus::openPainting", [&] { barn->callOnClickMenu(); }},
        {"TradeMenus::openTruckOrders", [&] { board->callOnClickMenu(); }},
        {"TradeMenus::openNewspaper", [&] { stand->callOnClickMenu(); }},
        {"TradeMenus::openRoadsideShop", [&] { shop->callOnClickMenu(); }},
    };
    // Taken after all objects are placed, so any growth later on comes from an opened menu.
    const size_t shownBefore = scene()->getChildrenCount();
    // One capture spans the whole loop, so the counts add up over the cases: openPainting is
    // called four times in all and may still be logged only once.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        c.open();
        // The second call is the one that would repeat the log line. The check below also accepts
        // no line at all, since the operation may have been reported earlier in the same run.
        c.open();
        EXPECT_EQ(scene()->getChildrenCount(), shownBefore);
        EXPECT_LE(log.count(std::string(c.operation) + ": not wired"), 1u);
    }
    EXPECT_EQ(bakery->getSubMenu(), nullptr);
    EXPECT_EQ(ranch->getSubMenu(), nullptr);
    EXPECT_EQ(field->getSubMenu(), nullptr);
}

TEST_F(UnwiredSeamsTest, VisitorAndGuideGoWithoutTheirBubbles) {
    Dorothy* dorothy = Dorothy::create();
    place(dorothy, Vec2(4, 4));
    dorothy->setRequestItemImage("crop-01");
    // Asks for the bubble outright, after an item image was given, so its absence is not for want
    // of a request.
    dorothy->setShowBubbleAction(1.0f);
    EXPECT_EQ(dorothy->getItemBubble(), nullptr);

    Scarecrow* guide = Scarecrow::create();
    place(guide, Vec2(8, 4));
    guide->setMessage("Tap the field");
    // Moving the guide normally moves its bubble too, so this must cope with there being none.
    guide->setWorldPositon(Vec2(300, 300));
    EXPECT_EQ(guide->getBubble(), nullptr);
}

}  // namespace
}  // namespace farmtest
