/*
 * Plays the field menu as a player would: a tap on a field opens it, a press on a box picks up a
 * seed or the sickle, drags over tiles plant or harvest, and lifting the finger ends it. The
 * results are read from the fields, the storage and the written actions. The helpers look the menu
 * up afresh on each call, so they also show whether it has closed. The last test needs no touch
 * and checks the layouts the menus clone their boxes from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/crop.h"
#include "game/objects/farm_slot.h"
#include "game/ui/farm/farm_slot_on_click_menu.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/ui/farm/field_menu_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

using eng::Vec2;
using eng::ui::Widget;

// Null when no such menu is open, which the tests use as the sign that it has closed.
FarmSlotOnClickMenu* openFieldMenu() {
    return dynamic_cast<FarmSlotOnClickMenu*>(
        FieldMenuTest::sceneChild(FarmSlotOnClickMenu::kNodeName));
}

// Positions start at 1 and belong to the page being shown, so box 1 on page 2 is the sixth seed.
Widget* box(int position) {
    FarmSlotOnClickMenu* menu = openFieldMenu();
    return menu ? menu->getChildByName<Widget*>("item_box_" + std::to_string(position)) : nullptr;
}

// A missing box or icon also gives false, so false alone does not prove that a coloured icon is
// there.
bool iconIsGrey(int position) {
    Widget* shown = box(position);
    auto* icon = shown ? shown->getChildByName<Widget*>("product_icon") : nullptr;
    return icon && icon->isGrey();
}

// Badge and drop have to be visible together; if either is missing the answer is false.
bool badgeShows(int position) {
    Widget* shown = box(position);
    eng::Node* badge = shown ? shown->getChildByName("qty_background") : nullptr;
    eng::Node* drop = shown ? shown->getChildByName("drop") : nullptr;
    return badge && drop && badge->isVisible() && drop->isVisible();
}

class FieldMenuPagesTest : public FieldMenuTest {};

// The seeds unlocked up to the first locked one show, and that one as a
// grey preview; past five a second page with its dots and button.
TEST_F(FieldMenuPagesTest, TheSeedsShownFollowThePlayersLevel) {
    struct Case {
        int level;
        int count;
        int pages;
        std::vector<bool> grey;
    };
    // At level 2, crop-01 and crop-02 are open and crop-03 is the preview, so 3 seeds on one page.
    // At level 5 the preview is the sixth seed and falls on page 2, so no box on page 1 is grey.
    // At level 6 nothing is left to preview and the count stays 6.
    const std::vector<Case> cases = {
        {1, 2, 1, {false, true}},
        {2, 3, 1, {false, false, true}},
        {5, 6, 2, {false, false, false, false, false}},
        {6, 6, 2, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        setLevel(c.level);
        FarmSlot* empty = field(Vec2(1, 2));
        tap(pointOn(Vec2(1, 2)));
        FarmSlotOnClickMenu* menu = openFieldMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getOwner(), empty);
        EXPECT_EQ(menu->getSeedCount(), c.count);
        EXPECT_EQ(menu->getPageCount(), c.pages);
        for (size_t i = 0; i < c.grey.size(); ++i) EXPECT_EQ(iconIsGrey(int(i) + 1), c.grey[i]);
        // The box after the last expected one must not exist: box 3 at level 1, box 6 at level 5.
        EXPECT_EQ(box(static_cast<int>(c.grey.size()) + 1), nullptr);
        EXPECT_EQ(menu->getChildByName("button_next_page") != nullptr, c.pages > 1);
        // The next case uses the same tile, so the menu and the field both have to go first.
        menu->closeMenu();
        empty->removeFromParent();
        frames(1);
    }
}

TEST_F(FieldMenuPagesTest, TheNextPageButtonCyclesThePagesAndABoxShowsItsBadgeAgain) {
    setLevel(5);
    field(Vec2(1, 2));
    tap(pointOn(Vec2(1, 2)));
    FarmSlotOnClickMenu* menu = openFieldMenu();
    ASSERT_NE(menu, nullptr);
    // A missing dot gives 0, which fails the comparison instead of crashing the test. The current
    // page's dot stands at 1.2, the other at 1.
    auto dotScale = [menu](int page) {
        eng::Node* dot = menu->getChildByName("page_off_" + std::to_string(page));
        return dot ? dot->getScale() : 0.0f;
    };
    EXPECT_FLOAT_EQ(dotScale(1), 1.2f);
    EXPECT_FLOAT_EQ(dotScale(2), 1.0f);
    EXPECT_TRUE(badgeShows(1));

    ASSERT_TRUE(tapMenuChild("ProductionMenu/button_next_page"));
    EXPECT_EQ(menu->getCurrentPage(), 2);
    EXPECT_FLOAT_EQ(dotScale(2), 1.2f);
    EXPECT_FLOAT_EQ(dotScale(1), 1.0f);
    // Page 2 holds the locked crop-06 alone.
    EXPECT_TRUE(iconIsGrey(1));
    EXPECT_FALSE(badgeShows(1));
    // Boxes without a seed on this page are hidden, not removed, so the pointer is still there to
    // ask.
    EXPECT_FALSE(box(2)->isVisible());

    // From the last page the button goes back to the first, and the badge hidden for the locked
    // seed has to return.
    ASSERT_TRUE(tapMenuChild("ProductionMenu/button_next_page"));
    EXPECT_EQ(menu->getCurrentPage(), 1);
    EXPECT_FALSE(iconIsGrey(1));
    EXPECT_TRUE(badgeShows(1));
    EXPECT_TRUE(box(5)->isVisible());
    EXPECT_EQ(openFieldMenu(), menu) << "turning pages keeps the menu open";
}

class FieldMenuDragTest : public FieldMenuTest {};

// Three seeds over four free fields: three planted, one seed each, and the
// fourth stays free without an offer to buy more.
TEST_F(FieldMenuDragTest, ASeedDraggedOverFreeFieldsPlantsEachOnceUntilTheSeedsRunOut) {
    // The menu is opened on the first tile, but the one drag serves all four fields.
    const std::vector<Vec2> tiles = {Vec2(1, 2), Vec2(3, 2), Vec2(1, 4), Vec2(3, 4)};
    std::vector<FarmSlot*> fields;
    for (const Vec2& tile : tiles) fields.push_back(field(tile));
    storage.addItemQtyByID("crop-01", 3);
    tap(pointOn(tiles[0]));
    ASSERT_TRUE(pressMenuChild("ProductionMenu/item_box_1"));
    for (const Vec2& tile : tiles) {
        // Two moves within the same field: if the second planted again, the field would hold two
        // jobs or the seeds would run out before the third tile.
        drag(overTile(tile));
        drag(overTile(tile) + Vec2(2, 1));  // the finger lingering on the field
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(fields[i]->getIsUsing());
        EXPECT_EQ(fields[i]->getProductionBuildingInfo()->getProductions().size(), 1u);
    }
    EXPECT_FALSE(fields[3]->getIsUsing());
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0);
    // Running out in the middle of a drag that has already planted brings up no offer, unlike a
    // drag that starts with no seed.
    EXPECT_EQ(sceneChild("NotEnoughResMenu"), nullptr);
    EXPECT_EQ(actionsOf("produce"), 3);
    ASSERT_NE(openFieldMenu(), nullptr) << "the menu stays while the finger is down";
    release(overTile(tiles[3]));
    frames(1);
    EXPECT_EQ(openFieldMenu(), nullptr);
    EXPECT_FALSE(fields[0]->getIsHighlight());
}

TEST_F(FieldMenuDragTest, ASeedFinishesGrowingAfterItsWholeDurationInMilliseconds) {
    FarmSlot* empty = field(Vec2(1, 2));
    storage.addItemQtyByID("crop-02", 1);
    // crop-02 unlocks at level 2, so its box can be dragged.
    setLevel(2);
    tap(pointOn(Vec2(1, 2)));
    ASSERT_TRUE(dragMenuChild("ProductionMenu/item_box_2", overTile(Vec2(1, 2))));
    const auto& jobs = empty->getProductionBuildingInfo()->getProductions();
    ASSERT_EQ(jobs.size(), 1u);
    // The finish time is in milliseconds while the duration stays in seconds: 60 s gives 60 * 1000
    // = 60000 on top of the start.
    EXPECT_EQ(jobs.front()->finish_time, kNowMs + 60000);
    EXPECT_EQ(jobs.front()->duration, 60);
}

// Without a seed the first free field under the finger offers it; while
// the offer shows the drag plants nothing, and the purchase plants that
// field.
TEST_F(FieldMenuDragTest, ASeedWithoutStockOffersItOverTheFirstFreeFieldAndTheBuyPlantsIt) {
    FarmSlot* first = field(Vec2(1, 2));
    FarmSlot* second = field(Vec2(3, 2));
    tap(pointOn(Vec2(1, 2)));
    FarmSlotOnClickMenu* menu = openFieldMenu();
    ASSERT_TRUE(pressMenuChild("ProductionMenu/item_box_1"));
    drag(overTile(Vec2(1, 2)));
    auto* offer = dynamic_cast<NotEnoughResMenu*>(sceneChild("NotEnoughResMenu"));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getOwner(), menu);
    EXPECT_EQ(offer->getProductID(), "crop-01");
    ASSERT_EQ(offer->getMissingItemList().size(), 1u);
    EXPECT_EQ(offer->getMissingItemList().front().quantity, 1);
    // The menu is hidden behind the offer but stays alive as its owner, and the test goes on using
    // it.
    EXPECT_FALSE(menu->isVisible());
    // With seeds now in stock, the second field can stay free only because the offer is up, not
    // for lack of a seed.
    storage.addItemQtyByID("crop-01", 5);  // bought meanwhile elsewhere
    drag(overTile(Vec2(3, 2)));
    EXPECT_FALSE(second->getIsUsing()) << "no planting while the offer shows";
    release(overTile(Vec2(3, 2)));
    EXPECT_FALSE(first->getIsUsing());
    // Lifting the finger over a free field plants nothing either; the job comes from the purchase
    // below.
    EXPECT_EQ(actionsOf("produce"), 0);

    // What the offer's purchase does once the seed is in storage.
    ASSERT_TRUE(menu->addNewJob("crop-01", first, true));
    EXPECT_TRUE(first->getIsUsing());
    EXPECT_EQ(actionsOf("produce"), 1);
}

TEST_F(FieldMenuDragTest, ADragThatPlantsNothingLeavesTheMenuOpenWithTheBoxInPlace) {
    FarmSlot* empty = field(Vec2(1, 2));
    FarmSlot* growing = field(Vec2(3, 2), "crop-02", 30);
    storage.addItemQtyByID("crop-01", 2);
    tap(pointOn(Vec2(1, 2)));
    // The resting place is noted before the press, to compare with where the box ends up after the
    // drag.
    const Vec2 rest = box(1)->getPosition();
    ASSERT_TRUE(pressMenuChild("ProductionMenu/item_box_1"));
    drag(overTile(Vec2(3, 2)));  // a crop grows there
    drag(Vec2(-4000, -4000));    // off the map
    // The finger lifts here as well, away from the growing field's own tile.
    drag(overTile(Vec2(3, 2)) + Vec2(0, 300));
    release(overTile(Vec2(3, 2)) + Vec2(0, 300));
    frames(1);
    // A release closes the menu after something was planted; here nothing was, so it stays and the
    // box returns to its place.
    ASSERT_NE(openFieldMenu(), nullptr);
    EXPECT_EQ(box(1)->getPosition(), rest);
    EXPECT_TRUE(badgeShows(1));
    EXPECT_FALSE(empty->getIsUsing());
    EXPECT_EQ(growing->getProductionBuildingInfo()->getProductions().size(), 1u);
    // Both seeds are still in storage, so dragging one about does not spend it.
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 2);
}

TEST_F(FieldMenuDragTest, ALockedSeedDoesNotMoveAndShowsItsUnlockLevel) {
    setLevel(1);
    FarmSlot* empty = field(Vec2(1, 2));
    // A seed is in stock, so the level is what holds the box back.
    storage.addItemQtyByID("crop-02", 1);
    tap(pointOn(Vec2(1, 2)));
    const Vec2 rest = box(2)->getPosition();
    Vec2 at;
    ASSERT_TRUE(pressMenuChild("ProductionMenu/item_box_2", &at));
    EXPECT_NE(sceneChild("DetailBoxMenu"), nullptr);
    drag(overTile(Vec2(1, 2)));
    // The finger has moved to the free field, but the locked box has not followed it.
    EXPECT_EQ(box(2)->getPosition(), rest);
    release(overTile(Vec2(1, 2)));
    frames(1);
    EXPECT_FALSE(empty->getIsUsing());
    EXPECT_NE(openFieldMenu(), nullptr);
}

// The sickle over two ripe fields and a growing one: the ripe ones are
// harvested, two units each, and the menu closes as the finger lifts.
TEST_F(FieldMenuDragTest, TheSickleHarvestsTheRipeFieldsItPasses) {
    FarmSlot* ripe1 = field(Vec2(1, 2), "crop-01", 0);
    FarmSlot* ripe2 = field(Vec2(3, 2), "crop-01", 0);
    FarmSlot* growing = field(Vec2(1, 4), "crop-02", 30);
    // A little time passes so that the fields have updated and their crops report ready before the
    // tap.
    seconds(0.2f);
    ASSERT_TRUE(ripe1->getCrop()->getIsReady());
    tap(pointOn(Vec2(1, 2)));
    ASSERT_NE(openFieldMenu(), nullptr);
    // Over a ripe field the menu offers the sickle, in a box whose name carries no number.
    ASSERT_TRUE(pressMenuChild("ProductionMenu/item_box"));
    // The route ends on the first field again, which is empty by then: 2 fields * 2 units = 4, and
    // the second pass adds neither crops nor an action.
    for (const Vec2& tile : {Vec2(1, 2), Vec2(3, 2), Vec2(1, 4), Vec2(1, 2)}) drag(overTile(tile));
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 4);
    EXPECT_EQ(actionsOf("harvest"), 2);
    EXPECT_FALSE(growing->getCrop()->getIsReady());
    EXPECT_EQ(growing->getProductionBuildingInfo()->getProductions().size(), 1u);
    EXPECT_EQ(messageCount("farmslot_harvest_tutorial", "harvested"), 2);
    release(overTile(Vec2(1, 2)));
    frames(1);
    EXPECT_EQ(openFieldMenu(), nullptr);
    (void)ripe2;
}

TEST_F(FieldMenuDragTest, AFullSiloStopsTheSickleAtThatFieldAndTheMenuStays) {
    // One harvest brings two units, so a capacity of 1 cannot take it. The harvest is refused
    // whole: storage stays at 0, not 1.
    silo.capacity = 1;
    field(Vec2(1, 2), "crop-01", 0);
    seconds(0.2f);
    tap(pointOn(Vec2(1, 2)));
    ASSERT_TRUE(pressMenuChild("ProductionMenu/item_box"));
    drag(overTile(Vec2(1, 2)));
    EXPECT_EQ(popupText(), text("warning.notEnoughCapacity"));
    EXPECT_EQ(storage.getItemQtyByID("crop-01"), 0);
    release(overTile(Vec2(1, 2)));
    frames(1);
    // Nothing was harvested, so lifting the finger leaves the menu open for another try.
    EXPECT_NE(openFieldMenu(), nullptr);
}

TEST_F(FieldMenuTest, EveryItemCountHasTheBoxesTheMenusClone) {
    for (int n = 1; n <= 5; ++n) {
        // These three are needed in each layout, whatever its number of items.
        std::vector<std::string> paths = {"drop_product_box", "button_next_page", "page_off"};
        for (int f = 1; f <= n; ++f) {
            const std::string box = "pd" + std::to_string(f) + "/item_box";
            // The empty string stands for the box itself. With n = 2 the list comes to 3 + 2 * 5 =
            // 13 paths, checked in production_menu_2item.csb.
            for (const char* child :
                 {"", "/product_icon", "/qty_background", "/qty_background/qty", "/drop"})
                paths.push_back(box + child);
        }
        expectLayoutChildren("production_menu_" + std::to_string(n) + "item.csb", paths, {""});
    }
}

}  // namespace
}  // namespace farmtest
