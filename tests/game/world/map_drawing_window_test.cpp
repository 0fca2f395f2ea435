#include <gtest/gtest.h>

#include <cmath>

#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/services/utils.h"
#include "tests/engine/window/window_fixture.h"

namespace farmtest {
namespace {

using eng::Vec2;

const eng::Color4B kRed(255, 0, 0, 255);
const eng::Color4B kGreen(0, 255, 0, 255);
const eng::Color4B kBlue(0, 0, 255, 255);
const eng::Color4B kClear(0, 0, 0, 0);

using MapDrawingWindowTest = WindowTest;

// A staggered map of 3 x 4 diamond tiles of 32 x 16, drawn 112 x 40: row 0
// red, row 3 green, the rows between blue. Where the tiles land on screen
// must agree with where the game places things on them.
TEST_F(MapDrawingWindowTest, RowZeroIsAtTheTopAndTheCornersLieWhereTheGamePlacesTiles) {
    // Three cells of 32 x 16, each a diamond on a clear ground.
    writePng("maps/diamonds.png", 96, 16, [](int x, int y) {
        const float dx = std::fabs(static_cast<float>(x % 32) + 0.5f - 16.0f) / 16.0f;
        const float dy = std::fabs(static_cast<float>(y) + 0.5f - 8.0f) / 8.0f;
        if (dx + dy > 1.0625f) return kClear;
        return x < 32 ? kRed : x < 64 ? kBlue : kGreen;
    });
    root.write("maps/rows.json", R"({
      "orientation": "staggered", "width": 3, "height": 4, "tileWidth": 32, "tileHeight": 16,
      "tilesets": [{"firstGid": 1, "image": "diamonds.png"}],
      "layers": [{"name": "ground", "width": 3, "height": 4,
                  "gids": [1, 1, 1,  2, 2, 2,  2, 2, 2,  3, 3, 3]}]
    })");
    eng::TileMap* map = eng::TileMap::create("maps/rows.json");
    ASSERT_NE(map, nullptr);
    eng::TileMapLayer* layer = map->getLayer("ground");
    ASSERT_NE(layer, nullptr);
    const Vec2 origin(100, 100);
    map->setPosition(origin);
    scene->addChild(map);
    draw();

    // The drawing position is a tile's bottom corner; its centre is half a
    // tile higher.
    auto pixelAt = [&](const Vec2& point) {
        return at(static_cast<int>(origin.x + point.x), static_cast<int>(origin.y + point.y));
    };
    auto centreOf = [&](int x, int y) {
        return Utils::convertToMapDrawingPosition(layer, Vec2(x, y)) + Vec2(0, 8);
    };
    for (int column = 0; column < 3; ++column) {
        EXPECT_TRUE(near(pixelAt(centreOf(column, 0)), kRed)) << "row 0, column " << column;
        EXPECT_TRUE(near(pixelAt(centreOf(column, 1)), kBlue)) << "row 1, column " << column;
        EXPECT_TRUE(near(pixelAt(centreOf(column, 3)), kGreen)) << "row 3, column " << column;
    }

    // The map's four corners: the left tip of an even row's first tile, the
    // right tip of an odd row's last, the top of row 0 and the bottom of the
    // last row; between them the map's drawn size.
    const PixelBox drawn = drawnBox();
    const Vec2 left = Utils::convertToMapDrawingPosition(layer, Vec2(0, 0)) - Vec2(16, 0);
    const Vec2 right = Utils::convertToMapDrawingPosition(layer, Vec2(2, 1)) + Vec2(16, 0);
    const Vec2 top = Utils::convertToMapDrawingPosition(layer, Vec2(0, 0)) + Vec2(0, 16);
    const Vec2 bottom = Utils::convertToMapDrawingPosition(layer, Vec2(0, 3));
    EXPECT_EQ(drawn.minX, static_cast<int>(origin.x + left.x));
    EXPECT_EQ(drawn.maxX + 1, static_cast<int>(origin.x + right.x));
    EXPECT_EQ(drawn.maxY + 1, static_cast<int>(origin.y + top.y));
    EXPECT_EQ(drawn.minY, static_cast<int>(origin.y + bottom.y));
    EXPECT_EQ(drawn.maxX + 1 - drawn.minX,
              static_cast<int>(Utils::getIsometricStaggeredMapWidth(map)));
    EXPECT_EQ(drawn.maxY + 1 - drawn.minY,
              static_cast<int>(Utils::getIsometricStaggeredMapHeight(map)));
    // Row 0 tops the map and the last row ends it.
    EXPECT_EQ(boxOf([](const eng::Color4B& c) { return near(c, kRed); }).maxY, drawn.maxY);
    EXPECT_EQ(boxOf([](const eng::Color4B& c) { return near(c, kGreen); }).minY, drawn.minY);
}

}  // namespace
}  // namespace farmtest
