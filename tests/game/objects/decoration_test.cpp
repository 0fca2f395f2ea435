/*
 * Checks the life of a decoration: bought, moved, turned, put in the store, placed again and
 * removed. Two helpers supply the starting point: one builds a decoration from an existing record,
 * the other puts a bought one on the map without a record, which createNewInstance or
 * createNewInstanceFromStore then provides. Gestures run through press, drag and release with
 * frames between them, and the outcome is read from the record, the map cells, the picture, the
 * long-press menu and the batch text. The game state, the moving object and the world are global,
 * so a test that ends a gesture halfway has to set them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/create.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "game/data/static/game_globals.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/decoration.h"
#include "game/services/utils.h"
#include "game/ui/farm/decoration_long_press_menu.h"
#include "game/world/map_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/farm_objects_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

// The helpers change the world's singleton and not a private copy; the fixture's TearDown clears
// its objects and records after the test.
class DecorationTest : public FarmObjectsTest {
protected:
    void SetUp() override {
        FarmObjectsTest::SetUp();
        // The asset test before emptied the frame cache.
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "decoration/decoration.plist");
    }
    // A decoration of the player's world standing at the tile, built from
    // its record as world building does.
    template <class Kind>
    Kind* standing(const Vec2& tile, int rotated = 0,
                   const std::string& id = "me-decoration-001.1") {
        // The world takes ownership of the record, and the move leaves `record` empty, so a plain
        // pointer is kept for the decoration. The model is fixed to decoration-001, which fits
        // Kegs, the kind the tests use here.
        auto record = std::make_unique<DecorationData>();
        record->world_object_id = id;
        record->world_object_model_id = "decoration-001";
        record->sub_class = _decorationClassName;
        record->world_id = _worldID;
        record->x = static_cast<int32_t>(tile.x);
        record->y = static_cast<int32_t>(tile.y);
        record->rotated = rotated;
        DecorationData* kept = record.get();
        world()->addWorldObjectData(std::move(record));
        Kind* decoration = eng::createAutoreleased<Kind>();
        // The node bears the record's id, by which a test can look it up under the map root.
        decoration->setName(id);
        place(decoration, tile);
        decoration->createNewInstanceByDataClass(kept);
        return decoration;
    }
    // As the shop places a bought decoration: on the map, not occupying,
    // dropped on the tile.
    template <class Kind>
    Kind* bought(const Vec2& tile) {
        // No name and no record yet: the caller has to finish with createNewInstance or
        // createNewInstanceFromStore. The last argument of addToMap is false here, where place
        // passes true to occupy the tile.
        Kind* decoration = eng::createAutoreleased<Kind>();
        root->addChild(decoration);
        decoration->addToMap(world()->getMap(), layer, tile, false);
        world()->getWorldObjectList().pushBack(decoration);
        return decoration;
    }
    // Holds the finger down until the decoration is picked up.
    void longPress(const Vec2& point) {
        // The finger is still down afterwards, so the test has to go on with a drag or a release.
        // 1.2 seconds are 72 frames.
        press(point);
        seconds(1.2f);
    }
    // Looked up in the scene on each call, because the menu is gone after the decoration is put
    // back; the result is then null.
    static DecorationLongPressMenu* openMenu() {
        return scene()->getChildByName<DecorationLongPressMenu*>(Decoration::kLongPressMenuName);
    }
    // Null for a cell nobody occupies, which is how a test sees that a tile was given up.
    GameObject* occupant(int x, int y) const {
        return world()->getWorldMapManager()->getStaggeredMap()->getCell(x, y)->getGameObject();
    }
    // Where the menu of a decoration standing at the tile opens.
    Vec2 menuPlaceOver(const Vec2& tile) const {
        // One tile height above the point where the tile is drawn.
        return Utils::convertToMapDrawingPosition(layer, tile) + Vec2(0, _tileSize.height);
    }
    // Looks at the picture and not at the decoration's own flag, so the two can be compared. A
    // decoration without a skin counts as not flipped.
    static bool flipped(Decoration* decoration) {
        auto* skin = decoration->getChildByName<eng::Sprite*>(Decoration::kSkinName);
        return skin && skin->isFlippedX();
    }
};

TEST_F(DecorationTest, ABoughtDecorationIsNumberedAfterItsModelAndSentAsConstruct) {
    // One decoration of the model is counted already, so the new one gets number 2. Its id is the
    // account, the model and the number: "me" + "-decoration-002" + ".2".
    world()->addNumOfObject("decoration-002", 1);
    Dahlias* dahlias = bought<Dahlias>(Vec2(2, 4));
    dahlias->createNewInstance();

    const DecorationData* record = dahlias->getDecorationInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->world_object_id, "me-decoration-002.2");
    EXPECT_EQ(dahlias->getName(), record->world_object_id);
    EXPECT_EQ(record->sub_class, "decoration");
    EXPECT_EQ(record->world_id, "me-farm");
    EXPECT_EQ(record->x, 2);
    EXPECT_EQ(record->y, 4);
    EXPECT_EQ(record->rotated, 0);
    EXPECT_EQ(world()->getNumOfObject("decoration-002"), 2);
    // The world holds the record at the end of its list, and the decoration points to that same
    // object, not to a copy.
    EXPECT_EQ(world()->getWorldObjectDatas().back().get(), record);
    EXPECT_TRUE(hasAction(newActions(), "construct",
                          {{"world_object_id", "me-decoration-002.2"},
                           {"world_object_model_id", "decoration-002"},
                           {"x", "2"},
                           {"y", "4"},
                           {"world_id", "me-farm"},
                           {"sub_class", "decoration"}}));
}

// A move has to reach four places: the record, the new cell, the old cell, which becomes free, and
// the batch.
TEST_F(DecorationTest, AMoveIsSentAndTheRecordFollowsTheDecoration) {
    Kegs* kegs = standing<Kegs>(Vec2(1, 4));
    longPress(pointOn(Vec2(1, 4)));
    drag(pointOn(Vec2(2, 4)));
    seconds(1.0f / 60);
    release(pointOn(Vec2(2, 4)));

    EXPECT_EQ(kegs->getDecorationInfo()->x, 2);
    EXPECT_EQ(kegs->getDecorationInfo()->y, 4);
    EXPECT_EQ(occupant(2, 4), kegs);
    EXPECT_EQ(occupant(1, 4), nullptr);
    const std::string actions = newActions();
    // Searched as raw text, so the check also fixes the order of the parameters: id, x, y. Writing
    // them in another order fails here even with the right values.
    EXPECT_NE(actions.find(R"("world_object_id":"me-decoration-001.1","x":2,"y":4)"),
              std::string::npos)
        << actions;
}

TEST_F(DecorationTest, TurnsInARowKeepTheLastSideAndWaitAsOneRotation) {
    Kegs* kegs = standing<Kegs>(Vec2(1, 4));
    longPress(pointOn(Vec2(1, 4)));
    DecorationLongPressMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // An odd number of turns, 0 to 1 to 0 to 1, so the end differs from the start. After two turns
    // the result would look the same as no turn at all.
    for (int turn = 0; turn < 3; ++turn) menu->rotateBtnOnTouch();

    // The flag, the picture and the record must agree on the last side.
    EXPECT_TRUE(kegs->getIsFlipped());
    EXPECT_TRUE(flipped(kegs));
    EXPECT_EQ(kegs->getDecorationInfo()->rotated, 1);
    // Rotations are written when the batch is pushed, one per object.
    EXPECT_EQ(newActions().find("rotate"), std::string::npos);
    release(pointOn(Vec2(1, 4)));
}

// The record outlives the decoration: putting it back removes the node from the map but keeps the
// record in the store, and the next decoration of the model takes over that same record with its
// id and its turn.
TEST_F(DecorationTest, PutBackAndPlacedAgainItKeepsItsIdAndItsTurn) {
    world()->addNumOfObject("decoration-001", 0);
    Kegs* kegs = standing<Kegs>(Vec2(1, 4), 1);
    ASSERT_TRUE(flipped(kegs));
    // Kept because the decoration leaves the map below; from then on the test works with the
    // record and not with kegs.
    DecorationData* record = kegs->getDecorationInfo();
    longPress(pointOn(Vec2(1, 4)));
    ASSERT_NE(openMenu(), nullptr);
    openMenu()->retrieveBtnOnTouch();
    release(pointOn(Vec2(1, 4)));

    EXPECT_EQ(root->getChildByName("me-decoration-001.1"), nullptr);
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(occupant(1, 4), nullptr);
    // A decoration in the store has the position 0, 0 in its record, and this is also what the
    // batch sends.
    EXPECT_EQ(record->x, 0);
    EXPECT_EQ(record->y, 0);
    EXPECT_EQ(world()->getNumOfObject("decoration-001"), 0);
    EXPECT_EQ(world()->getNumOfDecorationInStore("decoration-001"), 1);
    // The value the fixture starts with: putting the decoration back has ended the moving mode.
    EXPECT_EQ(_gameState, 3);
    std::string actions = newActions();
    EXPECT_NE(actions.find(R"("world_object_id":"me-decoration-001.1","x":0,"y":0)"),
              std::string::npos)
        << actions;

    // The shop takes the stored record for the next decoration of the model.
    Kegs* again = bought<Kegs>(Vec2(2, 4));
    DecorationData* stored = world()->getDecorationFromStore("decoration-001");
    // The same object and not an equal one: the store hands out the record that was put in.
    ASSERT_EQ(stored, record);
    again->createNewInstanceFromStore(stored);

    // The name comes from the stored record, so no new number is given out.
    EXPECT_EQ(again->getName(), "me-decoration-001.1");
    EXPECT_EQ(again->getDecorationInfo(), record);
    EXPECT_TRUE(again->getIsFlipped());
    EXPECT_TRUE(flipped(again));
    EXPECT_EQ(record->x, 2);
    EXPECT_EQ(record->y, 4);
    EXPECT_EQ(world()->getNumOfObject("decoration-001"), 1);
    actions = newActions();
    EXPECT_NE(actions.find(R"("world_object_id":"me-decoration-001.1","x":2,"y":4)"),
              std::string::npos)
        << actions;
    // The actions read here cover the whole test, so neither the putting back nor the second
    // placing may have written a construct.
    EXPECT_EQ(actions.find("construct"), std::string::npos) << actions;
}

TEST_F(DecorationTest, TheLongPressMenuFollowsItsOwnDecorationOnly) {
    // The first pass leaves the decoration's menu alone; in the second another node takes its name
    // in the scene, and the decoration must neither move nor replace it.
    for (bool foreignMenu : {false, true}) {
        SCOPED_TRACE(foreignMenu ? "another object's menu took its place" : "its own menu");
        Kegs* kegs = standing<Kegs>(Vec2(1, 4));
        longPress(pointOn(Vec2(1, 4)));
        eng::Node* shown = openMenu();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getPosition(), menuPlaceOver(Vec2(1, 4)));
        EXPECT_EQ(kegs->getSubMenu(), shown);
        if (foreignMenu) {
            shown->removeFromParent();
            shown = eng::Node::create();
            // A position of its own, so that a menu moved by the drag can be told from one left
            // alone.
            shown->setPosition(Vec2(7, 7));
            scene()->addChild(shown, _onClickMenuZOrder, Decoration::kLongPressMenuName);
        }
        // Holds a reference, so the node can still be asked for its parent after it has been taken
        // out of the scene.
        eng::RefHold keep(shown);

        drag(pointOn(Vec2(2, 4)));
        seconds(1.0f / 60);
        EXPECT_EQ(shown->getPosition(), foreignMenu ? Vec2(7, 7) : menuPlaceOver(Vec2(2, 4)));
        EXPECT_EQ(scene()->getChildByName(Decoration::kLongPressMenuName), shown);
        release(pointOn(Vec2(2, 4)));
        // The decoration does not remove a foreign menu, so the test does. In the other pass the
        // node is left for the clean-up below, which has to take it away.
        if (foreignMenu) shown->removeFromParent();
        // Its own menu goes with the decoration, even in moving mode.
        kegs->onDestoryAndCleanupGrid();
        EXPECT_EQ(shown->getParent(), nullptr);
        // The decoration was destroyed while in moving mode. The game state and the moving object
        // are set back by hand, or the next pass would start in the middle of a move.
        _gameState = 3;
        world()->setCurMovingObj(WorldObjectManager::kNoMovingObject);
    }
}

TEST_F(DecorationTest, TheOfflineDemoModeChangesRecordsAndStoreButSendsNothing) {
    _debug = true;
    // The queue may hold something from before, so its length now is the one to compare with.
    const size_t queued = SendActionManager::getInstance()->getQueueLength();
    Dahlias* dahlias = bought<Dahlias>(Vec2(3, 4));
    dahlias->createNewInstance();
    // Number 1, as no decoration-002 was counted beforehand; numbering goes on in the demo as it
    // does online.
    EXPECT_EQ(dahlias->getName(), "me-decoration-002.1");
    Kegs* kegs = standing<Kegs>(Vec2(1, 4));
    DecorationData* record = kegs->getDecorationInfo();

    longPress(pointOn(Vec2(1, 4)));
    drag(pointOn(Vec2(2, 4)));
    seconds(1.0f / 60);
    release(pointOn(Vec2(2, 4)));
    EXPECT_EQ(record->x, 2);
    // The first release ended the move, so a second long press, now on the new tile, is needed to
    // get a menu for the turn and the putting back.
    longPress(pointOn(Vec2(2, 4)));
    ASSERT_NE(openMenu(), nullptr);
    openMenu()->rotateBtnOnTouch();
    EXPECT_EQ(record->rotated, 1);
    openMenu()->retrieveBtnOnTouch();
    release(pointOn(Vec2(2, 4)));
    EXPECT_EQ(world()->getNumOfDecorationInStore("decoration-001"), 1);

    // Compared with the empty text, so neither the construct, the move nor the putting back may
    // have been written.
    EXPECT_EQ(newActions(), "");
    // No rotation waits for the push either.
    ServerActionManager::getInstance()->pushGeneralAction();
    EXPECT_EQ(SendActionManager::getInstance()->getQueueLength(), queued);
}

TEST_F(DecorationTest, EveryKindIsMadeByItsModelIdWithItsPicture) {
    for (const char* model :
         {"decoration-001", "decoration-002", "decoration-003", "decoration-004", "decoration-005",
          "decoration-006", "decoration-008", "decoration-009", "decoration-011", "decoration-012",
          "decoration-013", "decoration-014"}) {
        SCOPED_TRACE(model);
        const auto& creators = world()->getWorldObjectClassMap();
        // Stops the test if the model has no creator, because at() below would throw for an
        // unknown key.
        ASSERT_EQ(creators.count(model), 1u);
        // The creator returns a more general type; the cast gives null if the model is mapped to
        // something other than a decoration.
        auto* decoration = dynamic_cast<Decoration*>(creators.at(model)());
        ASSERT_NE(decoration, nullptr);
        EXPECT_EQ(decoration->getWorldObjectModelID(), model);
        // The skin needs the sprite frames that SetUp loads into the cache.
        EXPECT_NE(decoration->getChildByName(Decoration::kSkinName), nullptr);
        EXPECT_TRUE(decoration->getIsMovable());
        EXPECT_TRUE(decoration->getIsFlipable());
    }
}

}  // namespace
}  // namespace farmtest
