/*
 * Drives the long-press menu of a decoration through simulated touches. kegsAt stores a record and
 * stands its object on the map, longPressAndLetGo holds and releases a touch there, and openMenu
 * looks the resulting menu up by name in the scene. The tests then tap a button or press the map
 * again and compare the kegs, the owned count and the menu still on screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/create.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/objects/decoration.h"
#include "game/ui/farm/decoration_long_press_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/objects/farm_objects_fixture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

using eng::Vec2;

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

class LongPressMenuTest : public FarmObjectsTest {
protected:
    void SetUp() override {
        FarmObjectsTest::SetUp();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "decoration/decoration.plist");
    }
    // Kegs of the player's world standing at the tile, from their record.
    Kegs* kegsAt(const Vec2& tile) {
        // The record has to be complete before it is handed over, because the kegs are built from
        // it further down.
        auto record = std::make_unique<DecorationData>();
        record->world_object_id = "me-decoration-001.1";
        record->world_object_model_id = "decoration-001";
        record->sub_class = _decorationClassName;
        record->world_id = _worldID;
        record->x = static_cast<int32_t>(tile.x);
        record->y = static_cast<int32_t>(tile.y);
        // The plain pointer is taken before the move empties record. From then on the manager owns
        // the data, and kept stays usable only as long as the manager holds it.
        DecorationData* kept = record.get();
        world()->addWorldObjectData(std::move(record));
        Kegs* kegs = eng::createAutoreleased<Kegs>();
        kegs->setName(kept->world_object_id);
        place(kegs, tile);
        kegs->createNewInstanceByDataClass(kept);
        // Counts these kegs as owned, which gives putting them back a number to lower by one.
        world()->addNumOfObject("decoration-001", 1);
        return kegs;
    }
    // Held until picked up, then let go where it stands.
    void longPressAndLetGo(const Vec2& point) {
        press(point);
        // The hold must outlast the long-press delay; the single frame after the release lets the
        // scene act on it before a test looks for the menu.
        seconds(1.2f);
        release(point);
        seconds(1.0f / 60);
    }
    static DecorationLongPressMenu* openMenu() {
        // Yields null when no such node is in the scene, which the tests use to tell that the menu
        // has closed.
        return scene()->getChildByName<DecorationLongPressMenu*>(
            DecorationLongPressMenu::kNodeName);
    }
};

// Two buttons; each tap on rotate turns the kegs to the other side and the
// menu stays for the next.
TEST_F(LongPressMenuTest, RotateTurnsTheDecorationEachTapAndKeepsTheMenu) {
    Kegs* kegs = kegsAt(Vec2(1, 4));
    longPressAndLetGo(pointOn(Vec2(1, 4)));
    DecorationLongPressMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getChildByName(DecorationLongPressMenu::kRotateBoxName), nullptr);
    ASSERT_NE(menu->getChildByName(DecorationLongPressMenu::kPutBackBoxName), nullptr);
    ASSERT_TRUE(tapMenuChild("LongPressMenu/rotate_box"));
    EXPECT_TRUE(kegs->getIsFlipped());
    // Comparing pointers shows that the very same menu is still there, not a new one opened in its
    // place.
    ASSERT_EQ(openMenu(), menu);
    ASSERT_TRUE(tapMenuChild("LongPressMenu/rotate_box"));
    EXPECT_FALSE(kegs->getIsFlipped());
    EXPECT_EQ(openMenu(), menu);
}

TEST_F(LongPressMenuTest, PutBackTakesTheDecorationOffTheMapIntoTheStore) {
    Kegs* kegs = kegsAt(Vec2(1, 4));
    // Putting the kegs back takes them out of the scene; this hold keeps them alive for the reads
    // of their record at the end.
    eng::RefHold keep(kegs);
    const int owned = world()->getNumOfObject("decoration-001");
    longPressAndLetGo(pointOn(Vec2(1, 4)));
    ASSERT_TRUE(tapMenuChild("LongPressMenu/put_back_box"));
    seconds(1.0f / 60);
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(root->getChildByName("me-decoration-001.1"), nullptr);
    EXPECT_EQ(world()->getNumOfObject("decoration-001"), owned - 1);
    // A decoration in the store has no tile, and its record shows that as 0, 0 instead of the
    // former 1, 4.
    EXPECT_EQ(kegs->getDecorationInfo()->x, 0);
    EXPECT_EQ(kegs->getDecorationInfo()->y, 0);
}

// A touch on empty ground closes the menu and still reaches the map.
TEST_F(LongPressMenuTest, ATouchBesideTheButtonsClosesTheMenuAndReachesTheMap) {
    Kegs* kegs = kegsAt(Vec2(1, 4));
    longPressAndLetGo(pointOn(Vec2(1, 4)));
    ASSERT_NE(openMenu(), nullptr);
    // The menu must go on the press itself, before any release. The touch stays down, so the next
    // 1.2 seconds count as a new long press on the kegs standing at this tile.
    press(pointOn(Vec2(1, 4)));
    EXPECT_EQ(openMenu(), nullptr);
    seconds(1.2f);
    EXPECT_TRUE(kegs->getIsLongPressed()) << "the kegs took the touch and were picked up again";
    EXPECT_NE(openMenu(), nullptr) << "one menu again, over the kegs";
    release(pointOn(Vec2(1, 4)));
}

}  // namespace
}  // namespace farmtest
