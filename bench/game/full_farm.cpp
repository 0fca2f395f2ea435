#include "bench/game/full_farm.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "bench/game/startup_bundle_writer.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_vector.h"
#include "engine/resources/file_utils.h"
#include "engine/tilemap/tile_map.h"
#include "game/data/static/game_globals.h"
#include "game/world/world_object_manager.h"

namespace benchfarm {

namespace {

struct Kind {
    const char* model;
    int count;
};

// The buildings first, so the big footprints find room near the centre; the
// fields and decorations fill in around them.
const Kind kBuildings[] = {
    {"storage-a", 1},
    {"storage-b", 1},
    {"productionbuilding-01", 1},
    {"productionbuilding-02", 1},
    {"productionbuilding-03", 1},
    {"productionbuilding-04", 1},
    {"productionbuilding-05", 1},
    {"productionbuilding-06", 1},
    {"productionbuilding-07", 1},
    {"ranchbuilding-01", 4},
    {"ranchbuilding-02", 4},
    {"ranchbuilding-03", 4},
};
const char* const kFieldModel = "productionbuilding-farm";
const char* const kDecorations[] = {
    "decoration-001", "decoration-002", "decoration-003", "decoration-004",
    "decoration-005", "decoration-006", "decoration-008", "decoration-009",
    "decoration-011", "decoration-012", "decoration-013", "decoration-014",
};
// Of the records left after the buildings, one in four is a decoration.
constexpr int kDecorationShare = 4;

// The buildings, then as many fields and decorations as make up the given
// number of records.
std::vector<Kind> planOf(int records) {
    std::vector<Kind> plan(std::begin(kBuildings), std::end(kBuildings));
    int rest = records;
    for (const Kind& kind : kBuildings) rest -= kind.count;
    rest = std::max(rest, 0);
    const int decorations = rest / kDecorationShare;
    plan.push_back({kFieldModel, rest - decorations});
    const int kinds = static_cast<int>(std::size(kDecorations));
    for (int i = 0; i < kinds; ++i) {
        plan.push_back({kDecorations[i], decorations / kinds + (i < decorations % kinds ? 1 : 0)});
    }
    return plan;
}

// What each machine makes, and each ranch's animal and its product.
struct Machine {
    const char* model;
    const char* item;
};
const Machine kMachines[] = {
    {"productionbuilding-01", "product-01-01"}, {"productionbuilding-02", "feed-01"},
    {"productionbuilding-03", "product-03-01"}, {"productionbuilding-04", "product-04-01"},
    {"productionbuilding-05", "product-05-01"}, {"productionbuilding-06", "product-06-01"},
    {"productionbuilding-07", "product-07-01"},
};
struct Ranch {
    const char* model;
    const char* animal;
    const char* product;
};
const Ranch kRanches[] = {
    {"ranchbuilding-01", "productproducer-01", "rawproduct-01"},
    {"ranchbuilding-02", "productproducer-02", "rawproduct-02"},
    {"ranchbuilding-03", "productproducer-03", "rawproduct-03"},
};
const char* const kCrops[] = {"crop-01", "crop-02", "crop-03", "crop-04", "crop-05", "crop-06"};
// Every third clearable obstacle of the map has been cleared.
constexpr int kClearEvery = 3;
constexpr int kMachineJobs = 3;

bool startsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// Every tile of the map, nearest the farm's centre first (rows lie a quarter
// of a column's width apart on the staggered map).
std::vector<Tile> tilesByDistanceFromCentre(const eng::Size& mapSize) {
    std::vector<Tile> tiles;
    for (int y = 0; y < static_cast<int>(mapSize.height); ++y) {
        for (int x = 0; x < static_cast<int>(mapSize.width); ++x) tiles.push_back({x, y});
    }
    auto distance = [](const Tile& t) {
        const int dx = t.x - kFarmCentre.x;
        const int dy = t.y - kFarmCentre.y;
        return 16 * dx * dx + dy * dy;
    };
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](const Tile& a, const Tile& b) { return distance(a) < distance(b); });
    return tiles;
}

struct Placed {
    std::string model;
    int n = 0;
    Tile tile;
    // A square footprint stays the same when the object is turned.
    bool square = true;
};

// Clears every third obstacle of the map; returns their names.
std::vector<std::string> clearSomeObstacles(WorldObjectManager* world) {
    std::vector<GameObject*> obstacles;
    for (GameObject* object : world->getWorldObjectList()) {
        if (startsWith(object->getName(), "obstacle-")) obstacles.push_back(object);
    }
    std::vector<std::string> cleared;
    for (size_t i = 0; i < obstacles.size(); i += kClearEvery) {
        cleared.push_back(obstacles[i]->getName());
        world->getWorldObjectList().eraseObject(obstacles[i]);
        obstacles[i]->onDestoryAndCleanupGrid();
    }
    return cleared;
}

// Gives each planned object the free place nearest the centre on the empty
// farm's grid, taking its footprint as the object itself measures it.
std::vector<Placed> layOut(WorldObjectManager* world, const std::vector<Kind>& plan,
                           size_t* unplaced) {
    const std::vector<Tile> tiles = tilesByDistanceFromCentre(world->getMap()->getMapSize());
    eng::RefVector<GameObject*> probes;  // they hold the cells they take
    std::vector<Placed> placed;
    for (const Kind& kind : plan) {
        const auto creator = world->getWorldObjectClassMap().find(kind.model);
        GameObject* probe =
            creator == world->getWorldObjectClassMap().end() ? nullptr : creator->second();
        if (!probe) {
            std::fprintf(stderr, "full farm: no object for %s\n", kind.model);
            *unplaced += static_cast<size_t>(kind.count);
            continue;
        }
        probes.pushBack(probe);
        const eng::Size& grid = probe->getGridSize();
        size_t next = 0;
        for (int n = 1; n <= kind.count; ++n) {
            while (next < tiles.size() &&
                   probe->checkGridIsUsed(eng::Vec2(static_cast<float>(tiles[next].x),
                                                    static_cast<float>(tiles[next].y)))) {
                ++next;
            }
            if (next == tiles.size()) {
                std::fprintf(stderr, "full farm: no room for %s.%d\n", kind.model, n);
                ++*unplaced;
                continue;
            }
            const Tile tile = tiles[next];
            probe->setGridIsBlocked(
                eng::Vec2(static_cast<float>(tile.x), static_cast<float>(tile.y)), true);
            placed.push_back({kind.model, n, tile, grid.width == grid.height});
        }
    }
    // The grid's cells point at the probes: drop it before they go.
    world->setWorldMapManager(0, 0);
    return placed;
}

// The player's own farm built from the map with no records, or false.
bool buildEmptyFarm(WorldObjectManager* world) {
    world->cleanWorldObjectData();
    world->setDestructionList({});
    return world->initGameObjects();
}

void tearDownFarm(WorldObjectManager* world) {
    world->getWorldObjectList().clear();
    world->setMapRoot(nullptr);
    world->setMap(nullptr);
    world->setMapLayer(nullptr);
    world->setIsWorldReady(false);
    world->setWorldMapManager(0, 0);
    eng::AutoreleasePool::getInstance()->drain();
}

// A field's crop at a point of its growth: every fourth one is ripe, the
// others a third, two thirds or all of their time from ripe.
long long cropFinish(int n, int durationSeconds) {
    return kSeasonEndMs + static_cast<long long>(n % 4 - 1) * durationSeconds * 1000 / 3;
}

// A number of an item's static data record (the static data writes them as
// text); 0 when it has none.
int staticNumber(const rapidjson::Document& staticData, const char* item, const char* field) {
    if (!staticData.IsObject() || !staticData.HasMember("data")) return 0;
    const rapidjson::Value& items = staticData["data"];
    if (!items.IsObject() || !items.HasMember(item) || !items[item].IsObject()) return 0;
    const rapidjson::Value& record = items[item];
    if (!record.HasMember(field) || !record[field].IsString()) return 0;
    return std::atoi(record[field].GetString());
}

void write(StartupBundleWriter* bundle, const rapidjson::Document& staticData,
           const Placed& piece) {
    const std::string& model = piece.model;
    for (const Machine& machine : kMachines) {
        if (model != machine.model) continue;
        // One job done and waiting, the next under way, one queued.
        bundle->machine(model, piece.n, piece.tile, piece.square, machine.item, kMachineJobs,
                        kSeasonEndMs - 30000, 300);
        return;
    }
    for (const Ranch& ranch : kRanches) {
        if (model != ranch.model) continue;
        // Full: as many animals as the ranch houses, the first ones' goods
        // ready, the others' on the way.
        const int animals = staticNumber(staticData, ranch.model, "capacity");
        bundle->ranch(model, piece.n, piece.tile, ranch.animal, (piece.n - 1) * animals + 1,
                      animals, ranch.product, kSeasonEndMs - 120000);
        return;
    }
    if (model == kFieldModel) {
        const char* crop = kCrops[piece.n % 6];
        const int duration = staticNumber(staticData, crop, "duration");
        bundle->machine(model, piece.n, piece.tile, piece.square && piece.n % 2 == 0, crop, 1,
                        cropFinish(piece.n, duration), duration);
    } else if (startsWith(model, "storage-")) {
        bundle->storage(model, piece.n, piece.tile, 150);
    } else {
        bundle->decoration(model, piece.n, piece.tile, piece.square && piece.n % 2 == 0);
    }
}

}  // namespace

std::string packagedStaticData() {
    std::ifstream file(std::string(FARM_SOURCE_DIR) + "/res/staticData.txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void usePackagedResources() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceRoot(FARM_SOURCE_DIR);
    files->setSearchPaths({"res"});
}

FarmBundle fullFarmBundle(size_t worldObjects) {
    FarmBundle result;
    WorldObjectManager* world = WorldObjectManager::getInstance();
    account_user_id = kFarmUser;
    _worldID = std::string(kFarmUser) + "-farm";
    if (!buildEmptyFarm(world)) {
        std::fprintf(stderr, "full farm: the map could not be built\n");
        return result;
    }
    const std::vector<std::string> cleared = clearSomeObstacles(world);
    // The map's own objects (obstacles left, fixed buildings) count too.
    const size_t mapObjects = world->getWorldObjectList().size();
    const int records = static_cast<int>(worldObjects > mapObjects ? worldObjects - mapObjects : 0);
    const std::vector<Placed> placed = layOut(world, planOf(records), &result.unplaced);
    tearDownFarm(world);

    const std::string staticText = packagedStaticData();
    rapidjson::Document staticData;
    staticData.Parse(staticText.c_str());
    StartupBundleWriter bundle(kFarmUser, kSeasonEndMs, staticText);
    for (const Placed& piece : placed) write(&bundle, staticData, piece);
    result.objects = bundle.objectCount();
    result.placedRecords = placed.size();
    result.worldObjects = mapObjects + placed.size();
    result.clearedObstacles = cleared.size();
    result.text = bundle.finish(cleared);
    return result;
}

FarmBundle emptyFarmBundle() {
    FarmBundle result;
    StartupBundleWriter bundle(kFarmUser, kSeasonEndMs, packagedStaticData());
    result.text = bundle.finish({});
    return result;
}

size_t recordsWithoutObject() {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    eng::Node* root = world->getMapRoot();
    size_t missing = 0;
    for (const auto& record : world->getWorldObjectDatas()) {
        const bool inStore = record->x == 0 && record->y == 0;
        if (!inStore && (!root || !root->getChildByName(record->world_object_id))) ++missing;
    }
    return missing;
}

}  // namespace benchfarm
