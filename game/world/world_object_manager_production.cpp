// What the world object manager tells the machines: the yields of their
// products and whether a guild help request of a kind already runs.
#include <map>
#include <string>

#include "engine/core/log.h"
#include "game/data/server_time_manager.h"
#include "game/data/world_object_data.h"
#include "game/objects/machine.h"
#include "game/world/world_object_manager.h"

namespace {

// Built on the first call and shared by later ones, so the iterators that getNumOfReward takes
// from two separate calls belong to the same map and can be compared.
const std::map<std::string, int>& productionYields() {
    static const std::map<std::string, int> yields = {
        {"product-01-01", 1}, {"product-01-02", 1}, {"product-01-03", 1}, {"product-03-01", 1},
        {"product-03-02", 1}, {"product-03-03", 1}, {"product-04-01", 1}, {"product-04-02", 1},
        {"product-04-03", 1}, {"product-05-01", 1}, {"product-06-01", 1}, {"product-06-02", 1},
        {"product-07-01", 1}, {"feed-01", 3},       {"feed-02", 3},       {"feed-03", 3},
    };
    return yields;
}

}  // namespace

// An id missing from the table gives 0 rather than an error: "feed-01" gives 3, "product-07-01"
// gives 1.
int WorldObjectManager::getNumOfReward(const std::string& itemId) const {
    auto it = productionYields().find(itemId);
    return it == productionYields().end() ? 0 : it->second;
}

// Stops at the first machine whose help request has this type and is still running.
bool WorldObjectManager::isObjHelpActive(const std::string& type) const {
    eng::log("type %s", type.c_str());
    const auto serverTime = static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
    for (GameObject* object : _worldObjects) {
        auto* machine = dynamic_cast<Machine*>(object);
        // The cast gives null for objects of other kinds and for null entries, so both are passed
        // over.
        if (!machine) continue;
        eng::log("Machine detected");
        const ProductionBuildingData* info = machine->getProductionBuildingInfo();
        const HelpRequestData* help = info ? info->getHelpRequestData() : nullptr;
        if (!help) continue;
        eng::log("Machine has been helped before");
        eng::log("modleID: %s, complete time: %lld, server time: %lld",
                 info->world_object_model_id.c_str(), static_cast<long long>(help->completed),
                 static_cast<long long>(serverTime));
        // The end time itself no longer counts: with completed at 1000, a server time of 999 is
        // active and 1000 is not.
        if (help->type == type && serverTime < help->completed) return true;
        eng::log("other Machine is on help");
    }
    return false;
}
