// Building the player's world and a visited world from the map file and the
// world records.

#include <string>

#include "engine/core/log.h"
#include "engine/render/draw_node.h"
#include "engine/render/texture2d.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "engine/ui/layout_loader.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/seams/seam.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/record_list.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/utils.h"
#include "game/world/footprint.h"
#include "game/world/obstacle_property.h"
#include "game/world/staggered_map.h"
#include "game/world/virtual_3d_bounding.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr const char kMapName[] = "big_map";
constexpr const char kGroundLayer[] = "Tile Layer 1";
constexpr const char kBackgroundLayer[] = "Tile Layer 2";
constexpr const char kFreeTilesLayer[] = "tile_can_use";
// Background obstacles never include the pond.
constexpr int kMaxBackgroundKind = 7;
constexpr int kMaxClearableKind = 8;
// The truck stands at its home position, not on a tile of the table below,
// and only on the player's own farm, just before the guild house.
constexpr const char kTruckName[] = "truck";
constexpr const char kGuildHouseName[] = "GuildHouse";

// The editing aids of the map file.
const char* const kEditingAids[] = {"Bounding", "home", "cut_tree", "stone", "pond", "bg_tree"};

struct SceneryOrder {
    const char* node;
    float base;
};
// Farthest back at the bottom; the ground layers lie behind all of them.
const SceneryOrder kScenery[] = {
    {"cliff", -1000},    {"right_tree", -2000}, {"road", -3000},          {"sea", -4000},
    {"top_tree", -5000}, {"top_l_tree", -6000}, {"bottom_l_tree", -7000}, {"tracks", -8000},
};

void mipmapLayerTextures(eng::TileMap* map) {
    for (eng::Node* child : map->getChildren()) {
        auto* layer = dynamic_cast<eng::TileMapLayer*>(child);
        eng::Texture2D* texture = layer ? layer->getTexture() : nullptr;
        if (!texture || texture->hasMipmaps()) continue;
        texture->generateMipmap();
        texture->setTexParameters(eng::gl::LINEAR_MIPMAP_NEAREST, eng::gl::LINEAR,
                                  eng::gl::CLAMP_TO_EDGE, eng::gl::CLAMP_TO_EDGE);
    }
}

// The outline of every tile, for the offline demo mode. A grid over the whole
// farm makes the ground a board, so it shows only while an object is carried,
// when it tells which tiles the object will take, and faintly.
void drawTileOutlines(eng::TileMap* map, eng::TileMapLayer* layer) {
    eng::DrawNode* outlines = eng::DrawNode::create();
    const eng::Size& tile = map->getTileSize();
    const eng::Color4F clear(0, 0, 0, 0);
    const eng::Color4F faint(1, 1, 1, 0.35f);
    for (int y = 0; y < static_cast<int>(map->getMapSize().height); ++y) {
        for (int x = 0; x < static_cast<int>(map->getMapSize().width); ++x) {
            const eng::Vec2 bottom = Utils::convertToMapDrawingPosition(layer, eng::Vec2(x, y)) +
                                     eng::Vec2(0, _mapYOffset);
            const eng::Vec2 diamond[] = {bottom,
                                         bottom + eng::Vec2(tile.width / 2, tile.height / 2),
                                         bottom + eng::Vec2(0, tile.height),
                                         bottom + eng::Vec2(-tile.width / 2, tile.height / 2)};
            outlines->drawPolygon(diamond, 4, clear, 1, faint);
        }
    }
    outlines->setName(WorldObjectManager::kTileOutlinesName);
    outlines->setVisible(false);
    outlines->schedule(
        [outlines](float) { outlines->setVisible(_gameState == kCarryingObjectState); }, 0.0f,
        "showWhileCarrying");
    map->addChild(outlines);
}

struct FixedObject {
    // Its node name, under which the objects floor registers its class.
    const char* name;
    eng::Vec2 tile;
    // The record world building gives it; none when recordId is null.
    const char* recordId;
    const char* recordModelId;
    // Touchable on a visited farm too.
    bool touchOnVisit;
};

const FixedObject kFixedObjects[] = {
    {"home", {28, 65}, "Home.1", "home_building", false},
    {"roadsideShop", {18, 79}, "roadsideshop.1", "roadsideshop_building", true},
    {"truckOrderBoard", {25, 66}, nullptr, nullptr, false},
    {"newspaperStand", {20, 83}, nullptr, nullptr, false},
    {kGuildHouseName, {15, 46}, "GuildHouse.1", "guildhouse_building", false},
};
constexpr const char kFixedBuildingClass[] = "building_model";

eng::Vec2 tileOf(const WorldObjectData& record) {
    return eng::Vec2(static_cast<float>(record.x), static_cast<float>(record.y));
}

// Why the object built from the record cannot stand at the record's tile, ""
// when it can: the tile off the map, or a tile of its footprint held by an
// object placed before it. Only the player's farm has a grid (null for a
// visited farm, where nothing occupies tiles). The tile is checked first,
// so the footprint walk only ever starts on the map.
std::string placementFault(const GameObject& object, const WorldObjectData& record,
                           const eng::TileMap* map, const StaggeredMap* grid) {
    if (!map) return "there is no map";
    const eng::Size& size = map->getMapSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    const std::string tile = "(" + std::to_string(record.x) + ", " + std::to_string(record.y) + ")";
    if (record.x < 0 || record.y < 0 || record.x >= width || record.y >= height) {
        return "tile " + tile + " is off the " + std::to_string(width) + " x " +
               std::to_string(height) + " map";
    }
    if (!grid) return "";
    const GameObject* holder = nullptr;
    forEachFootprintTile(record.x, record.y, static_cast<int>(object.getGridSize().width),
                         static_cast<int>(object.getGridSize().height), [&](int x, int y) {
                             const StaggeredCell* cell = grid->getCell(x, y);
                             if (!holder && cell) holder = cell->getGameObject();
                         });
    if (holder) return "at " + tile + " it overlaps " + holder->getName();
    return "";
}

}  // namespace

eng::Node* WorldObjectManager::loadFarmMap() const {
    eng::Node* root = eng::ui::LayoutLoader::createNode(kMapFile);
    if (!root) {
        eng::log("map file %s could not be loaded", kMapFile);
        return nullptr;
    }
    auto* map = root->getChildByName<eng::TileMap*>(kMapName);
    if (!map) {
        eng::log("map is null");
        return nullptr;
    }
    // Every object is placed through the ground layer's tiles; without it
    // there is no farm to show.
    eng::TileMapLayer* ground = map->getLayer(kGroundLayer);
    if (!ground) {
        eng::log("map has no layer %s", kGroundLayer);
        return nullptr;
    }
    const float width = Utils::getIsometricStaggeredMapWidth(map);
    const float height = Utils::getIsometricStaggeredMapHeight(map);
    root->setAnchorPoint(eng::Vec2(0, 0));
    root->setContentSize(eng::Size(width, height));
    for (const char* aid : kEditingAids) root->removeChildByName(aid);
    map->setContentSize(eng::Size(width, height));
    ground->setGlobalZOrder(-10000);
    if (eng::TileMapLayer* background = map->getLayer(kBackgroundLayer)) {
        background->setGlobalZOrder(-9999);
    }
    map->removeChildByName("map_make");
    map->removeChildByName("grid_preview");
    for (const SceneryOrder& scenery : kScenery) {
        if (eng::Node* node = root->getChildByName(scenery.node)) {
            Utils::updateAllChildernGlobalZOrder(node, scenery.base, false);
        }
    }
    mipmapLayerTextures(map);
    return root;
}

bool WorldObjectManager::initGameObjects() { return initGameObjects(loadFarmMap()); }

bool WorldObjectManager::initGameObjects(eng::Node* farmMap) {
    if (!buildWorld(_own, farmMap)) return false;
    _curWorldUserType = SELF;
    return true;
}

bool WorldObjectManager::initOtherWorld() {
    if (!buildWorld(_visited, loadFarmMap())) return false;
    // Never sorted again: a visited farm does not change.
    Virtual3DBounding::sortByBounding(_visited.objects);
    return true;
}

bool WorldObjectManager::buildWorld(FarmWorld& world, eng::Node* farmMap) {
    if (!farmMap) return false;
    auto* map = farmMap->getChildByName<eng::TileMap*>(kMapName);
    eng::TileMapLayer* ground = map ? map->getLayer(kGroundLayer) : nullptr;
    if (!ground) {
        eng::log("the farm map has no tile map %s with a layer %s", kMapName, kGroundLayer);
        return false;
    }
    world.setMapRoot(farmMap);
    world.setMap(map);
    world.setMapLayer(ground);

    if (world.ownedByPlayer()) {
        // The drawn size, as loadFarmMap measured it: the map's content size
        // is that size already, so measuring the map again would add the
        // stagger twice.
        const eng::Size& drawn = farmMap->getContentSize();
        Virtual3DBounding::initBoundingSystem(drawn.width, 4 * drawn.height, 107.3f);
        if (_debug) drawTileOutlines(map, ground);
        setWorldMapManager(static_cast<int>(map->getMapSize().width),
                           static_cast<int>(map->getMapSize().height));
    } else {
        // A visited farm has no grid.
        map->removeChildByName(kFreeTilesLayer);
    }
    world.objects.clear();
    placeObstacles(world);
    placeFixedObjects(world);
    loadRecords(world);
    _isWorldReady = true;
    return true;
}

void WorldObjectManager::placeObstacles(FarmWorld& world) {
    eng::TileMap* map = world.map();
    const eng::Size& size = map->getMapSize();
    auto place = [&](const std::vector<std::string>& names, const eng::ValueMap& values,
                     int maxKind, const std::string& prefix) {
        for (const std::string& name : names) {
            ObstacleProperty spot;
            if (!parseObstacleProperty(name, values.at(name), size, maxKind, &spot)) continue;
            const Creator create = obstacleCreator(spot.kind);
            GameObject* obstacle = create ? create() : nullptr;
            if (!obstacle) continue;
            const eng::Vec2 tile(static_cast<float>(spot.x), static_cast<float>(spot.y));
            if (world.ownedByPlayer()) {
                obstacle->addToMap(map, world.mapLayer(), tile, true);
            } else {
                obstacle->addToOtherWorldMap(map, world.mapLayer(), tile, true);
            }
            // Background obstacles cannot be cleared, so they never take touches.
            if (!prefix.empty()) obstacle->removeTouchEvent();
            obstacle->setName(prefix + obstacle->getWorldObjectModelID() + "." +
                              std::to_string(spot.x) + "," + std::to_string(spot.y));
            world.mapRoot()->addChild(obstacle);
            world.objects.pushBack(obstacle);
        }
    };
    if (eng::TileMapLayer* background = map->getLayer(kBackgroundLayer)) {
        place(background->getPropertyNames(), background->getProperties(), kMaxBackgroundKind,
              "BG-");
        map->removeChild(background);
    }
    place(map->getPropertyNames(), map->getProperties(), kMaxClearableKind, "");
}

void WorldObjectManager::placeFixedObjects(FarmWorld& world) {
    const bool ownWorld = world.ownedByPlayer();
    eng::Node* root = world.mapRoot();
    world.fixedRecords.clear();
    std::string worldId = _worldID;
    if (!ownWorld) worldId = world.records.empty() ? "" : world.records[0]->world_id;

    for (const FixedObject& fixed : kFixedObjects) {
        if (ownWorld && std::string(fixed.name) == kGuildHouseName) {
            const Creator createTruck = fixedObjectCreator(kTruckName);
            if (GameObject* truck = createTruck ? createTruck() : nullptr) {
                truck->setIsReady(true);
                truck->setName(kTruckName);
                root->addChild(truck);
                world.objects.pushBack(truck);
            }
        }
        const Creator create = fixedObjectCreator(fixed.name);
        GameObject* object = create ? create() : nullptr;
        if (!object) continue;
        object->setName(fixed.name);
        if (ownWorld) {
            object->addToMap(world.map(), world.mapLayer(), fixed.tile, true);
        } else {
            object->addToOtherWorldMap(world.map(), world.mapLayer(), fixed.tile,
                                       !fixed.touchOnVisit);
        }
        object->setIsReady(true);
        if (fixed.recordId) {
            auto record = std::make_unique<WorldObjectData>();
            record->world_object_id = fixed.recordId;
            record->world_object_model_id = fixed.recordModelId;
            record->sub_class = kFixedBuildingClass;
            record->world_id = worldId;
            record->x = static_cast<int32_t>(fixed.tile.x);
            record->y = static_cast<int32_t>(fixed.tile.y);
            object->createNewInstanceByDataClass(record.get());
            world.fixedRecords.push_back(std::move(record));
        }
        root->addChild(object);
        world.objects.pushBack(object);
    }
}

GameObject* WorldObjectManager::buildFromRecord(WorldObjectData* record, FarmWorld& world) {
    auto creator = _kinds.models.find(record->world_object_model_id);
    if (creator == _kinds.models.end()) {
        if (_kinds.models.empty()) logUnfilledSeam("WorldObjectManager::ObjectKinds::models");
        return nullptr;
    }
    GameObject* object = creator->second();
    if (!object) {
        eng::log("World object %s could not be created", record->world_object_id.c_str());
        return nullptr;
    }
    const bool ownWorld = world.ownedByPlayer();
    const std::string fault = placementFault(*object, *record, world.map(),
                                             ownWorld ? world.grid->getStaggeredMap() : nullptr);
    if (!fault.empty()) {
        RecordList::logSkipped("World object " + record->world_object_id, fault);
        return nullptr;
    }
    object->setName(record->world_object_id);
    if (ownWorld) {
        object->addToMap(world.map(), world.mapLayer(), tileOf(*record), true);
    } else {
        object->addToOtherWorldMap(world.map(), world.mapLayer(), tileOf(*record), true);
    }
    object->setIsReady(true);
    object->createNewInstanceByDataClass(record);
    world.mapRoot()->addChild(object);
    world.objects.pushBack(object);
    return object;
}

void WorldObjectManager::applyDestructions(FarmWorld& world) {
    for (const std::string& name : world.destructions) {
        eng::trace("obst name %s", name.c_str());
        auto* object = world.mapRoot()->getChildByName<GameObject*>(name);
        if (!object) continue;
        // Off stage the object does not take itself out of its list.
        world.objects.eraseObject(object);
        object->onDestoryAndCleanupGrid();
    }
}

void WorldObjectManager::loadDataToWorld() { loadRecords(_own); }

void WorldObjectManager::loadDataToOtherWorld() { loadRecords(_visited); }

void WorldObjectManager::loadRecords(FarmWorld& world) {
    if (!world.mapRoot()) return;
    const bool ownWorld = world.ownedByPlayer();
    // The cleared obstacles go first: an object the player built where one
    // stood must keep the tiles that clearing it frees.
    applyDestructions(world);
    if (_debug) {
        // Nothing refills the records in the demo mode: each build starts the
        // demo farm, and its counts, afresh.
        if (ownWorld) {
            eng::trace("Create game object");
            cleanWorldObjectData();
        } else {
            cleanOtherWorldObjectData();
        }
        for (WorldObjectData* record : addDemoRecords(world)) buildFromRecord(record, world);
        return;
    }
    for (const std::unique_ptr<WorldObjectData>& record : world.records) {
        const bool atNoTile = record->x == 0 && record->y == 0;
        if (atNoTile && !ownWorld) continue;
        if (atNoTile && record->world_object_model_id.find("decoration-") != std::string::npos) {
            // A decoration in the player's store.
            eng::trace("Check point");
            auto* decoration = dynamic_cast<DecorationData*>(record.get());
            if (decoration) {
                addDecorationToStore(decoration);
            } else {
                eng::log("Stored decoration %s has no decoration record",
                         record->world_object_id.c_str());
            }
            continue;
        }
        buildFromRecord(record.get(), world);
    }
}
