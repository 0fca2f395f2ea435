#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref_vector.h"
#include "game/data/player/world_object_data.h"
#include "game/world/depth_order.h"
#include "game/world/farm_world.h"
#include "game/world/game_object.h"
#include "game/world/map_manager.h"

namespace eng {
class TileMap;
class TileMapLayer;
}  // namespace eng

// Keeps the two farms, the player's own and the one visited, each a
// FarmWorld built by one function: it places the map's obstacles and the
// fixed buildings on a loaded map and creates every object of the farm's
// world records, as the server link delivered them. Keeps the registries
// other parts consult: the creator per model id, the count of objects per
// model id, the decorations in store and the yield of one production job.
class WorldObjectManager {
public:
    enum WorldUserType { SELF = 0, FRIEND = 1, NPC = 2 };
    using Creator = std::function<GameObject*()>;

    // The map file of every farm.
    static constexpr const char kMapFile[] = "mapInfo/big_map/big_map.csb";
    // The node of tile outlines the offline demo mode draws on the map.
    static constexpr const char kTileOutlinesName[] = "tile_outlines";

    static WorldObjectManager* getInstance();
    virtual ~WorldObjectManager() = default;
    WorldObjectManager(const WorldObjectManager&) = delete;
    WorldObjectManager& operator=(const WorldObjectManager&) = delete;

    // ---- building ----
    // The map file loaded and made ready for a farm to be built on
    // (autoreleased); null (logged) when it cannot be loaded or has no tile
    // map with a ground layer. Loading it is the one step of building that
    // can fail, so the loading screen does it before it makes the game
    // scene, which builds the farm on it.
    eng::Node* loadFarmMap() const;
    // Builds the player's world from the map file and the world records;
    // false (logged) when the map file, its tile map or the tile map's
    // ground layer cannot be loaded, which leaves the world as it was.
    bool initGameObjects();
    // The same on a map loadFarmMap gave.
    bool initGameObjects(eng::Node* farmMap);
    // Creates the player's objects from the world records and applies the
    // destruction list; the offline demo mode builds its demo farm instead.
    void loadDataToWorld();
    // The same for a visited world: nothing occupies tiles, nothing but the
    // roadside shop takes touches.
    bool initOtherWorld();
    void loadDataToOtherWorld();

    virtual bool getIsWorldReady() const { return _isWorldReady; }
    virtual void setIsWorldReady(bool ready) { _isWorldReady = ready; }
    virtual WorldUserType getCurWorldUserType() const { return _curWorldUserType; }
    virtual void setCurWorldUserType(WorldUserType type) { _curWorldUserType = type; }

    // The node that holds the player's farm objects (retained); null before
    // the farm is built.
    virtual eng::Node* getMapRoot() const { return _own.mapRoot(); }
    virtual void setMapRoot(eng::Node* root) { _own.setMapRoot(root); }
    // The visited farm's map root, tile map and ground layer (retained).
    virtual eng::Node* getOtherWorldMapRoot() const { return _visited.mapRoot(); }
    virtual void setOtherWorldMapRoot(eng::Node* root) { _visited.setMapRoot(root); }
    virtual eng::TileMap* getOtherWorldMap() const { return _visited.map(); }
    virtual void setOtherWorldMap(eng::TileMap* map) { _visited.setMap(map); }
    virtual eng::TileMapLayer* getOtherWorldMapLayer() const { return _visited.mapLayer(); }
    virtual void setOtherWorldMapLayer(eng::TileMapLayer* layer) { _visited.setMapLayer(layer); }

    // Every live object of the player's farm; in drawing order, frontmost
    // first, once update has run.
    eng::RefVector<GameObject*>& getWorldObjectList() { return _own.objects; }
    // Every live object of the visited farm.
    eng::RefVector<GameObject*>& getOtherWorldObjectList() { return _visited.objects; }

    // ---- per frame ----
    // Every frame, from the player's gameplay layer: depth-sorts the player's
    // objects into their drawing order and re-sets their touch priorities.
    void update(float dt);
    // Gives the object's touch listener its touch priority.
    void updateTouchPriority(GameObject* object) const;
    // The engine serves lower fixed priorities first, and the sort gives the
    // n objects the local z-orders n + 1 (frontmost) down to 2: so the
    // priority is n + 4 - z, 3 for the frontmost, and every object of the
    // player's stays behind the visit's touch filter at 2, which keeps the
    // hidden farm from being touched during a visit. A visited farm's
    // objects stand in front of the filter at kVisitedWorldTouchPriority:
    // the few that take touches there (the roadside shop) do not overlap,
    // so they need no order among themselves.
    static constexpr int kVisitedWorldTouchPriority = 1;
    int getTouchPriority(const GameObject* object) const;

    // The node name of the object in moving mode, or kNoMovingObject.
    static constexpr const char kNoMovingObject[] = "NA";
    virtual const std::string& getCurMovingObj() const { return _curMovingObj; }
    virtual void setCurMovingObj(const std::string& name) { _curMovingObj = name; }

    // ---- registries ----
    // The classes world building creates. They live on the objects floor,
    // above this one, which registers them at start-up
    // (initWorldObjectClassMap, through the floors' wiring). A creator
    // returns null when the object's init fails. Until they are registered
    // nothing but the map is built: records, obstacles and fixed buildings
    // without a creator are skipped (logged once).
    struct ObjectKinds {
        // Model id -> creator of the objects of world records and of the shop.
        std::map<std::string, Creator> models;
        // Obstacle kind n of the map's properties -> obstacles[n - 1].
        std::vector<Creator> obstacles;
        // Node name of a fixed building, and of the truck -> creator. The
        // truck's creator puts it at its home position.
        std::map<std::string, Creator> fixedObjects;
    };
    void setObjectKinds(ObjectKinds kinds);
    // Model id -> creator of the object; the shop builds bought objects
    // through it.
    const std::map<std::string, Creator>& getWorldObjectClassMap() const { return _kinds.models; }
    // How many items one production job of the item yields; 0 for an
    // unknown item.
    int getNumOfReward(const std::string& itemId) const;

    // The decorations the player owns but has not placed, per model id, in
    // the order they were stored. The records stay in the world's record
    // list, their one owner.
    void addDecorationToStore(DecorationData* record);
    // Takes the first stored record of the model id out of the store; null
    // when there is none.
    DecorationData* getDecorationFromStore(const std::string& modelId);
    int getNumOfDecorationInStore(const std::string& modelId) const;

    // Whether a machine of the player's farm has a running guild help request
    // of the type ("construction" or "production"): one of each type may run
    // at a time.
    bool isObjHelpActive(const std::string& type) const;

    // ---- objects per model id ----
    // How many of the player's objects of the model id stand on the farm;
    // 0 for a model id never counted. The n-th of them is named
    // account_user_id + "-" + model id + "." + n.
    int getNumOfObject(const std::string& modelId) const;
    // Adds n (which may be negative) to the model id's count.
    void addNumOfObject(const std::string& modelId, int n);
    // The player's counted objects of the model id found on the map root,
    // first to last. A name with no object under it is left out, and there
    // are none while the farm is not built, so callers that run at any time
    // (going to the background during loading, say) need no checks of their
    // own.
    std::vector<GameObject*> getPlayerObjectsOfModel(const std::string& modelId) const;
    // ---- world records, as the server link delivers them ----
    // The lists are the records' one owner; farm objects built from them
    // keep plain pointers, valid until the next clean of their list.
    using WorldObjectDataList = FarmWorld::Records;

    // Appends a record of the player's world (null is ignored).
    void addWorldObjectData(std::unique_ptr<WorldObjectData> record);
    // Appends a record of the visited world (null is ignored).
    void addOtherWorldObjectData(std::unique_ptr<WorldObjectData> record);
    // Frees every record of the player's world, before its bundle is read
    // again, and empties the object counts and the decoration store; the
    // storage forgets the barn's and the silo's among the records.
    void cleanWorldObjectData();
    // The same for the visited world.
    void cleanOtherWorldObjectData();
    const WorldObjectDataList& getWorldObjectDatas() const { return _own.records; }
    const WorldObjectDataList& getOtherWorldObjectDatas() const { return _visited.records; }

    // Node names of the map obstacles already cleared, replaced whole.
    void setDestructionList(const std::vector<std::string>& names) { _own.destructions = names; }
    void setOtherWorldDestructionList(const std::vector<std::string>& names) {
        _visited.destructions = names;
    }
    const std::vector<std::string>& getDestructionList() const { return _own.destructions; }
    const std::vector<std::string>& getOtherWorldDestructionList() const {
        return _visited.destructions;
    }

    // ---- the farm's map and its grid ----
    // The tile map of the player's farm (retained); null before the farm is
    // built.
    virtual eng::TileMap* getMap() const { return _own.map(); }
    virtual void setMap(eng::TileMap* map) { _own.setMap(map); }
    // Its ground layer "Tile Layer 1" (retained), against which every point
    // becomes a tile.
    virtual eng::TileMapLayer* getMapLayer() const { return _own.mapLayer(); }
    virtual void setMapLayer(eng::TileMapLayer* layer) { _own.setMapLayer(layer); }

    // Replaces the farm's grid with a new one of width x height tiles in which
    // only the tiles painted in the map's layer "tile_can_use" are free; that
    // layer is then removed from the map so it is never drawn. Without a map
    // or that layer every tile stays blocked.
    void setWorldMapManager(int width, int height);
    // The farm's grid; one without cells before the first build. Callers must
    // not keep it across a rebuild.
    MapManager* getWorldMapManager() const { return _own.grid.get(); }

private:
    WorldObjectManager();
    // The fixed table the constructor fills.
    static std::map<std::string, int> initProductMap();
    // The registered creator of obstacle kind n, or of the fixed object of
    // the node name; null (logged once) when none is registered.
    Creator obstacleCreator(int kind) const;
    Creator fixedObjectCreator(const std::string& name) const;

    // The one function that builds a farm, the player's or a visited one,
    // on a map loadFarmMap gave, from the farm's records and cleared
    // obstacles; false (logged) when the map has no tile map with a ground
    // layer, which leaves the farm as it was.
    bool buildWorld(FarmWorld& world, eng::Node* farmMap);
    // Places the obstacles of a map's properties: those of "Tile Layer 2" as
    // untouchable background named "BG-...", then the map's own clearable
    // ones; then removes "Tile Layer 2". On a visited map nothing occupies.
    void placeObstacles(FarmWorld& world);
    // The fixed buildings; the truck only on the player's own farm.
    void placeFixedObjects(FarmWorld& world);
    // Creates the farm's objects from its records, after removing the
    // obstacles it has cleared; the offline demo mode builds its demo farm
    // instead.
    void loadRecords(FarmWorld& world);
    // Creates, places and records one object of a world record; null when
    // its model id has no creator or the creator fails, and null (logged)
    // when its tile is off the map or, on the player's farm, its footprint
    // overlaps an object already there: the first comer keeps the tiles.
    GameObject* buildFromRecord(WorldObjectData* record, FarmWorld& world);
    // Removes the named objects the player has cleared from the map root.
    static void applyDestructions(FarmWorld& world);
    // The offline demo farm's records, handed to the world's record list;
    // on the player's farm the barn's and the silo's go to the storage.
    std::vector<WorldObjectData*> addDemoRecords(FarmWorld& world);

    FarmWorld _own{FarmWorld::PLAYER};
    DepthOrder _depthOrder;  // of the player's objects
    FarmWorld _visited{FarmWorld::VISITED};
    bool _isWorldReady = false;
    WorldUserType _curWorldUserType = SELF;
    ObjectKinds _kinds;
    std::map<std::string, int> _productYields;
    std::map<std::string, std::deque<DecorationData*>> _decorationStore;
    std::string _curMovingObj = kNoMovingObject;
    std::map<std::string, int> _objectCounts;
};
