// The fixed tables of the world object manager: which class each model id
// builds, and how many items one production job yields.

#include "engine/core/create.h"
#include "game/objects/decoration.h"
#include "game/objects/farm_slot.h"
#include "game/objects/machine_kinds.h"
#include "game/objects/ranch.h"
#include "game/objects/storage_building.h"
#include "game/world/world_object_manager.h"

namespace {

template <class T>
GameObject* createInstance() {
    return eng::createAutoreleased<T>();
}

}  // namespace

std::map<std::string, WorldObjectManager::Creator> WorldObjectManager::worldObjectCreators() {
    return {
        {"storage-a", createInstance<Barn>},
        {"storage-b", createInstance<Silo>},
        {"productionbuilding-farm", [] { return static_cast<GameObject*>(FarmSlot::create()); }},
        {"ranchbuilding-01", createInstance<ChickenRanch>},
        {"ranchbuilding-02", createInstance<CowRanch>},
        {"ranchbuilding-03", createInstance<PigRanch>},
        {"productproducer-01", createInstance<Chicken>},
        {"productproducer-02", createInstance<Cow>},
        {"productproducer-03", createInstance<Pig>},
        {"productionbuilding-01", createInstance<Bakery>},
        {"productionbuilding-02", createInstance<Feedmill>},
        {"productionbuilding-03", createInstance<Dairy>},
        {"productionbuilding-04", createInstance<SugarMill>},
        {"productionbuilding-05", createInstance<PopcornPot>},
        {"productionbuilding-06", createInstance<BbqGrill>},
        {"productionbuilding-07", createInstance<PieOven>},
        {"decoration-001", createInstance<Kegs>},
        {"decoration-002", createInstance<Dahlias>},
        {"decoration-003", createInstance<WrenHouse>},
        {"decoration-004", createInstance<Daisies>},
        {"decoration-005", createInstance<HayBale>},
        {"decoration-006", createInstance<StonePath>},
        {"decoration-008", createInstance<WheelBarrow>},
        {"decoration-009", createInstance<Lantern>},
        {"decoration-011", createInstance<LilyLog>},
        {"decoration-012", createInstance<BirdHouse>},
        {"decoration-013", createInstance<WoodPile>},
        {"decoration-014", createInstance<Lupines>},
    };
}

std::map<std::string, int> WorldObjectManager::productYields() {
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
