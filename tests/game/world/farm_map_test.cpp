// The packaged farm map against the development server: on each farm drawn on
// it (the offline demo, a new player's farm, the farm players visit) every
// object, every obstacle still standing and every place the game fixes
// stands on free tiles, none on another, and the map holds exactly the
// obstacles the server lets the player clear.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/file_utils.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "engine/ui/layout_loader.h"
#include "game/services/utils.h"
#include "game/world/footprint.h"
#include "game/world/game_object.h"
#include "game/world/world_object_manager.h"
#include "tests/game/world/asset_fixture.h"

namespace {

using Tile = std::pair<int, int>;

// RapidJSON reports a bad parse through the document rather than by throwing, and leaves the root
// null. The callers therefore check for an object or an array before they read members.
rapidjson::Document readServerData(const std::string& file) {
    rapidjson::Document document;
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(
        farmtest::sourceDir() + "server/data/" + file);
    document.Parse(text.c_str());
    return document;
}

// Grid sizes (width up-left, height up-right) of the models the server
// places on a new farm or lists as obstacles.
const std::map<std::string, Tile> kGrids = {
    {"storage-a", {3, 3}},
    {"storage-b", {1, 1}},
    {"productionbuilding-farm", {1, 1}},
    {"productionbuilding-01", {3, 3}},
    {"productionbuilding-02", {3, 3}},
    {"ranchbuilding-01", {3, 3}},
    {"ranchbuilding-02", {4, 4}},
    {"decoration-005", {1, 1}},
    {"obstacle-01-a", {1, 1}},
    {"obstacle-01-b", {1, 1}},
    {"obstacle-02-a", {1, 1}},
    {"obstacle-02-b", {2, 2}},
    {"obstacle-02-c", {3, 3}},
};

// The obstacle kinds each model id may be drawn as on the map.
const std::map<std::string, std::string> kKindsOfModel = {
    {"obstacle-01-a", "13"}, {"obstacle-02-a", "24"}, {"obstacle-01-b", "56"},
    {"obstacle-02-b", "7"},  {"obstacle-02-c", "8"},
};

// Loads the packaged map for each test and keeps a ledger of claimed tiles. place fills the
// ledger, so a test that lays out more than one farm must empty it between farms.
class FarmMapTest : public farmtest::AssetTest {
protected:
    // googletest skips the test body after a fatal failure here, so the tests use root, map and
    // freeTiles without checking them again.
    void SetUp() override {
        AssetTest::SetUp();
        root = eng::ui::LayoutLoader::createNode("mapInfo/big_map/big_map.csb");
        ASSERT_NE(root, nullptr);
        map = root->getChildByName<eng::TileMap*>("big_map");
        ASSERT_NE(map, nullptr);
        freeTiles = map->getLayer("tile_can_use");
        ASSERT_NE(freeTiles, nullptr);
    }

    // Claims the footprint for what; fails the test on a blocked or taken tile.
    void place(const std::string& what, int x, int y, Tile grid) {
        // These checks are non-fatal, so one badly placed object reports each of its bad tiles.
        // Tile id 0 is an empty cell, which on this layer means blocked.
        forEachFootprintTile(x, y, grid.first, grid.second, [&](int tx, int ty) {
            EXPECT_NE(freeTiles->getTileGIDAt(eng::Vec2(tx, ty)), 0u)
                << what << " stands on blocked tile " << tx << "," << ty;
            // emplace keeps the first owner when the tile is taken, so the message can name both
            // objects, and the newcomer is the one reported.
            auto claimed = owners.emplace(Tile{tx, ty}, what);
            EXPECT_TRUE(claimed.second)
                << what << " overlaps " << claimed.first->second << " at " << tx << "," << ty;
        });
    }

    eng::Node* root = nullptr;
    eng::TileMap* map = nullptr;
    eng::TileMapLayer* freeTiles = nullptr;
    std::map<Tile, std::string> owners;
};

TEST_F(FarmMapTest, IsLargeEnoughForTheCameraAndHasItsLayers) {
    // 8767 and 5387 are the far camera margins quoted in camera_fixture.h; a smaller map would not
    // reach them.
    EXPECT_GE(Utils::getIsometricStaggeredMapWidth(map), 8767.0f);
    EXPECT_GE(Utils::getIsometricStaggeredMapHeight(map), 5387.0f);
    EXPECT_EQ(map->getTileSize().width, 192.0f);
    EXPECT_EQ(map->getTileSize().height, 96.0f);
    for (const char* name : {"Tile Layer 1", "Tile Layer 2", "tile_can_use"}) {
        EXPECT_NE(map->getLayer(name), nullptr) << name;
    }
    for (const char* name :
         {"Bounding", "home", "cut_tree", "stone", "pond", "bg_tree", "cliff", "right_tree", "road",
          "sea", "top_tree", "top_l_tree", "bottom_l_tree", "tracks"}) {
        EXPECT_NE(root->getChildByName(name), nullptr) << name;
    }
    EXPECT_NE(map->getChildByName("map_make"), nullptr);
    EXPECT_NE(map->getChildByName("grid_preview"), nullptr);
}

struct Placed {
    std::string model;
    int x, y;
};

// Gives an empty list when the document is not an object or has no objects array, so a file that
// failed to load shows up as an empty farm, which the placement test rejects. Each entry must
// carry a string model and integer x and y.
std::vector<Placed> objectsOf(const rapidjson::Document& farm) {
    std::vector<Placed> out;
    if (!farm.IsObject() || !farm.HasMember("objects") || !farm["objects"].IsArray()) return out;
    for (const auto& o : farm["objects"].GetArray()) {
        out.push_back({o["model"].GetString(), o["x"].GetInt(), o["y"].GetInt()});
    }
    return out;
}

// Each farm is laid out from nothing in the same order: fixed places, then the farm's objects,
// then the obstacles still standing. An overlap is thus blamed on the later arrival; an object put
// on the home, for example, is reported as overlapping "home".
TEST_F(FarmMapTest, EveryFarmTheFixedPlacesAndTheObstaclesStandOnFreeTilesApart) {
    const struct {
        const char* name;
        int x, y;
        Tile grid;
    } fixed[] = {
        {"home", 28, 65, {4, 4}},
        {"roadsideShop", 18, 79, {3, 2}},
        {"truckOrderBoard", 25, 66, {1, 2}},
        {"newspaperStand", 20, 83, {1, 1}},
        {"GuildHouse", 15, 46, {3, 5}},
    };
    const rapidjson::Document starting = readServerData("starting-farm.json");
    const rapidjson::Document visited = readServerData("npc-farm.json");
    const rapidjson::Document obstacles = readServerData("obstacles.json");
    ASSERT_TRUE(obstacles.IsArray() && !obstacles.Empty());
    ASSERT_TRUE(visited.IsObject() && visited["destructions"].IsArray());
    std::set<std::string> clearedOnTheVisitedFarm;
    for (const auto& name : visited["destructions"].GetArray()) {
        clearedOnTheVisitedFarm.insert(name.GetString());
    }
    const struct {
        const char* name;
        std::vector<Placed> objects;
        // Names of obstacles already removed on that farm, written as model.x,y. An empty set
        // means that all of them still stand.
        const std::set<std::string> cleared;
    } farms[] = {
        {"offline demo farm",
         {{"storage-a", 31, 61},
          {"storage-b", 32, 63},
          {"productionbuilding-02", 22, 68},
          {"productionbuilding-farm", 29, 72}},
         {}},
        {"starting farm", objectsOf(starting), {}},
        {"visited farm", objectsOf(visited), clearedOnTheVisitedFarm},
    };
    for (const auto& farm : farms) {
        SCOPED_TRACE(farm.name);
        ASSERT_FALSE(farm.objects.empty());
        // The farms are alternatives on one map, not neighbours, so the claims of the last one
        // must not count against the next.
        owners.clear();
        for (const auto& f : fixed) place(f.name, f.x, f.y, f.grid);
        for (const Placed& o : farm.objects) {
            ASSERT_EQ(kGrids.count(o.model), 1u) << o.model;
            place(o.model, o.x, o.y, kGrids.at(o.model));
        }
        for (const auto& o : obstacles.GetArray()) {
            const std::string model = o["model"].GetString();
            // Rebuilds the key the visited farm uses for a cleared obstacle: an obstacle-02-b at x
            // 12, y 30 becomes "obstacle-02-b.12,30". A different spelling would match nothing,
            // and the cleared obstacle would be placed as if it still stood.
            const std::string name = model + "." + std::to_string(o["x"].GetInt()) + "," +
                                     std::to_string(o["y"].GetInt());
            if (farm.cleared.count(name) == 0) {
                place(name, o["x"].GetInt(), o["y"].GetInt(), kGrids.at(model));
            }
        }
    }
}

// The server judges where objects may stand by its own copy of the map:
// the same free tiles, the same fixed places and the grid of every object the
// game builds from a record.
TEST_F(FarmMapTest, TheServersCopyHasTheMapsFreeTilesAndTheGamesGrids) {
    const rapidjson::Document copy = readServerData("farm-map.json");
    ASSERT_TRUE(copy.IsObject() && copy["free_tiles"].IsArray());
    const eng::Size size = map->getMapSize();
    ASSERT_EQ(copy["columns"].GetInt(), static_cast<int>(size.width));
    ASSERT_EQ(copy["rows"].GetInt(), static_cast<int>(size.height));
    const auto& rows = copy["free_tiles"];
    ASSERT_EQ(rows.Size(), static_cast<rapidjson::SizeType>(size.height));
    for (rapidjson::SizeType y = 0; y < rows.Size(); ++y) {
        const std::string row = rows[y].GetString();
        ASSERT_EQ(row.size(), static_cast<size_t>(size.width));
        for (size_t x = 0; x < row.size(); ++x) {
            // Row y, character x of the copy: '1' stands for free and anything else for blocked,
            // against a non-zero tile id on the map.
            const bool free = freeTiles->getTileGIDAt(eng::Vec2(x, y)) != 0;
            EXPECT_EQ(row[x] == '1', free) << "tile " << x << "," << y;
        }
    }
    // Each place is flattened to text such as "home 28,65 4x4", so one comparison covers names,
    // tiles, sizes and order. The expected list repeats the fixed table of the placement test, and
    // the two must change together.
    std::vector<std::string> fixed;
    for (const auto& f : copy["fixed"].GetArray()) {
        fixed.push_back(std::string(f["name"].GetString()) + " " + std::to_string(f["x"].GetInt()) +
                        "," + std::to_string(f["y"].GetInt()) + " " +
                        std::to_string(f["width"].GetInt()) + "x" +
                        std::to_string(f["height"].GetInt()));
    }
    EXPECT_EQ(fixed, (std::vector<std::string>{
                         "home 28,65 4x4", "roadsideShop 18,79 3x2", "truckOrderBoard 25,66 1x2",
                         "newspaperStand 20,83 1x1", "GuildHouse 15,46 3x5"}));

    const auto& grids = copy["grids"];
    // Builds one object per registered model and asks it for its grid, so a new model without an
    // entry in the copy fails here.
    for (const auto& [model, create] :
         WorldObjectManager::getInstance()->getWorldObjectClassMap()) {
        if (model.compare(0, 16, "productproducer-") == 0) continue;  // animals take no tiles
        GameObject* object = create();
        ASSERT_NE(object, nullptr) << model;
        const eng::Size grid = object->getGridSize();
        ASSERT_TRUE(grids.HasMember(model.c_str())) << model;
        const int width = grids[model.c_str()][0].GetInt();
        const int height = grids[model.c_str()][1].GetInt();
        // Never larger than the game's: the server must not refuse a place the game allows.
        EXPECT_LE(width, static_cast<int>(grid.width)) << model;
        EXPECT_LE(height, static_cast<int>(grid.height)) << model;
        EXPECT_EQ(width, static_cast<int>(grid.width)) << model;
        EXPECT_EQ(height, static_cast<int>(grid.height)) << model;
    }
    // Ties the table used by the placement test to the server's copy, so the two tests cannot
    // judge by different footprints.
    for (const auto& [model, grid] : kGrids) {
        EXPECT_EQ(grids[model.c_str()][0].GetInt(), grid.first) << model;
        EXPECT_EQ(grids[model.c_str()][1].GetInt(), grid.second) << model;
    }
}

TEST_F(FarmMapTest, HoldsExactlyTheServersObstaclesAsKindsOfTheirModels) {
    const rapidjson::Document obstacles = readServerData("obstacles.json");
    ASSERT_TRUE(obstacles.IsArray() && !obstacles.Empty());
    // Equal counts, together with a property found for each server obstacle below, leave no room
    // for an extra one on the map, as long as the server names no tile twice.
    ASSERT_EQ(map->getPropertyNames().size(), obstacles.Size());
    for (const auto& o : obstacles.GetArray()) {
        const std::string model = o["model"].GetString();
        const std::string at =
            std::to_string(o["x"].GetInt()) + "," + std::to_string(o["y"].GetInt());
        const eng::Value& kind = map->getProperty(at);
        ASSERT_EQ(kind.getType(), eng::Value::Type::STRING) << at;
        // The length matters for the search below. The allowed kinds are single characters in one
        // string, so for "13" the kinds "1" and "3" are right, while "13" itself or an empty text
        // would be found too.
        EXPECT_EQ(kind.asString().size(), 1u);
        EXPECT_NE(kKindsOfModel.at(model).find(kind.asString()), std::string::npos)
            << model << " at " << at << " is drawn as kind " << kind.asString();
    }
}

TEST_F(FarmMapTest, BackgroundObstaclesAreReadableAndStayOffTheFreeTiles) {
    eng::TileMapLayer* background = map->getLayer("Tile Layer 2");
    ASSERT_NE(background, nullptr);
    ASSERT_FALSE(background->getPropertyNames().empty());
    for (const std::string& name : background->getPropertyNames()) {
        // Property names are tiles written as "x,y": "12,30" gives x 12 and y 30. stoi throws if
        // either half does not start with a number, which fails the test.
        const size_t comma = name.find(',');
        ASSERT_NE(comma, std::string::npos) << name;
        const int x = std::stoi(name.substr(0, comma));
        const int y = std::stoi(name.substr(comma + 1));
        const std::string kind = background->getProperties().at(name).asString();
        EXPECT_TRUE(kind.size() == 1 && kind[0] >= '1' && kind[0] <= '7') << name;
        EXPECT_TRUE(x >= 1 && x < map->getMapSize().width && y >= 1 && y < map->getMapSize().height)
            << name;
        // Kind 7 takes two by two tiles, the same grid kGrids gives obstacle-02-b; the other kinds
        // allowed here take one tile.
        const Tile grid = kind == "7" ? Tile{2, 2} : Tile{1, 1};
        // The reverse of what place asks: a background obstacle must cover blocked tiles only, so
        // that no object can be set down on top of it.
        forEachFootprintTile(x, y, grid.first, grid.second, [&](int tx, int ty) {
            EXPECT_EQ(freeTiles->getTileGIDAt(eng::Vec2(tx, ty)), 0u) << name;
        });
    }
}

}  // namespace
