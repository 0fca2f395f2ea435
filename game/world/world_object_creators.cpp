// The creator tables of the world object manager: which class each model id,
// obstacle kind and fixed building builds, as the objects floor registers
// them, and the fixed table of how many items one production job yields.

#include <utility>

#include "engine/core/log.h"
#include "game/data/seams/seam.h"
#include "game/world/world_object_manager.h"

void WorldObjectManager::setObjectKinds(ObjectKinds kinds) { _kinds = std::move(kinds); }

WorldObjectManager::Creator WorldObjectManager::obstacleCreator(int kind) const {
    if (kind >= 1 && kind <= static_cast<int>(_kinds.obstacles.size())) {
        return _kinds.obstacles[kind - 1];
    }
    logUnfilledSeam("WorldObjectManager::ObjectKinds::obstacles");
    return nullptr;
}

WorldObjectManager::Creator WorldObjectManager::fixedObjectCreator(const std::string& name) const {
    auto found = _kinds.fixedObjects.find(name);
    if (found != _kinds.fixedObjects.end()) return found->second;
    eng::log("No class is registered for the fixed object %s: it is left out", name.c_str());
    return nullptr;
}

std::map<std::string, int> WorldObjectManager::initProductMap() {
    std::map<std::string, int> yields;
    for (const char* product :
         {"product-01-01", "product-01-02", "product-01-03", "product-03-01", "product-03-02",
          "product-03-03", "product-04-01", "product-04-02", "product-04-03", "product-05-01",
          "product-06-01", "product-06-02", "product-07-01"}) {
        yields[product] = 1;
    }
    for (const char* feed : {"feed-01", "feed-02", "feed-03"}) yields[feed] = 3;
    return yields;
}
