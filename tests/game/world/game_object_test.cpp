/*
 * Checks how farm objects answer touches, turning, culling and removal by sending touches through
 * the dispatcher and stepping the main loop. place puts an object in the node tree, the tile grid
 * and the manager's list together; the tests then read back its state, the occupant of a tile, the
 * game-state globals and the text of the server batch. Manager, batch and globals outlive a test,
 * so SetUp marks where the batch stands and TearDown empties the manager. Tests that place objects
 * on tiles in a loop end moving mode and free those tiles before the next round.
 */
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/core/create.h"
#include "engine/core/ref.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/app/touch_filter.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/string_builder.h"
#include "game/net/server_action_manager.h"
#include "game/services/utils.h"
#include "game/ui/farm/game_object_long_press_menu.h"
#include "game/world/free_run_object.h"
#include "game/world/virtual_3d_bounding.h"
#include "game/world/world_object_manager.h"
#include "tests/game/world/world_fixture.h"

namespace {

using eng::Vec2;

eng::Director* director() { return eng::Director::getInstance(); }
eng::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

// A placed farm object with a sprite skin, a footprint of width x height
// tiles, a box on the ground and its touch listener registered.
class FarmObject : public GameObject {
public:
    static FarmObject* create(const std::string& name, int width, int height) {
        FarmObject* object = eng::createAutoreleased<FarmObject>();
        object->setName(name);
        object->setGridSize(eng::Size(width, height));
        object->setContentSize(eng::Size(100, 80));
        object->setIsFlipable(true);
        eng::Sprite* skin = eng::Sprite::create();
        skin->setContentSize(eng::Size(100, 80));
        // The anchor of 0.3 is off centre, so a mirrored skin can be told by its anchor of 1 - 0.3
        // = 0.7.
        skin->setAnchorPoint(Vec2(0.3f, 0.0f));
        object->addChild(skin, 0, "Skin");
        auto box = std::make_unique<BuildingBounding>(0);
        box->setBoundingSizeWidthGridSize(static_cast<float>(width), static_cast<float>(height),
                                          100);
        object->setVirtual3DBounding(std::move(box));
        object->registerTouchListener();
        return object;
    }
    // Counts the call in place of storing the new side, so a test can see how often a turn was
    // recorded.
    void setDataRotated() override { ++rotationsStored; }
    eng::Sprite* skin() const { return getChildByName<eng::Sprite*>("Skin"); }

    int rotationsStored = 0;

protected:
    FarmObject() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

// The small fixture farm in a running scene: the map and the map root at the
// origin, so map, layer and world points are the same.
class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->runWithScene(eng::Scene::create());
        director()->mainLoop(0.0f);
        const farmtest::SmallFarmOnStage farm = farmtest::putSmallFarmOnStage();
        ASSERT_NE(farm.layer, nullptr);
        layer = farm.layer;
        root = farm.root;
        _gameState = 3;
        _isGameObjectTouched = false;
        _debug = false;
        _worldID = "u1-farm";
        // The batch belongs to a singleton and may still hold text from earlier tests, which
        // newActions has to leave out.
        batchStart = batchText().size();
    }
    // The manager outlives the test, so the moving name, the map root, the object list, the map
    // and the tile grid are let go by hand; what stayed behind would meet the next test's farm.
    void TearDown() override {
        _debug = false;
        world()->setCurMovingObj(WorldObjectManager::kNoMovingObject);
        world()->setMapRoot(nullptr);
        world()->getWorldObjectList().clear();
        world()->setMap(nullptr);
        world()->setWorldMapManager(0, 0);
        director()->reset();
    }

    static eng::Scene* scene() { return director()->getRunningScene(); }
    static std::string batchText() {
        const StringBuilder& batch = ServerActionManager::getInstance()->getGeneralBatch();
        return std::string(batch.getData(), static_cast<size_t>(batch.getSize()));
    }
    // The actions this test wrote.
    std::string newActions() const { return batchText().substr(batchStart); }

    // The last argument of addToMap makes the object a settled one that occupies its tiles; with
    // false it is still being bought. The list entry is added by hand, and the tests of front
    // order and of leaving the scene depend on it.
    FarmObject* place(const std::string& name, const Vec2& tile, int width = 1, int height = 1) {
        FarmObject* object = FarmObject::create(name, width, height);
        root->addChild(object);
        object->addToMap(world()->getMap(), layer, tile, true);
        world()->getWorldObjectList().pushBack(object);
        return object;
    }
    // A point inside an object standing on the tile.
    Vec2 pointOn(const Vec2& tile) const {
        return Utils::convertToMapDrawingPosition(layer, tile) + Vec2(0, 40);
    }
    // Reads the tile grid rather than the object, so it shows who holds the tile there; null means
    // nobody.
    GameObject* occupant(int x, int y) const {
        return world()->getWorldMapManager()->getStaggeredMap()->getCell(x, y)->getGameObject();
    }
    // Steps of 0.25 s are exact in binary, so four of them add up to exactly 1.0 s and the tests
    // can probe the limit itself.
    static void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) director()->mainLoop(dt);
    }
    // Touch down and hold until the long press has picked the object up.
    static void longPress(const Vec2& point) {
        dispatcher()->touchBegan(0, point);
        // Five frames are 1.25 s, the first whole step beyond the one second a press must exceed.
        frames(5);
    }

    eng::TileMapLayer* layer = nullptr;
    eng::Node* root = nullptr;
    size_t batchStart = 0;
};

// Walks one press through its stages: touched and greyed, hint shown, picked up in the first frame
// past 1.0 s, menu one frame later, put back on release.
TEST_F(GameObjectTest, ALongPressNeedsMoreThanOneSecondAndPicksTheObjectUp) {
    FarmObject* barn = place("barn", Vec2(1, 4));
    dispatcher()->touchBegan(0, pointOn(Vec2(1, 4)));
    EXPECT_EQ(barn->getCurGameObjectState(), TOUCHED);
    EXPECT_TRUE(_isGameObjectTouched);
    EXPECT_EQ(barn->skin()->getColor(), eng::Color3B(128, 128, 128));

    frames(4);  // exactly 1.0 s
    EXPECT_FALSE(barn->getIsLongPressed());
    EXPECT_NE(root->getChildByName(GameObject::kMoveHintName), nullptr);
    EXPECT_EQ(_gameState, 3);

    frames(1);
    EXPECT_TRUE(barn->getIsLongPressed());
    EXPECT_EQ(barn->getCurGameObjectState(), LONG_PRESSED);
    EXPECT_EQ(_gameState, 4);
    EXPECT_EQ(world()->getCurMovingObj(), "barn");
    EXPECT_EQ(root->getChildByName(GameObject::kMoveHintName), nullptr);
    EXPECT_EQ(occupant(1, 4), nullptr);  // lifted off its tile
    EXPECT_EQ(barn->getVirtual3DBounding()->getMin().z, 1.0f);
    frames(1);  // the menu follows in the object's next step
    EXPECT_NE(scene()->getChildByName("LongPressMenu"), nullptr);

    // Let go without moving: it stays in moving mode on its own tile.
    dispatcher()->touchEnded(0, pointOn(Vec2(1, 4)));
    EXPECT_EQ(barn->getMapTileCoord(), Vec2(1, 4));
    EXPECT_EQ(occupant(1, 4), barn);
    EXPECT_EQ(barn->getVirtual3DBounding()->getMin().z, 0.0f);
    EXPECT_FALSE(_isGameObjectTouched);
    EXPECT_EQ(newActions().find("\"move\""), std::string::npos);
}

// The menu lives on the ui floor, which hands the world its factory at
// start-up. Without one the object is still picked up; only no menu opens.
TEST_F(GameObjectTest, TheLongPressMenuComesFromTheFactorySetAboveAndNoneOpensWithoutOne) {
    std::vector<GameObject*> owners;
    // The factory is static and this one captures a local vector by reference, so it must be
    // replaced before the test returns.
    GameObject::setLongPressMenuFactory([&owners](GameObject* owner) {
        owners.push_back(owner);
        return eng::Node::create();
    });
    FarmObject* barn = place("barn", Vec2(1, 4));
    dispatcher()->touchBegan(0, pointOn(Vec2(1, 4)));
    // Eight frames are 2.0 s: pick-up in the fifth, the menu in the sixth, and two more in which
    // the factory must not be called again.
    frames(8);
    ASSERT_EQ(owners.size(), 1u) << "an open menu is only moved along";
    EXPECT_EQ(owners[0], barn);
    EXPECT_NE(scene()->getChildByName("LongPressMenu"), nullptr);
    dispatcher()->touchEnded(0, pointOn(Vec2(1, 4)));
    scene()->removeChildByName("LongPressMenu");

    GameObject::setLongPressMenuFactory(nullptr);
    dispatcher()->touchBegan(0, pointOn(Vec2(1, 4)));
    frames(6);
    // The usual factory goes back before the checks, because later tests find the same static.
    GameObject::setLongPressMenuFactory(
        [](GameObject* owner) -> eng::Node* { return GameObjectLongPressMenu::create(owner); });
    EXPECT_TRUE(barn->getIsLongPressed());
    EXPECT_EQ(world()->getCurMovingObj(), "barn");
    EXPECT_EQ(scene()->getChildByName("LongPressMenu"), nullptr);
    dispatcher()->touchEnded(0, pointOn(Vec2(1, 4)));
}

// The first finger holds for 2 + 3 frames, 1.25 s in all, so the press succeeds only if the second
// finger neither ends it nor starts its time again.
TEST_F(GameObjectTest, ASecondFingerIsRefusedAndTheFirstGoesOn) {
    FarmObject* barn = place("barn", Vec2(1, 4));
    dispatcher()->touchBegan(0, pointOn(Vec2(1, 4)));
    frames(2);
    dispatcher()->touchBegan(1, pointOn(Vec2(1, 4)));
    dispatcher()->touchEnded(1, pointOn(Vec2(1, 4)));  // would end the press if it were taken
    frames(3);
    EXPECT_TRUE(barn->getIsLongPressed());
}

// The press runs for nine frames, 2.25 s, so time alone would pick the object up in both rounds
// and the drag decides: 15.0 is still allowed, 15.5 is not.
TEST_F(GameObjectTest, ADragOfMoreThanFifteenPointsCancelsTheLongPress) {
    struct Case {
        float drag;
        bool longPressed;
    };
    for (const Case& c : {Case{15.0f, true}, Case{15.5f, false}}) {
        FarmObject* barn = place("barn", Vec2(1, 4));
        const Vec2 start = pointOn(Vec2(1, 4));
        dispatcher()->touchBegan(0, start);
        frames(1);
        dispatcher()->touchMoved(0, start + Vec2(0, c.drag));
        frames(8);
        EXPECT_EQ(barn->getIsLongPressed(), c.longPressed) << c.drag;
        if (!c.longPressed) {
            EXPECT_EQ(barn->getCurGameObjectState(), MOVED);
            EXPECT_EQ(barn->skin()->getColor(), eng::Color3B(255, 255, 255));
            EXPECT_EQ(root->getChildByName(GameObject::kMoveHintName), nullptr);
        }
        dispatcher()->touchEnded(0, start + Vec2(0, c.drag));
        // Both rounds use tile (1, 4), so moving mode has to end and the tile has to be free
        // before the next barn is placed.
        Utils::quitCurMovingObject();
        barn->onDestoryAndCleanupGrid();
        _gameState = 3;
    }
}

// The cart starts on (1, 4) with the shed on (3, 4). Aimed at (3, 4), it turns red while held,
// returns to (1, 4) and reports nothing; aimed at (2, 4), it stays there and a move is written,
// except in demo mode.
TEST_F(GameObjectTest, DroppingMovesOnlyToAFreeFootprintAndReportsOnlyARealMove) {
    struct Case {
        const char* what;
        Vec2 target;
        bool demo;
        Vec2 endsOn;
        bool reported;
    };
    const Case cases[] = {
        {"free tile", Vec2(2, 4), false, Vec2(2, 4), true},
        {"free tile, demo mode", Vec2(2, 4), true, Vec2(2, 4), false},
        {"another object's tile", Vec2(3, 4), false, Vec2(1, 4), false},
        {"a tile the map does not offer", Vec2(0, 4), false, Vec2(1, 4), false},
        {"its own tile", Vec2(1, 4), false, Vec2(1, 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _debug = c.demo;
        // Marked anew for each case, or the move written in the first would be found in those
        // after it.
        batchStart = batchText().size();
        FarmObject* cart = place("cart", Vec2(1, 4));
        FarmObject* shed = place("shed", Vec2(3, 4));
        longPress(pointOn(Vec2(1, 4)));
        dispatcher()->touchMoved(0, pointOn(c.target));
        frames(1);
        // True when the drop will be refused, which shows as an end tile other than the target.
        // For the cart's own tile the two are equal, so that case counts as accepted although
        // nothing moves.
        const bool used = c.endsOn != c.target;
        EXPECT_EQ(cart->skin()->getColor() == eng::Color3B(255, 0, 0), used);
        dispatcher()->touchEnded(0, pointOn(c.target));

        EXPECT_EQ(cart->getMapTileCoord(), c.endsOn);
        EXPECT_EQ(cart->getPosition(), Utils::convertToMapDrawingPosition(layer, c.endsOn));
        EXPECT_EQ(occupant(static_cast<int>(c.endsOn.x), static_cast<int>(c.endsOn.y)), cart);
        if (c.endsOn != Vec2(1, 4)) {
            EXPECT_EQ(occupant(1, 4), nullptr);
        }
        EXPECT_EQ(occupant(3, 4), shed);
        EXPECT_EQ(cart->skin()->getColor(), eng::Color3B(255, 255, 255));
        const std::string written = newActions();
        EXPECT_EQ(written.find("\"move\"") != std::string::npos, c.reported) << written;
        if (c.reported) {
            EXPECT_NE(written.find("cart"), std::string::npos);
        }
        // Dropped where it went: still in moving mode until something else
        // is touched. Refused: back to normal play.
        EXPECT_EQ(_gameState, used ? 3 : 4);
        // After an accepted drop the cart is still in moving mode here; once that is left, the
        // state must be 3 in each case.
        Utils::quitCurMovingObject();
        EXPECT_EQ(_gameState, 3);
        cart->onDestoryAndCleanupGrid();
        shed->onDestoryAndCleanupGrid();
    }
}

TEST_F(GameObjectTest, ABoughtObjectIsPlacedWithoutAMoveAndTintedUntilDropped) {
    FarmObject* fountain = FarmObject::create("fountain", 1, 1);
    root->addChild(fountain);
    // False leaves the object in the buying state: it stands at the tile but does not occupy it,
    // so its first drop settles it instead of moving it.
    fountain->addToMap(world()->getMap(), layer, Vec2(1, 4), false);
    EXPECT_TRUE(fountain->getIsBuying());
    EXPECT_EQ(occupant(1, 4), nullptr);
    longPress(pointOn(Vec2(1, 4)));
    EXPECT_EQ(fountain->skin()->getColor(), eng::Color3B(125, 250, 250));
    dispatcher()->touchMoved(0, pointOn(Vec2(2, 4)));
    frames(1);
    dispatcher()->touchEnded(0, pointOn(Vec2(2, 4)));
    EXPECT_TRUE(fountain->getIsReady());
    EXPECT_EQ(fountain->getMapTileCoord(), Vec2(2, 4));
    EXPECT_EQ(occupant(2, 4), fountain);
    // The tile did change from (1, 4) to (2, 4), yet placing a purchase is not reported as a move.
    EXPECT_EQ(newActions().find("\"move\""), std::string::npos);
}

TEST_F(GameObjectTest, RotatingIsUndoneWhenTheTurnedFootprintLandsOnAnotherObject) {
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "free");
        // 2 x 1 at (1, 4) covers (0, 3); turned to 1 x 2 it covers (1, 3).
        FarmObject* bench = place("bench", Vec2(1, 4), 2, 1);
        FarmObject* lamp = blocked ? place("lamp", Vec2(1, 3)) : nullptr;
        // Picked up first, so the bench's own tiles are off the grid and only the lamp can block
        // the turn.
        longPress(pointOn(Vec2(1, 4)));
        bench->flipXAction(!bench->getIsFlipped());
        EXPECT_EQ(bench->getIsFlipped(), !blocked);
        EXPECT_EQ(bench->skin()->isFlippedX(), !blocked);
        EXPECT_FLOAT_EQ(bench->skin()->getAnchorPoint().x, blocked ? 0.3f : 0.7f);
        EXPECT_EQ(bench->getGridSize(), blocked ? eng::Size(2, 1) : eng::Size(1, 2));
        EXPECT_EQ(bench->rotationsStored, 1);
        dispatcher()->touchEnded(0, pointOn(Vec2(1, 4)));
        EXPECT_EQ(occupant(1, 3), blocked ? lamp : bench);
        Utils::quitCurMovingObject();
        bench->onDestoryAndCleanupGrid();
        if (lamp) lamp->onDestoryAndCleanupGrid();
    }
}

// Flipping mirrors the anchor and swaps the grid's sides, so a second flipX(true) that did its
// work again would return to 0.3 and 2 x 1.
TEST_F(GameObjectTest, FlippingToTheSideItShowsChangesNothing) {
    FarmObject* bench = place("bench", Vec2(1, 4), 2, 1);
    bench->flipX(true);
    bench->flipX(true);
    EXPECT_FLOAT_EQ(bench->skin()->getAnchorPoint().x, 0.7f);
    EXPECT_EQ(bench->getGridSize(), eng::Size(1, 2));
    bench->flipX(false);
    EXPECT_FLOAT_EQ(bench->skin()->getAnchorPoint().x, 0.3f);
    EXPECT_EQ(bench->getGridSize(), eng::Size(2, 1));
    EXPECT_FALSE(bench->skin()->isFlippedX());
}

// For a visible width of 1280 the margin is 64, and with half the object's 100 points the limits
// lie at -114 and 1394. The cases stand one point inside and outside: -113 and 1393 are shown,
// -115 and 1395 are culled.
TEST_F(GameObjectTest, TheSkinIsCulledOutsideTheScreenWidenedByFivePercent) {
    const eng::Size visible = director()->getVisibleSize();
    const float margin = visible.width * 0.05f;
    struct Case {
        float x;
        bool shown;
    };
    // The object is 100 wide, anchored at its bottom middle.
    const Case cases[] = {{-margin - 50 + 1, true},
                          {-margin - 50 - 1, false},
                          {visible.width + margin + 50 - 1, true},
                          {visible.width + margin + 50 + 1, false}};
    for (const Case& c : cases) {
        FarmObject* tree = FarmObject::create("tree", 1, 1);
        tree->setCanPause(true);
        root->addChild(tree);
        tree->setPosition(c.x, visible.height / 2);
        frames(1);
        EXPECT_EQ(tree->skin()->isVisible(), c.shown) << c.x;
        EXPECT_EQ(tree->skin()->isPaused(), !c.shown) << c.x;
        tree->removeFromParent();
    }
}

TEST_F(GameObjectTest, TheSkinCulledIsTheSkinOfTheMomentHoweverTheChildrenChanged) {
    // The object stands off the screen with a spare picture behind its skin,
    // so its skin of the moment is hidden in the next frame, and a skin it no
    // longer has is left alone.
    struct Case {
        const char* what;
        const char* spareName;
        // Changes the children; returns the skin of the moment.
        std::function<eng::Sprite*(FarmObject*, eng::Sprite* spare)> change;
    };
    const Case cases[] = {
        {"replaced", "Other",
         [](FarmObject* object, eng::Sprite*) {
             object->removeChildByName("Skin");
             eng::Sprite* skin = eng::Sprite::create();
             object->addChild(skin, 0, "Skin");
             return skin;
         }},
        {"renamed", "Other",
         [](FarmObject* object, eng::Sprite* spare) {
             object->skin()->setName("Old");
             spare->setName("Skin");
             return spare;
         }},
        {"brought first in child order", "Skin",
         [](FarmObject*, eng::Sprite* spare) {
             spare->setLocalZOrder(-1);
             return spare;
         }},
    };
    const eng::Size visible = director()->getVisibleSize();
    for (const Case& c : cases) {
        FarmObject* tree = FarmObject::create("tree", 1, 1);
        eng::Sprite* spare = eng::Sprite::create();
        tree->addChild(spare, 1, c.spareName);
        root->addChild(tree);
        tree->setPosition(visible.width * 3, visible.height / 2);
        frames(1);
        eng::Sprite* old = tree->skin();
        // Kept alive because the first case removes this skin from its parent, and it is still
        // read at the end.
        eng::RefHold keepOld(old);
        ASSERT_FALSE(old->isVisible()) << c.what;
        // Both pictures are made visible by hand, so that after the next frame only the one
        // culling touched is hidden. An object that had kept a pointer to its first skin would
        // hide old and leave current showing.
        old->setVisible(true);
        eng::Sprite* current = c.change(tree, spare);
        // In the last case both children are named "Skin"; order -1 sorts the spare before the
        // skin at 0, so the lookup by name finds the spare.
        ASSERT_EQ(tree->skin(), current) << c.what;
        current->setVisible(true);
        frames(1);
        EXPECT_FALSE(current->isVisible()) << c.what;
        EXPECT_TRUE(old->isVisible()) << c.what;
        tree->removeFromParent();
    }
}

TEST_F(GameObjectTest, TheTapGoesToTheFrontObjectAndAVisitFilterTakesItFirst) {
    // Two large objects over each other; the lower one is in front.
    FarmObject* front = place("front", Vec2(1, 4));
    FarmObject* back = place("back", Vec2(1, 2));
    // At 400 x 400 the two overlap, so one point lies in both and only their order decides who
    // gets the touch.
    for (FarmObject* object : {front, back}) object->setContentSize(eng::Size(400, 400));
    world()->update(0.0f);
    ASSERT_EQ(world()->getWorldObjectList().front(), front);
    EXPECT_EQ(front->getLocalZOrder(), 3);
    EXPECT_EQ(back->getLocalZOrder(), 2);

    const Vec2 both = pointOn(Vec2(1, 4)) + Vec2(0, 100);
    dispatcher()->touchBegan(0, both);
    EXPECT_EQ(front->getCurGameObjectState(), TOUCHED);
    EXPECT_EQ(back->getCurGameObjectState(), IDLE);
    dispatcher()->touchEnded(0, both);

    TouchFilter* filter = TouchFilter::create();
    scene()->addChild(filter, 2, "TouchFilter");
    dispatcher()->touchBegan(0, both);
    // IDLE shows that the filter took the touch first; without it the front object would be
    // TOUCHED again, as above.
    EXPECT_EQ(front->getCurGameObjectState(), IDLE);
    dispatcher()->touchEnded(0, both);
    filter->removeFromParent();
    EXPECT_FALSE(filter->getTouchListener() && filter->getTouchListener()->isRegistered());
}

TEST_F(GameObjectTest, RemovingTheTouchEventDropsOnlyTheObjectsOwnListener) {
    FarmObject* well = place("well", Vec2(1, 4));
    auto* other = eng::EventListenerTouchOneByOne::create();
    other->onTouchBegan = [](eng::Touch*, eng::Event*) { return false; };
    dispatcher()->addEventListenerWithFixedPriority(other, 50, well);
    eng::EventListenerTouchOneByOne* own = well->getTouchListener();
    // Held across the removal, because the object may drop its reference and the flags are read
    // afterwards; the release at the end balances it.
    own->retain();

    well->removeTouchEvent();
    EXPECT_FALSE(own->isRegistered());
    EXPECT_FALSE(own->isEnabled());
    EXPECT_TRUE(other->isRegistered());
    world()->update(0.0f);  // re-setting a removed listener's priority is harmless
    EXPECT_FALSE(own->isRegistered());
    own->release();
}

TEST_F(GameObjectTest, LeavingTheSceneTakesTheObjectOutOfItsWorldList) {
    FarmObject* mine = place("mine", Vec2(1, 4));
    FarmObject* theirs = FarmObject::create("theirs", 1, 1);
    root->addChild(theirs);
    // create registered a listener, but after this call it is no longer registered, and the object
    // stands on the map without occupying its tile.
    theirs->addToOtherWorldMap(world()->getMap(), layer, Vec2(2, 4), true);
    world()->getOtherWorldObjectList().pushBack(theirs);
    EXPECT_EQ(occupant(2, 4), nullptr);
    EXPECT_FALSE(theirs->getTouchListener()->isRegistered());

    // Nothing here touches the lists: leaving the parent must be enough for each object to take
    // itself out of the list it is in.
    mine->removeFromParent();
    theirs->removeFromParent();
    EXPECT_TRUE(world()->getWorldObjectList().empty());
    EXPECT_TRUE(world()->getOtherWorldObjectList().empty());
}

class Walker : public FreeRunObject {
public:
    static Walker* create() { return eng::createAutoreleased<Walker>(); }

protected:
    Walker() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

TEST_F(GameObjectTest, AFreeRunObjectWalksByItsVelocityAndIgnoresAZeroHeading) {
    Walker* hen = Walker::create();
    EXPECT_EQ(hen->getGridSize(), eng::Size(1, 1));
    EXPECT_EQ(hen->getSpd(), 20.0f);
    // The heading is scaled to length 1 and multiplied by the speed: (3, 4) has length 5, giving
    // (0.6, 0.8) times 20, or (12, 16).
    hen->move(Vec2(3, 4));
    EXPECT_EQ(hen->getVelocity(), Vec2(12, 16));
    // A zero vector has no direction to normalise, so the velocity in force stays.
    hen->move(Vec2(0, 0));
    EXPECT_EQ(hen->getVelocity(), Vec2(12, 16));
    hen->setPosition(Vec2(100, 100));
    // Half a second at (12, 16) adds (6, 8) to the position.
    hen->update(0.5f);
    EXPECT_EQ(hen->getPosition(), Vec2(106, 108));
}

TEST_F(GameObjectTest, AFreeRunObjectIsDroppedOnTheTileUnderTheFingerOnce) {
    Walker* hen = Walker::create();
    root->addChild(hen);
    hen->addToMap(world()->getMap(), layer, Vec2(1, 4), false);
    hen->setCurTouchPoint(pointOn(Vec2(2, 4)));
    hen->exitMovingAction();
    EXPECT_EQ(hen->getMapTileCoord(), Vec2(2, 4));
    EXPECT_TRUE(hen->getIsReady());
    EXPECT_EQ(hen->getNumberOfRunningActionsByTag(GameObject::kDropActionTag), 1u);
    hen->setCurTouchPoint(pointOn(Vec2(1, 4)));
    // No frame has run since the first drop, so its action is still going; the second call must
    // neither change the tile nor start another.
    hen->exitMovingAction();  // still dropping: ignored
    EXPECT_EQ(hen->getMapTileCoord(), Vec2(2, 4));
    EXPECT_EQ(hen->getNumberOfRunningActionsByTag(GameObject::kDropActionTag), 1u);
}

}  // namespace
