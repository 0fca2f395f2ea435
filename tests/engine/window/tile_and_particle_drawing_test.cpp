#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "engine/window/gl_render_backend.h"
#include "tests/engine/window/window_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

const eng::Color4B kRed(255, 0, 0, 255);
const eng::Color4B kGreen(0, 255, 0, 255);
const eng::Color4B kBlue(0, 0, 255, 255);
const eng::Color4B kBlack(0, 0, 0, 255);
const eng::Color4B kWhite(255, 255, 255, 255);

using TileAndParticleDrawingTest = WindowTest;

// Tiles of 16 x 8 from a 32 x 8 picture: GID 1 is red on its left half and
// blue on its right, GID 2 green. Two columns, two rows; the odd row is
// shifted right by half a tile and half a tile lower. A second layer draws
// from a picture whose tileset starts at GID 3: its GID 4 is the white cell.
//   row 0: 1 flipped horizontally (blue | red), 2      boxes y 104..111
//   row 1: 2, 5 (no such cell in the picture)          boxes y 100..107
//   marks: row 1, column 1: 4
TEST_F(TileAndParticleDrawingTest, TileLayerDrawsEachTileFromItsCellOfTheTileset) {
    writePng("maps/tiles.png", 32, 8, [](int x, int) {
        return x < 8 ? kRed : x < 16 ? kBlue : kGreen;
    });
    writePng("maps/marks.png", 32, 8, [](int x, int) { return x < 16 ? kBlue : kWhite; });
    root.write("maps/field.json", R"({
      "orientation": "staggered", "width": 2, "height": 2, "tileWidth": 16, "tileHeight": 8,
      "tilesets": [{"firstGid": 1, "image": "tiles.png"}, {"firstGid": 3, "image": "marks.png"}],
      "layers": [{"name": "ground", "width": 2, "height": 2, "gids": [2147483649, 2, 2, 5]},
                 {"name": "marks", "width": 2, "height": 2, "gids": [0, 0, 0, 4]}]
    })");
    LogCapture log;
    eng::TileMap* map = eng::TileMap::create("maps/field.json");
    ASSERT_NE(map, nullptr);
    map->setPosition(100, 100);
    scene->addChild(map);
    draw();

    EXPECT_TRUE(near(at(102, 110), kBlue));  // row 0, column 0: mirrored
    EXPECT_TRUE(near(at(113, 110), kRed));
    EXPECT_TRUE(near(at(128, 110), kGreen));  // row 0, column 1
    EXPECT_TRUE(near(at(110, 101), kGreen));  // row 1, column 0, over row 0
    EXPECT_TRUE(near(at(135, 101), kWhite));  // row 1, column 1: the mark only
    EXPECT_TRUE(log.contains("tile 5 is not in"));
    PixelBox box = drawnBox();
    EXPECT_EQ(box.minX, 100);
    EXPECT_EQ(box.maxX, 139);
    EXPECT_EQ(box.minY, 100);
    EXPECT_EQ(box.maxY, 111);

    // Drawn again from the vertices built on the first frame, moved with its node.
    map->setPosition(150, 50);
    draw();
    EXPECT_TRUE(near(at(152, 60), kBlue));
    EXPECT_TRUE(near(at(102, 110), kBlack));
}

// One particle at a time, flying right (the first direction) at 60 points a
// second and fading over its life of 2 s.
TEST_F(TileAndParticleDrawingTest, ParticleIsAFadingSquareAlongItsFlight) {
    writePng("effect/white.png", 4, 4, [](int, int) { return kWhite; });
    root.write("effect/one.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>duration</key><real>-1</real>
  <key>life</key><real>2</real>
  <key>totalParticles</key><integer>1</integer>
  <key>emissionRate</key><real>60</real>
  <key>speed</key><real>60</real>
  <key>startSize</key><real>10</real>
  <key>textureFileName</key><string>white.png</string>
</dict></plist>)");
    eng::ParticleSystem* system = eng::ParticleSystem::create("effect/one.plist");
    ASSERT_NE(system, nullptr);
    system->setPosition(100, 120);
    scene->addChild(system);
    for (int i = 0; i < 31; ++i) draw();  // emitted in the first, 0.5 s old in the last

    PixelBox box = drawnBox();
    EXPECT_EQ(box.minX, 125);
    EXPECT_EQ(box.maxX, 134);
    EXPECT_EQ(box.minY, 115);
    EXPECT_EQ(box.maxY, 124);
    EXPECT_TRUE(near(at(130, 120), eng::Color4B(191, 191, 191, 255), 4));  // 3/4 of its life left

    system->stopSystem();
    for (int i = 0; i < 100; ++i) draw();  // past its life
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(drawnBox().empty());
}

}  // namespace
}  // namespace farmtest
