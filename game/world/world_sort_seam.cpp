#include "game/world/world_object_manager.h"

// The objects keep the order they were added in until depth sorting lands.
void WorldObjectManager::update(float) {}
