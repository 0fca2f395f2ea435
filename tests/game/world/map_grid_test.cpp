/*
 * Checks the staggered tile grid, its diamond view and the way world objects occupy tiles. The
 * first tests work on footprints and on a bare grid built from a width and a height. The later
 * ones share a fixture that puts a small map into the world manager and then builds a 4 x 6 grid
 * from it, in that order, since the build reads a map layer and removes it. Objects then test,
 * mark and free the tiles of their footprint, and the tests read the cells back. Because the
 * manager is a singleton, each fixture test hands it back with no map and an empty grid.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/create.h"
#include "engine/tilemap/tile_map.h"
#include "game/world/footprint.h"
#include "game/world/game_object.h"
#include "game/world/map_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Tiles = std::vector<std::pair<int, int>>;

// Collects the visited tiles in visiting order, so comparing the result checks the order of the
// walk as well as its coverage.
Tiles footprint(int x, int y, int width, int height) {
    Tiles tiles;
    forEachFootprintTile(x, y, width, height, [&](int tx, int ty) { tiles.emplace_back(tx, ty); });
    return tiles;
}

TEST(FootprintTest, WalksUpLeftThenStepsUpRight) {
    struct Case {
        const char* what;
        int x, y, width, height;
        Tiles tiles;
    };
    // Width counts steps up-left and height steps up-right, one row per step. Going up-left, x
    // drops by one when leaving an even row and stays when leaving an odd one: (5, 10), (4, 9),
    // (4, 8). Going up-right, x stays from an even row and grows from an odd one: (5, 9) leads to
    // (6, 8). The walk does not clip, so tiles with negative coordinates are reported too.
    const Case cases[] = {
        {"1 x 1", 5, 10, 1, 1, {{5, 10}}},
        {"3 x 2 on an even row", 5, 10, 3, 2, {{5, 10}, {4, 9}, {4, 8}, {5, 9}, {5, 8}, {4, 7}}},
        {"2 x 3 on an odd row", 5, 9, 2, 3, {{5, 9}, {5, 8}, {6, 8}, {5, 7}, {6, 7}, {6, 6}}},
        {"off the top", 0, 0, 2, 1, {{0, 0}, {-1, -1}}},
        {"no size", 5, 10, 0, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(footprint(c.x, c.y, c.width, c.height), c.tiles) << c.what;
}

TEST(MapManagerTest, SizesTheDiamondViewToHoldEveryTile) {
    struct Case {
        int width, height, diamondWidth, diamondHeight;
    };
    // The expected sizes fit width + height / 2 by width + (height - 1) / 2 in whole numbers: 4 x
    // 6 gives 4 + 3 = 7 by 4 + 2 = 6. A zero or negative side still initialises successfully, but
    // leaves both maps without cells.
    const Case cases[] = {{1, 1, 1, 1},        {2, 1, 2, 2}, {3, 4, 5, 4}, {4, 6, 7, 6},
                          {46, 112, 102, 101}, {0, 5, 0, 0}, {3, -1, 0, 0}};
    for (const Case& c : cases) {
        MapManager grid;
        EXPECT_TRUE(grid.initMapWithSizse(c.width, c.height));
        const int tiles = c.width > 0 && c.height > 0 ? c.width * c.height : 0;
        EXPECT_EQ(grid.getStaggeredMap()->getWidth() * grid.getStaggeredMap()->getHeight(), tiles);
        EXPECT_EQ(grid.getDiamondMap()->getWidth(), c.diamondWidth) << c.width << " x " << c.height;
        EXPECT_EQ(grid.getDiamondMap()->getHeight(), c.diamondHeight)
            << c.width << " x " << c.height;
    }
}

TEST(MapManagerTest, MirrorsEachTileOnceWithItsNeighboursAround) {
    MapManager grid;
    grid.initMapWithSizse(5, 8);
    std::set<std::pair<int, int>> seen;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 8; ++y) {
            const int c = grid.getDiamondMapC(x, y);
            const int r = grid.getDiamondMapR(x, y);
            // The insert fails if two tiles land on the same diamond cell, which makes this the
            // check that the mapping is one to one.
            EXPECT_TRUE(seen.insert({c, r}).second) << x << ", " << y;
            const DiamondCell* cell = grid.getDiamondMap()->getCell(c, r);
            ASSERT_NE(cell, nullptr);
            // Compares addresses: the diamond cell must refer to the staggered cell itself, so a
            // change to the tile shows in both views.
            EXPECT_EQ(cell->getStaggeredCell(), grid.getStaggeredMap()->getCell(x, y));
        }
    }
    // Tile (2, 4): the four tiles sharing an edge are straight neighbours in
    // the diamond view, the four sharing a corner diagonal ones.
    const int c = grid.getDiamondMapC(2, 4);
    const int r = grid.getDiamondMapR(2, 4);
    // Row 4 is even, so its edge neighbours lie in columns 1 and 2 of rows 3 and 5. From an odd
    // row they would be columns x and x + 1.
    const std::pair<int, int> edgeNeighbours[] = {{1, 3}, {2, 3}, {1, 5}, {2, 5}};
    const std::pair<int, int> cornerNeighbours[] = {{1, 4}, {3, 4}, {2, 2}, {2, 6}};
    for (const auto& t : edgeNeighbours) {
        const int dc = grid.getDiamondMapC(t.first, t.second) - c;
        const int dr = grid.getDiamondMapR(t.first, t.second) - r;
        EXPECT_EQ(std::abs(dc) + std::abs(dr), 1) << t.first << ", " << t.second;
    }
    for (const auto& t : cornerNeighbours) {
        const int dc = grid.getDiamondMapC(t.first, t.second) - c;
        const int dr = grid.getDiamondMapR(t.first, t.second) - r;
        EXPECT_TRUE(std::abs(dc) == 1 && std::abs(dr) == 1) << t.first << ", " << t.second;
    }
}

TEST(MapManagerTest, CellsOffEitherMapAreBlockedAndNeverRead) {
    MapManager grid;
    grid.initMapWithSizse(3, 4);
    // Cells start out blocked. Freeing this one tile lets the last diamond check prove that a
    // mirrored cell reports its tile's state, not a constant.
    grid.getStaggeredMap()->getCell(0, 0)->setGameObject(nullptr, false);
    const DiamondMap* diamond = grid.getDiamondMap();
    // Column 0, row 0 of the diamond view is a corner no tile reaches.
    ASSERT_NE(diamond->getCell(0, 0), nullptr);
    EXPECT_EQ(diamond->getCell(0, 0)->getStaggeredCell(), nullptr);
    EXPECT_TRUE(diamond->getCell(0, 0)->isBlocked());
    EXPECT_TRUE(diamond->isBlocked(-1, 0));
    // Rows run from 0 to height - 1, so the height itself is the first row outside.
    EXPECT_TRUE(diamond->isBlocked(0, diamond->getHeight()));
    EXPECT_FALSE(diamond->isBlocked(grid.getDiamondMapC(0, 0), grid.getDiamondMapR(0, 0)));
    EXPECT_EQ(grid.getStaggeredMap()->getCell(3, 0), nullptr);
    EXPECT_EQ(grid.getStaggeredMap()->getCell(0, -1), nullptr);
}

class TestObject : public GameObject {
public:
    static TestObject* create(int width, int height) {
        TestObject* object = eng::createAutoreleased<TestObject>();
        object->setGridSize(eng::Size(width, height));
        object->setIsBelongToPlayer(true);
        return object;
    }

protected:
    // Construction goes through create(); the friend declaration lets the engine's factory reach
    // this protected constructor.
    TestObject() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

// The farm's grid built from the small fixture map.
class WorldGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::TileMap* map = farmtest::loadSmallFarmMap();
        ASSERT_NE(map, nullptr);
        world()->setMap(map);
        world()->setWorldMapManager(4, 6);
    }
    // The manager outlives the test, so the grid is replaced as well as the map; otherwise cells
    // could still point at objects of a finished test.
    void TearDown() override {
        world()->setMap(nullptr);
        world()->setWorldMapManager(0, 0);
    }

    static WorldObjectManager* world() { return WorldObjectManager::getInstance(); }
    static StaggeredCell* cell(int x, int y) {
        return world()->getWorldMapManager()->getStaggeredMap()->getCell(x, y);
    }
};

TEST_F(WorldGridTest, FreesOnlyThePaintedTilesAndDropsTheLayer) {
    // Here '#' is a painted, usable tile and '.' one that stays blocked, the reverse of what the
    // path search tests draw.
    const char* rows[] = {"....", ".##.", "####", "##.#", ".###", "...."};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(cell(x, y)->getIsBlocked(), rows[y][x] == '.') << x << ", " << y;
            EXPECT_EQ(cell(x, y)->getGameObject(), nullptr);
        }
    }
    EXPECT_EQ(world()->getMap()->getLayer("tile_can_use"), nullptr);
}

TEST_F(WorldGridTest, OccupiesChecksAndFreesAFootprint) {
    TestObject* barn = TestObject::create(2, 2);  // (2, 4), (1, 3), (2, 3), (2, 2)
    // (2, 3) is not painted.
    EXPECT_TRUE(barn->checkGridIsUsed(eng::Vec2(2, 4)));

    TestObject* field = TestObject::create(1, 2);  // (1, 3), (2, 2)
    // The flag belongs to the object, and the tiles report it while the object stands on them.
    // Once freed, they report false again.
    field->setCanMoveOver(true);
    // Asking changes nothing; tiles are taken by the setGridIsBlocked call that follows.
    EXPECT_FALSE(field->checkGridIsUsed(eng::Vec2(1, 3)));
    field->setGridIsBlocked(eng::Vec2(1, 3), true);
    EXPECT_EQ(cell(1, 3)->getGameObject(), field);
    EXPECT_EQ(cell(2, 2)->getGameObject(), field);
    EXPECT_TRUE(cell(2, 2)->getIsBlocked());
    EXPECT_TRUE(cell(2, 2)->getCanMoveOver());

    // Anchored at (1, 4) it covers (1, 4) and (1, 3): used, though nobody
    // stands on its own anchor tile.
    TestObject* cart = TestObject::create(1, 2);
    EXPECT_TRUE(cart->checkGridIsUsed(eng::Vec2(1, 4)));
    // The occupant is looked up on the anchor tile, so null does not mean that the whole footprint
    // is free. That question is for checkGridIsUsed.
    EXPECT_EQ(cart->getGridIsUsedBy(eng::Vec2(1, 4)), nullptr);
    EXPECT_EQ(cart->getGridIsUsedBy(eng::Vec2(1, 3)), field);
    EXPECT_EQ(cart->getGridIsUsedBy(eng::Vec2(2, 4)), nullptr);  // (2, 4), (2, 3): blocked, empty

    // The footprint is worked out again from the coordinate passed in, so freeing needs the same
    // anchor and size as marking did.
    field->setGridIsBlocked(eng::Vec2(1, 3), false);
    EXPECT_FALSE(cell(1, 3)->getIsBlocked());
    EXPECT_EQ(cell(2, 2)->getGameObject(), nullptr);
    EXPECT_FALSE(cell(2, 2)->getCanMoveOver());
    EXPECT_FALSE(cart->checkGridIsUsed(eng::Vec2(1, 4)));
}

TEST_F(WorldGridTest, AFootprintOverTheEdgeIsUsedAndMarksOnlyTilesOnTheMap) {
    TestObject* silo = TestObject::create(1, 2);  // at (3, 3): (3, 3) and (4, 2), off the map
    EXPECT_TRUE(silo->checkGridIsUsed(eng::Vec2(3, 3)));
    silo->setGridIsBlocked(eng::Vec2(3, 3), true);
    EXPECT_EQ(cell(3, 3)->getGameObject(), silo);
    EXPECT_EQ(silo->getGridIsUsedBy(eng::Vec2(3, 9)), nullptr);
}

TEST_F(WorldGridTest, DestroyingFreesTheFootprintAndLeavesTheParent) {
    farmtest::LogCapture log;
    eng::Node* root = eng::Node::create();
    root->retain();
    TestObject* coop = TestObject::create(1, 1);
    root->addChild(coop);
    // The cleanup call takes no coordinate, so the object must know its tile beforehand for the
    // right footprint to be freed.
    coop->setMapTileCoord(eng::Vec2(2, 2));
    coop->setGridIsBlocked(eng::Vec2(2, 2), true);
    // Cleanup detaches the object from its parent, which drops the parent's reference. This one
    // keeps the object readable for the checks below.
    coop->retain();

    coop->onDestoryAndCleanupGrid();
    EXPECT_TRUE(coop->getIsDestory());
    EXPECT_FALSE(cell(2, 2)->getIsBlocked());
    EXPECT_EQ(coop->getParent(), nullptr);
    EXPECT_TRUE(log.contains("Release grid 2.000000 / 2.000000"));
    coop->release();
    root->release();
}

TEST_F(WorldGridTest, RebuildingReplacesTheGrid) {
    TestObject* hut = TestObject::create(1, 1);
    hut->setGridIsBlocked(eng::Vec2(1, 2), true);
    ASSERT_EQ(cell(1, 2)->getGameObject(), hut);

    // A freshly loaded map is needed, because the first build took the layer out of the old one
    // and a second build from that would leave every tile blocked.
    world()->setMap(farmtest::loadSmallFarmMap());
    world()->setWorldMapManager(4, 6);
    EXPECT_EQ(cell(1, 2)->getGameObject(), nullptr);
    EXPECT_FALSE(cell(1, 2)->getIsBlocked());
}

TEST_F(WorldGridTest, WithoutTheLayerEveryTileStaysBlocked) {
    farmtest::LogCapture log;
    // The first build removed the layer from this map.
    world()->setWorldMapManager(4, 6);
    EXPECT_TRUE(log.contains("no layer tile_can_use"));
    EXPECT_TRUE(cell(1, 2)->getIsBlocked());
    // A grid without cells answers for every footprint.
    world()->setWorldMapManager(0, 0);
    TestObject* tree = TestObject::create(2, 2);
    // With no cells at all the footprint counts as unused, whereas on a grid that has cells a tile
    // over the edge counts as used.
    EXPECT_FALSE(tree->checkGridIsUsed(eng::Vec2(1, 1)));
    EXPECT_EQ(tree->getGridIsUsedBy(eng::Vec2(1, 1)), nullptr);
    tree->setGridIsBlocked(eng::Vec2(1, 1), true);
}

}  // namespace
