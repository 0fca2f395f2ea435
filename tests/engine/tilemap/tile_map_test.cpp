/*
 * Checks that staggered tile maps are read from JSON with the right sizes, properties, tile ids
 * and positions, that malformed ones give null and a log line, and that layers queue their draw
 * commands by global z. Tests go through load, which writes a text to a fixed file and creates a
 * map from it. Pictures named in that text exist only where a test writes them beforehand.
 * Malformed maps are either short texts of their own or the good text with one piece replaced.
 */
#include "engine/tilemap/tile_map.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "engine/render/texture2d.h"
#include "engine/tilemap/tile_map_layer.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::TileMap;
using eng::TileMapLayer;
using eng::Vec2;

// 3 columns x 4 rows. The ground layer uses flip bits on two tiles; the mask
// layer marks one free tile.
const char* kSmallMap = R"({
  "orientation": "staggered", "staggerAxis": "y", "staggerIndex": "odd",
  "width": 3, "height": 4, "tileWidth": 192, "tileHeight": 96,
  "tilesets": [{"firstGid": 1, "image": "ground.png"}, {"firstGid": 9, "image": "mask.png"}],
  "properties": [{"name": "2,1", "value": "8"}, {"name": "1,3", "value": "5"},
                 {"name": "1,2", "value": 3}],
  "layers": [
    {"name": "Tile Layer 1", "width": 3, "height": 4,
     "gids": [1, 2, 3,  4, 2147483653, 6,  7, 8, 1,  2, 3, 1610612740]},
    {"name": "Tile Layer 2", "width": 3, "height": 4, "gids": [0,0,0, 0,0,0, 0,0,0, 0,0,0],
     "properties": [{"name": "2,2", "value": "7"}, {"name": "1,1", "value": "2"}]},
    {"name": "tile_can_use", "width": 3, "height": 4, "gids": [0,0,0, 0,9,0, 0,0,0, 0,0,0]}
  ]
})";

class TileMapTest : public farmtest::RenderTest {
protected:
    // Each call overwrites the same file; maps created earlier stay usable. Tileset images are
    // looked up in maps/, beside the file.
    TileMap* load(const std::string& text) {
        root.write("maps/small.json", text);
        return TileMap::create("maps/small.json");
    }
};

TEST_F(TileMapTest, ReadsSizesLayersAndPropertiesInFileOrder) {
    TileMap* map = load(kSmallMap);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), eng::Size(3, 4));
    EXPECT_EQ(map->getTileSize(), eng::Size(192, 96));
    EXPECT_EQ(map->getContentSize(), eng::Size(3 * 192, 4 * 96));

    std::vector<std::string> names;
    for (eng::Node* child : map->getChildren()) names.push_back(child->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"Tile Layer 1", "Tile Layer 2", "tile_can_use"}));

    TileMapLayer* ground = map->getLayer("Tile Layer 1");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getPosition(), Vec2::ZERO);
    EXPECT_EQ(ground->getLayerSize(), eng::Size(3, 4));
    EXPECT_EQ(ground->getMapTileSize(), eng::Size(192, 96));
    // The raw size, not the drawn staggered extent.
    EXPECT_EQ(ground->getContentSize(), eng::Size(576, 384));

    // Names keep the order of the file and are not sorted: "1,3" stands before "1,2".
    EXPECT_EQ(map->getPropertyNames(), (std::vector<std::string>{"2,1", "1,3", "1,2"}));
    EXPECT_EQ(map->getProperties().size(), 3u);
    EXPECT_EQ(map->getProperty("2,1"), eng::Value("8"));
    // Kinds are kept: a number stays a number, so callers can tell it from text.
    EXPECT_EQ(map->getProperty("1,2").getType(), eng::Value::Type::INTEGER);
    // An unknown name gives a null value, so callers can ask without checking first.
    EXPECT_TRUE(map->getProperty("9,9").isNull());

    TileMapLayer* obstacles = map->getLayer("Tile Layer 2");
    ASSERT_NE(obstacles, nullptr);
    EXPECT_EQ(obstacles->getPropertyNames(), (std::vector<std::string>{"2,2", "1,1"}));
    // A layer's properties are its own and are kept apart from those of the map.
    EXPECT_EQ(obstacles->getProperty("1,1"), eng::Value("2"));
    EXPECT_TRUE(map->getLayer("tile_can_use")->getProperties().empty());

    // Each layer draws from the tileset of its tiles, next to the map file;
    // a missing picture leaves the layer usable without a texture.
    EXPECT_EQ(ground->getTexture(), nullptr);
    writePng("maps/ground.png", 8, 4);
    writePng("maps/mask.png", 2, 2);
    // The first map was read before the pictures existed, so a second load is needed to see them.
    // The tilesets start at gids 1 and 9, so tiles 1 to 8 take ground.png and tile 9 takes
    // mask.png.
    TileMap* again = load(kSmallMap);
    ASSERT_NE(again->getLayer("Tile Layer 1")->getTexture(), nullptr);
    EXPECT_EQ(again->getLayer("Tile Layer 1")->getTexture()->getPixelsWide(), 8);
    ASSERT_NE(again->getLayer("tile_can_use")->getTexture(), nullptr);
    EXPECT_EQ(again->getLayer("tile_can_use")->getTexture()->getPixelsWide(), 2);
    EXPECT_EQ(again->getLayer("Tile Layer 2")->getTexture(), nullptr);  // no tiles

    // This is still the first map, which the second load left alone.
    map->removeChild(map->getLayer("tile_can_use"));
    EXPECT_EQ(map->getLayer("tile_can_use"), nullptr);
}

TEST_F(TileMapTest, GidsHaveFlipBitsStrippedAndAreZeroOutsideTheLayer) {
    TileMap* map = load(kSmallMap);
    ASSERT_NE(map, nullptr);
    TileMapLayer* ground = map->getLayer("Tile Layer 1");
    // Gids are stored row by row, so tile (2, 3) is entry 3 x 3 + 2 = 11, the last one. Its value
    // 1610612740 is 2^30 + 2^29 + 4 and leaves 4 once the flip bits are gone; likewise 2147483653
    // is 2^31 + 5 and leaves 5.
    struct Case {
        Vec2 tile;
        uint32_t gid;
    } cases[] = {
        {{0, 0}, 1},    {{2, 0}, 3},     {{0, 1}, 4},
        {{1, 1}, 5},    // stored with the horizontal flip bit
        {{2, 3}, 4},    // stored with the vertical and diagonal bits
        {{1.9f, 2.7f}, 8},  // truncated to (1, 2)
        {{-0.5f, 0}, 0}, {{0, -0.5f}, 0}, {{3, 0}, 0}, {{0, 4}, 0}, {{-1, -1}, 0},
    };
    // A coordinate of -0.5 would truncate to 0, a tile inside the layer, so negative values have
    // to be refused before the cut. Column 3 and row 4 are the first ones past the other edges.
    for (const Case& c : cases) {
        EXPECT_EQ(ground->getTileGIDAt(c.tile), c.gid) << c.tile.x << "," << c.tile.y;
    }
    TileMapLayer* mask = map->getLayer("tile_can_use");
    // Gids count across the whole map: 9 comes back as stored, not as an index within the mask
    // tileset.
    EXPECT_EQ(mask->getTileGIDAt({1, 1}), 9u);
    EXPECT_EQ(mask->getTileGIDAt({0, 1}), 0u);
}

TEST_F(TileMapTest, PositionsFollowTheStaggeredRule) {
    TileMap* map = load(kSmallMap);
    ASSERT_NE(map, nullptr);
    TileMapLayer* ground = map->getLayer("Tile Layer 1");
    // 4 rows: y = (4 - row - 1) x 48; odd rows move right by 96.
    struct Case {
        Vec2 tile;
        Vec2 position;
    } cases[] = {
        {{0, 0}, {0, 144}},   {{1, 0}, {192, 144}},  {{0, 1}, {96, 96}},
        {{2, 3}, {480, 0}},   {{1, 2}, {192, 48}},   {{2.6f, 1.5f}, {480, 96}},
        {{0, -1}, {0, 192}},  // a negative odd row is not shifted
        {{1, -2}, {192, 240}}, {{-1, 1}, {-96, 96}}, {{0, 5}, {96, -96}},
        // Tiles at the ends of the int range, where rows - row - 1 once
        // overflowed, and beyond the float range, which saturates.
        {{-2147483648.0f, -2147483648.0f},
         {-2147483648.0f * 192, static_cast<float>(2147483651.0 * 48)}},
        {{2147483647.0f, 2147483647.0f},
         {2147483648.0f * 192, static_cast<float>(-2147483645.0 * 48)}},
        {{3e38f, -3e38f}, {FLT_MAX, FLT_MAX}},
        {{-3e38f, 3e38f}, {-FLT_MAX, -FLT_MAX}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ground->getPositionAt(c.tile), c.position) << c.tile.x << "," << c.tile.y;
    }
}

TEST_F(TileMapTest, MissingOrMalformedFilesGiveNullAndALogLine) {
    const std::string valid = kSmallMap;
    // Replaces the first match only, and the text must be present, as replace at npos would throw.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = valid;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Longer pieces are used where a short one would meet the wrong place: "width" followed by
    // "tileWidth" is the map's own size, and "gids" starting with 0 belongs to Tile Layer 2. The
    // short list has lost its 4, leaving 11 gids for 12 tiles. The huge layer asks for 4096 x 4096
    // tiles but lists 12, so its size has to be refused before the gids are counted.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"empty", "", "empty"},
        {"not JSON", "{\"width\": ", "not valid JSON"},
        {"not an object", "[1, 2]", "object"},
        {"other orientation", replaced("\"staggered\"", "\"isometric\""), "orientation"},
        {"other stagger axis", replaced("\"staggerAxis\": \"y\"", "\"staggerAxis\": \"x\""),
         "staggerAxis"},
        {"zero width", replaced("\"width\": 3, \"height\": 4, \"tileWidth\"",
                                "\"width\": 0, \"height\": 4, \"tileWidth\""),
         "width"},
        {"negative tile size", replaced("\"tileWidth\": 192", "\"tileWidth\": -192"), "tileWidth"},
        {"short GID list", replaced("[1, 2, 3,  4,", "[1, 2, 3,"), "width x height"},
        {"negative GID", replaced("[1, 2, 3,", "[-1, 2, 3,"), "GID"},
        {"layer without name", replaced("\"name\": \"tile_can_use\"", "\"name\": \"\""), "name"},
        {"property without value", replaced("\"value\": \"8\"", "\"other\": \"8\""), "no value"},
        {"property of a list", replaced("\"value\": \"8\"", "\"value\": [8]"), "must be a text"},
        {"layers missing", "{\"orientation\": \"staggered\", \"width\": 1, \"height\": 1, "
                           "\"tileWidth\": 1, \"tileHeight\": 1}",
         "layers"},
        {"huge layer", replaced("\"width\": 3, \"height\": 4, \"gids\": [0",
                                "\"width\": 4096, \"height\": 4096, \"gids\": [0"),
         "too large"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps messages of earlier cases out of the check.
        farmtest::LogCapture log;
        EXPECT_EQ(load(c.text), nullptr) << c.what;
        EXPECT_TRUE(log.contains("small.json") && log.contains(c.logged)) << c.what;
    }

    farmtest::LogCapture log;
    EXPECT_EQ(TileMap::create("nowhere.json"), nullptr);
    EXPECT_TRUE(log.contains("nowhere.json: file not found"));
}

TEST_F(TileMapTest, EachLayerQueuesOneCommandAtItsGlobalZ) {
    writePng("maps/ground.png", 8, 4);
    TileMap* map = load(kSmallMap);
    ASSERT_NE(map, nullptr);
    map->setName("big_map");
    // Later in file order but ordered by global z, as the world builder sets it.
    map->getLayer("Tile Layer 1")->setGlobalZOrder(-10000);
    map->getLayer("Tile Layer 2")->setGlobalZOrder(-10001);
    // Without the mask layer just two commands are expected below.
    map->removeChild(map->getLayer("tile_can_use"));
    scene->addChild(map);
    frame();

    const auto& commands = renderer()->getCommands();
    ASSERT_EQ(commands.size(), 2u);
    // The layer with the lower z, -10001, is queued first, although it stands second in the file.
    EXPECT_EQ(commands[0].namePath, "Scene/big_map/Tile Layer 2");
    EXPECT_EQ(commands[0].globalZ, -10001.0f);
    // A layer without tiles still queues its command, with nothing in it.
    EXPECT_EQ(commands[0].vertexCount, 0u);
    EXPECT_EQ(commands[1].namePath, "Scene/big_map/Tile Layer 1");
    EXPECT_EQ(commands[1].kind, eng::RenderCommand::Kind::TRIANGLES);
    EXPECT_EQ(commands[1].texture, root.path() + "maps/ground.png");
    // Each of the 3 x 4 tiles is drawn as two triangles, so 6 vertices apiece and 72 in all.
    EXPECT_EQ(commands[1].vertexCount, 12u * 6);  // every ground tile is used
}

}  // namespace
