#include "game/objects/world_record.h"

#include "game/data/static/game_globals.h"
#include "game/world/virtual_3d_bounding.h"
#include "game/world/world_object_manager.h"

namespace {
// One box for every object on whole tiles. The margin pulls the box's near
// corner in from the footprint on both ground axes, so that neighbours on
// adjacent tiles lie strictly apart and the depth sort orders them by the
// axis they are apart on; without it their boxes touch, and the sort falls
// back to the other axis. The height is the box's top, which the sort does
// not compare.
constexpr int kBoxMargin = 10;
constexpr float kBoxHeight = 100.0f;
}  // namespace

void setUpTileFootprint(GameObject* object, const eng::Size& grid) {
    object->setGridSize(grid);
    auto box = std::make_unique<BuildingBounding>(kBoxMargin);
    box->setBoundingSizeWidthGridSize(grid.width, grid.height, kBoxHeight);
    object->setVirtual3DBounding(std::move(box));
}

void countWorldRecord(GameObject* object, const WorldObjectData& record) {
    object->setWorldObjectModelID(record.world_object_model_id);
    if (object->getIsBelongToPlayer()) {
        WorldObjectManager::getInstance()->addNumOfObject(record.world_object_model_id, 1);
    }
}

std::string claimNewObjectId(const std::string& modelId) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    world->addNumOfObject(modelId, 1);
    return account_user_id + "-" + modelId + "." + std::to_string(world->getNumOfObject(modelId));
}

WorldObjectData* addNewWorldRecord(GameObject* object, std::unique_ptr<WorldObjectData> record,
                                   const char* subClass) {
    const std::string& model = object->getWorldObjectModelID();
    record->world_object_id = claimNewObjectId(model);
    record->x = static_cast<int32_t>(object->getMapTileCoord().x);
    record->y = static_cast<int32_t>(object->getMapTileCoord().y);
    record->world_id = _worldID;
    record->world_object_model_id = model;
    record->sub_class = subClass;
    WorldObjectData* kept = record.get();
    WorldObjectManager::getInstance()->addWorldObjectData(std::move(record));
    object->setName(kept->world_object_id);
    return kept;
}
