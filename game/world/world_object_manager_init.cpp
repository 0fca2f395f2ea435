/*
 * Logs how many world records are held and creates no objects.
 */
#include "engine/core/log.h"
#include "game/world/world_object_manager.h"

void WorldObjectManager::initGameObjects() {
    eng::log("initGameObjects: %zu world records", _worldRecords.size());
}
