/*
 * Checks the conversions between points and tiles on a staggered map of 4 x 6 tiles, each 192 x
 * 96, both through a loaded layer and from sizes alone. Points are mostly made by centreOf(),
 * which starts from the layer's own tile position, and then turned back into tiles, so the two
 * directions check each other. The file also covers missing input and the point-in-triangle test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/data/static/game_globals.h"
#include "game/services/utils.h"
#include "tests/game/world/world_fixture.h"

namespace {

using eng::Vec2;

class MapCoordinatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        map = farmtest::loadSmallFarmMap();
        ASSERT_NE(map, nullptr);
        // Held until TearDown() releases it. The layer is not retained separately, so it must not
        // be used after the map is gone.
        map->retain();
        layer = map->getLayer("Tile Layer 1");
        ASSERT_NE(layer, nullptr);
    }
    void TearDown() override {
        // TearDown() runs even when SetUp() stopped at a failed load, and the map is then null.
        if (map) map->release();
    }

    // The centre of a tile's diamond in the layer's node space, where touches
    // arrive (the tile rule takes the vertical map offset off first).
    Vec2 centreOf(int x, int y) const {
        // (96, 48) is half a tile, from the corner of its bounding box to the middle.
        return layer->getPositionAt(Vec2(x, y)) + Vec2(96, 48) + Vec2(_mapXOffset, _mapYOffset);
    }

    eng::TileMap* map = nullptr;
    eng::TileMapLayer* layer = nullptr;
};

TEST_F(MapCoordinatesTest, ConvertsPointsToTiles) {
    struct Case {
        const char* what;
        Vec2 point;
        Vec2 tile;
    };
    // A point lies in a diamond when |dx| / 96 + |dy| / 48 is at most 1. The offset (48, -24)
    // gives 0.5 + 0.5, exactly on the edge, while (49, -25) gives about 1.03 and falls to the next
    // row. 100 left of a centre is past the tip at 96, so the column becomes -1.
    const Case cases[] = {
        {"centre of an even row", centreOf(1, 2), Vec2(1, 2)},
        {"centre of an odd row", centreOf(1, 3), Vec2(1, 3)},
        {"centre of the top-left tile", centreOf(0, 0), Vec2(0, 0)},
        {"centre of the bottom row", centreOf(3, 5), Vec2(3, 5)},
        // Halfway along the edge (1, 2) shares with (1, 3): the even-row tile.
        {"shared edge", centreOf(1, 2) + Vec2(48, -24), Vec2(1, 2)},
        {"just past the shared edge", centreOf(1, 2) + Vec2(49, -25), Vec2(1, 3)},
        // Left of column 0 on an odd row lies in the half tile off the map.
        {"left of an odd row", centreOf(0, 1) - Vec2(100, 0), Vec2(-1, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::convertToTileCoord(layer, c.point), c.tile) << c.what;
    }
}

// Every point lands in the tile whose diamond holds it, and the rule for a
// map known only by its sizes agrees once the offset is accounted for.
TEST_F(MapCoordinatesTest, EveryPointLandsInTheDiamondThatHoldsIt) {
    const eng::Size mapSize = map->getMapSize();
    const eng::Size tileSize = map->getTileSize();
    for (float y = 40.0f; y < 320.0f; y += 7.0f) {
        for (float x = 5.0f; x < 860.0f; x += 11.0f) {
            const Vec2 point(x, y);
            const Vec2 tile = Utils::convertToTileCoord(layer, point);
            const Vec2 centre = centreOf(static_cast<int>(tile.x), static_cast<int>(tile.y));
            // The sum is 0 at the centre and 1 on the diamond's edge; the small excess allowed
            // below is for float rounding.
            const float reach =
                std::fabs(point.x - centre.x) / 96.0f + std::fabs(point.y - centre.y) / 48.0f;
            EXPECT_LE(reach, 1.0001f) << "point " << x << ", " << y;
            // The rule working from sizes knows no map offset, so both parts are taken off the
            // point first.
            EXPECT_EQ(Utils::convertToTileCoordWithoutMapObject(
                          mapSize, tileSize, point - Vec2(_mapXOffset, _mapYOffset)),
                      tile)
                << "point " << x << ", " << y;
        }
    }
}

// Tiles such as (1, -1) and (-1, 2) lie off the map, where the placing formula must still agree
// with the layer. For the drawing position of (2, 3), x is 2 * 192, plus 96 for the odd row's
// shift and 96 to the middle; y is 96 because rows are 48 apart and row 3 is two above the bottom
// row.
TEST_F(MapCoordinatesTest, PlacesTilesAndMeasuresTheDrawnMap) {
    const eng::Size mapSize = map->getMapSize();
    const eng::Size tileSize = map->getTileSize();
    for (const Vec2& tile : {Vec2(0, 0), Vec2(2, 3), Vec2(3, 5), Vec2(1, -1), Vec2(-1, 2)}) {
        EXPECT_EQ(Utils::getPositionAtWithoutMapObject(mapSize, tileSize, tile),
                  layer->getPositionAt(tile))
            << tile.x << ", " << tile.y;
    }
    // The bottom corner of the diamond.
    EXPECT_EQ(Utils::convertToMapDrawingPosition(layer, Vec2(2, 3)), Vec2(2 * 192 + 96 + 96, 96));
    // The extra 96 is the odd rows' shift: 768 + 96 = 864. Rows overlap by half a tile, so the
    // height is 6 * 48 + 48 = 336.
    EXPECT_EQ(Utils::getIsometricStaggeredMapWidth(map), 4 * 192 + 96);
    EXPECT_EQ(Utils::getIsometricStaggeredMapHeight(map), 6 * 96 / 2 + 48);
    EXPECT_EQ(Utils::getIsometricStaggeredMapLayerWidth(layer), 4 * 192 + 96);
    EXPECT_EQ(Utils::getIsometricStaggeredMapLayerHeight(layer), 6 * 96 / 2 + 48);
}

TEST_F(MapCoordinatesTest, MissingMapOrLayerGivesSafeAnswers) {
    // (-1, -1) is the answer for "no tile", given also for a tile width of 0, which could not be
    // divided by.
    EXPECT_EQ(Utils::convertToTileCoord(nullptr, Vec2(10, 10)), Vec2(-1, -1));
    EXPECT_EQ(
        Utils::convertToTileCoordWithoutMapObject(eng::Size(4, 6), eng::Size(0, 96), Vec2(10, 10)),
        Vec2(-1, -1));
    EXPECT_EQ(Utils::convertToMapDrawingPosition(nullptr, Vec2(1, 1)), Vec2());
    EXPECT_EQ(Utils::getIsometricStaggeredMapWidth(nullptr), 0.0f);
}

TEST(PointInTriangleTest, CountsEdgesAndCornersAsInsideInEitherWinding) {
    const Vec2 a(0, 0), b(10, 0), c(0, 10);
    struct Case {
        Vec2 p;
        bool inside;
    };
    // The slanted edge is x + y = 10, so (5, 5) is on it and counts as inside, while (6, 6) is
    // beyond it.
    const Case cases[] = {{Vec2(2, 2), true},  {Vec2(5, 5), true},  {Vec2(0, 0), true},
                          {Vec2(5, 0), true},  {Vec2(6, 6), false}, {Vec2(-1, 2), false},
                          {Vec2(2, -1), false}};
    for (const Case& k : cases) {
        EXPECT_EQ(Utils::isPointInTriangle(k.p, a, b, c), k.inside) << k.p.x << ", " << k.p.y;
        // Swapping b and c reverses the winding, and the answer must stay the same.
        EXPECT_EQ(Utils::isPointInTriangle(k.p, a, c, b), k.inside) << k.p.x << ", " << k.p.y;
    }
}

}  // namespace
