#include "game/world/game_object.h"

#include "engine/core/log.h"
#include "game/world/footprint.h"
#include "game/world/map_manager.h"
#include "game/world/world_object_manager.h"

namespace {

StaggeredMap* worldGrid() {
    return WorldObjectManager::getInstance()->getWorldMapManager()->getStaggeredMap();
}

template <class Visit>
void forEachFootprintTileOf(const GameObject* object, const eng::Vec2& tile, Visit&& visit) {
    forEachFootprintTile(static_cast<int>(tile.x), static_cast<int>(tile.y),
                         static_cast<int>(object->getGridSize().width),
                         static_cast<int>(object->getGridSize().height), visit);
}

}  // namespace

void GameObject::setGridIsBlocked(const eng::Vec2& tile, bool occupy) {
    StaggeredMap* grid = worldGrid();
    forEachFootprintTileOf(this, tile, [&](int x, int y) {
        StaggeredCell* cell = grid->getCell(x, y);
        if (!cell) return;
        if (occupy) {
            cell->setGameObject(this, getCanMoveOver());
        } else {
            cell->setGameObject(nullptr, false);
        }
    });
}

bool GameObject::checkGridIsUsed(const eng::Vec2& tile) const {
    StaggeredMap* grid = worldGrid();
    if (grid->getWidth() == 0) return false;
    bool used = false;
    forEachFootprintTileOf(this, tile, [&](int x, int y) {
        const StaggeredCell* cell = grid->getCell(x, y);
        if (!cell || cell->getIsBlocked()) used = true;
    });
    return used;
}

GameObject* GameObject::getGridIsUsedBy(const eng::Vec2& tile) const {
    if (!checkGridIsUsed(tile)) return nullptr;
    const StaggeredCell* anchor =
        worldGrid()->getCell(static_cast<int>(tile.x), static_cast<int>(tile.y));
    return anchor ? anchor->getGameObject() : nullptr;
}

void GameObject::onDestoryAndCleanupGrid() {
    setIsDestory(true);
    if (getIsBelongToPlayer()) {
        eng::log("Release grid %f / %f", _mapTileCoord.x, _mapTileCoord.y);
        setGridIsBlocked(_mapTileCoord, false);
    }
    removeFromParentAndCleanup(true);
}
