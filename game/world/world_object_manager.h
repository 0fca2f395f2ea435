#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref_vector.h"
#include "game/data/world_object_data.h"
#include "game/world/game_object.h"
#include "game/world/map_manager.h"

namespace eng {
class TileMap;
}  // namespace eng

// Builds and keeps the player's farm.
//
// Only the map root, the lists of live objects, the object being moved, the
// world records and the count of objects per model id are here so far; the
// map file, the other registries and world building come with the world
// framework.
class WorldObjectManager {
public:
    static WorldObjectManager* getInstance();
    WorldObjectManager(const WorldObjectManager&) = delete;
    WorldObjectManager& operator=(const WorldObjectManager&) = delete;

    // The node that holds the player's farm objects (retained); null before
    // the farm is built.
    eng::Node* getMapRoot() const { return _mapRoot; }
    void setMapRoot(eng::Node* root);

    // Every live object of the player's farm; in drawing order, frontmost
    // first, once update has run.
    eng::RefVector<GameObject*>& getWorldObjectList() { return _worldObjects; }
    // Every live object of the visited farm.
    eng::RefVector<GameObject*>& getOtherWorldObjectList() { return _otherWorldObjects; }

    // ---- per frame ----
    // Depth-sorts the player's objects and re-sets their touch priorities.
    void update(float dt);
    // Gives the object's touch listener its touch priority.
    void updateTouchPriority(GameObject* object) const;
    // The engine serves lower fixed priorities first, and the sort gives the
    // n objects the local z-orders n + 1 (frontmost) down to 2: so the
    // priority is n + 4 - z, 3 for the frontmost, and every object stays
    // behind the visit's touch filter at 2.
    int getTouchPriority(const GameObject* object) const;

    // Which farm is shown: the player's own, a friend's or the built-in
    // character's.
    enum WorldUserType { PLAYER_WORLD = 0, FRIEND_WORLD = 1, NPC_WORLD = 2 };
    WorldUserType getCurWorldUserType() const { return _curWorldUserType; }
    void setCurWorldUserType(WorldUserType type) { _curWorldUserType = type; }

    // The node name of the object in moving mode, or kNoMovingObject.
    static constexpr const char kNoMovingObject[] = "NA";
    const std::string& getCurMovingObj() const { return _curMovingObj; }
    void setCurMovingObj(const std::string& name) { _curMovingObj = name; }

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
    using WorldObjectDataList = std::vector<std::unique_ptr<WorldObjectData>>;

    // Appends a record of the player's world (null is ignored).
    void addWorldObjectData(std::unique_ptr<WorldObjectData> record);
    // Appends a record of the visited world (null is ignored).
    void addOtherWorldObjectData(std::unique_ptr<WorldObjectData> record);
    // Frees every record of the player's world, before its bundle is read
    // again, and empties the object counts; the storage forgets the barn's
    // and the silo's among the records.
    void cleanWorldObjectData();
    // The same for the visited world.
    void cleanOtherWorldObjectData();
    const WorldObjectDataList& getWorldObjectDatas() const { return _worldRecords; }
    const WorldObjectDataList& getOtherWorldObjectDatas() const { return _otherWorldRecords; }

    // Node names of the map obstacles already cleared, replaced whole.
    void setDestructionList(const std::vector<std::string>& names) { _destructions = names; }
    void setOtherWorldDestructionList(const std::vector<std::string>& names) {
        _otherWorldDestructions = names;
    }
    const std::vector<std::string>& getDestructionList() const { return _destructions; }
    const std::vector<std::string>& getOtherWorldDestructionList() const {
        return _otherWorldDestructions;
    }

    // ---- the farm's map and its grid ----
    // The tile map of the player's farm (retained); null before the farm is
    // built.
    eng::TileMap* getMap() const { return _map; }
    void setMap(eng::TileMap* map);

    // Replaces the farm's grid with a new one of width x height tiles in which
    // only the tiles painted in the map's layer "tile_can_use" are free; that
    // layer is then removed from the map so it is never drawn. Without a map
    // or that layer every tile stays blocked.
    void setWorldMapManager(int width, int height);
    // The farm's grid; one without cells before the first build. Callers must
    // not keep it across a rebuild.
    MapManager* getWorldMapManager() const { return _worldMapManager.get(); }

private:
    WorldObjectManager() = default;

    eng::Node* _mapRoot = nullptr;
    eng::RefVector<GameObject*> _worldObjects;
    eng::RefVector<GameObject*> _otherWorldObjects;
    std::string _curMovingObj = kNoMovingObject;
    WorldUserType _curWorldUserType = PLAYER_WORLD;
    std::map<std::string, int> _objectCounts;
    WorldObjectDataList _worldRecords;
    WorldObjectDataList _otherWorldRecords;
    std::vector<std::string> _destructions;
    std::vector<std::string> _otherWorldDestructions;
    eng::TileMap* _map = nullptr;
    std::unique_ptr<MapManager> _worldMapManager = std::make_unique<MapManager>();
};
