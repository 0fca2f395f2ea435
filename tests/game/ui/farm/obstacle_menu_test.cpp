/*
 * Plays the strokes by which a farm obstacle is cleared from its tool menu: the tool dragged onto
 * it, let go elsewhere, missing from the stock, or still locked. Each test stands an obstacle on a
 * tile, taps it, finds the menu in the scene by name and moves the tool box with press, drag and
 * release. The outcome is read from the obstacle's removing flag, the tool's stock and the written
 * actions, which have to agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/obstacle.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/ui/farm/obstacle_on_click_menu.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/farm_objects_fixture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

using eng::Vec2;
using eng::ui::Widget;

// The stones' pick unlocked at level 1, the small trees' axe at 12.
const char kTools[] = R"({"data": {
    "supply-01-a": {"item_id": "supply-01-a", "unlock_level": "12"},
    "supply-01-b": {"item_id": "supply-01-b", "unlock_level": "1"},
    "obstacle-01-a": {"world_object_model_id": "obstacle-01-a", "exp": "2"},
    "obstacle-01-b": {"world_object_model_id": "obstacle-01-b", "exp": "3"}}})";

class ObstacleMenuTest : public FarmObjectsTest {
protected:
    void SetUp() override {
        FarmObjectsTest::SetUp();
        // Set after the base set-up, so that nothing loaded there can replace these entries before
        // the test body runs.
        StaticDataManager::getInstance()->setData(std::string(kTools));
    }
    template <class Kind>
    Kind* standing(const Vec2& tile) {
        // The obstacle is autoreleased and handed out as a bare pointer. A test that reads it
        // after clearing it needs its own reference, hence the RefHold in both clearing tests.
        Kind* obstacle = eng::createAutoreleased<Kind>();
        place(obstacle, tile);
        // The suffix is fixed and matches the tile because each test here stands its obstacle on
        // (1, 4); another tile needs another suffix.
        obstacle->setName(obstacle->getWorldObjectModelID() + ".1,4");
        return obstacle;
    }
    Vec2 onSkin(const Obstacle* obstacle, const Vec2& tile) const {
        // The second argument follows the kind's own skinY, so one helper serves stones and trees
        // alike.
        return pointOn(tile, obstacle->getKindInfo().skinY + 40.0f);
    }
    // Looks the menu up afresh on each call, so null means it is not in the scene at that moment.
    static ObstacleOnClickMenu* openMenu() {
        return dynamic_cast<ObstacleOnClickMenu*>(scene()->getChildByName(Obstacle::kMenuName));
    }
    static Widget* toolBox() {
        return openMenu() ? openMenu()->getChildByName<Widget*>("item_box") : nullptr;
    }
    // The buy test calls this twice in a row for different types, so it relies on newActions() not
    // using up what it returns.
    int actionsOf(const std::string& type) const {
        int n = 0;
        for (const WrittenAction& action : writtenActions(newActions())) n += action.type == type;
        return n;
    }
};

// Passing over the stone clears it at once, one pick spent, and the menu
// closes; the rest of the stroke changes nothing.
TEST_F(ObstacleMenuTest, ThePickDraggedOntoTheStoneClearsItOnceAndCloses) {
    ObstacleStoneA* stone = standing<ObstacleStoneA>(Vec2(1, 4));
    eng::RefHold keep(stone);
    // Two picks, so that a second spending would show: one clearing leaves 1, two would leave 0.
    storage.addItemQtyByID("supply-01-b", 2);
    tap(onSkin(stone, Vec2(1, 4)));
    ASSERT_NE(openMenu(), nullptr);
    auto* qty = toolBox()->getChildByName("qty_background")->getChildByName<eng::ui::Text*>("qty");
    ASSERT_NE(qty, nullptr);
    EXPECT_EQ(qty->getString(), "2");

    ASSERT_TRUE(pressMenuChild("ProductionMenu/item_box"));
    drag(pointOn(Vec2(3, 4)));
    EXPECT_FALSE(stone->getIsRemoving()) << "beside the stone";
    drag(pointOn(Vec2(1, 4)));
    // Still over the stone, but already after the clearing; this is the movement that must not
    // spend the second pick.
    drag(pointOn(Vec2(1, 4)) + Vec2(2, 1));
    release(pointOn(Vec2(1, 4)));
    seconds(1.0f / 60);
    EXPECT_TRUE(stone->getIsRemoving());
    EXPECT_EQ(storage.getItemQtyByID("supply-01-b"), 1);
    EXPECT_EQ(actionsOf("destruct"), 1);
    EXPECT_EQ(openMenu(), nullptr);
}

TEST_F(ObstacleMenuTest, APickLetGoBesideTheStoneGoesBackAndSpendsNothing) {
    ObstacleStoneA* stone = standing<ObstacleStoneA>(Vec2(1, 4));
    storage.addItemQtyByID("supply-01-b", 1);
    tap(onSkin(stone, Vec2(1, 4)));
    ASSERT_NE(toolBox(), nullptr);
    // Read before the press, since the drag moves the box away from this place.
    const Vec2 rest = toolBox()->getPosition();
    ASSERT_TRUE(pressMenuChild("ProductionMenu/item_box"));
    drag(pointOn(Vec2(3, 4)));
    drag(Vec2(-5000, -5000));  // off the map
    release(Vec2(-5000, -5000));
    seconds(1.0f / 60);
    // The menu has to survive a failed stroke, as the checks below read its tool box.
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(toolBox()->getPosition(), rest);
    EXPECT_TRUE(toolBox()->getChildByName("drop")->isVisible());
    EXPECT_FALSE(stone->getIsRemoving());
    EXPECT_EQ(storage.getItemQtyByID("supply-01-b"), 1);
}

// Without a pick the first touch of the stone offers one; more movement
// over it while the offer shows does nothing, and the purchase clears it.
TEST_F(ObstacleMenuTest, WithoutAPickTheStoneOffersOneAndTheBuyClearsIt) {
    ObstacleStoneA* stone = standing<ObstacleStoneA>(Vec2(1, 4));
    eng::RefHold keep(stone);
    tap(onSkin(stone, Vec2(1, 4)));
    ObstacleOnClickMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(pressMenuChild("ProductionMenu/item_box"));
    drag(pointOn(Vec2(1, 4)));
    auto* offer = scene()->getChildByName<NotEnoughResMenu*>(NotEnoughResMenu::kNodeName);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getProductID(), "supply-01-b");
    EXPECT_EQ(offer->getActionTarget(), nullptr);
    EXPECT_EQ(offer->getOwner(), menu);
    // The menu is hidden and not removed, because the offer still has it as its owner.
    EXPECT_FALSE(menu->isVisible());
    // With a pick in stock, a missing tool can no longer be what keeps the stone standing; only
    // the open offer can.
    storage.addItemQtyByID("supply-01-b", 1);  // as if bought meanwhile
    drag(pointOn(Vec2(1, 4)) + Vec2(3, 0));
    release(pointOn(Vec2(1, 4)) + Vec2(3, 0));
    EXPECT_FALSE(stone->getIsRemoving()) << "nothing while the offer shows";

    storage.addPremiumCoin(offer->getTotal());
    // Back to none, so the clearing has to use the bought pick: 0 + 1 bought - 1 spent leaves the
    // 0 expected below.
    storage.setItemQtyByID("supply-01-b", 0);
    ASSERT_TRUE(tapMenuChild("NotEnoughResMenu/increase_storage_button"));
    EXPECT_TRUE(stone->getIsRemoving());
    EXPECT_EQ(storage.getItemQtyByID("supply-01-b"), 0);
    EXPECT_EQ(actionsOf("instant-buy"), 1);
    EXPECT_EQ(actionsOf("destruct"), 1);
}

TEST_F(ObstacleMenuTest, BelowTheToolsUnlockLevelATapShowsOnlyTheWarning) {
    // One level short of the axe's 12, the last level at which the tap must be refused.
    setLevel(11);
    ObstacleTreeASmall* tree = standing<ObstacleTreeASmall>(Vec2(1, 4));
    tap(onSkin(tree, Vec2(1, 4)));
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(popupText(), text("warning.unlock.clearland"));
}

}  // namespace
}  // namespace farmtest
