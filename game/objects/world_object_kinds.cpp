/*
 * Builds the tables that tie model ids, obstacle numbers and node names to functions that create
 * the matching object, then hands them to the world object manager in one call. Nothing is created
 * here: the tables hold function pointers, and an object comes into being when one is called. The
 * tables are rebuilt from scratch on each call.
 */
#include "game/objects/world_object_kinds.h"

#include <utility>

#include "engine/core/create.h"
#include "game/objects/decoration.h"
#include "game/objects/farm_slot.h"
#include "game/objects/fixed_buildings.h"
#include "game/objects/machine_kinds.h"
#include "game/objects/obstacle.h"
#include "game/objects/ranch.h"
#include "game/objects/ranch_animal_kinds.h"
#include "game/objects/storage_building.h"
#include "game/objects/truck.h"
#include "game/world/world_object_manager.h"

namespace {

// Gives every class a plain function of the same signature, returning the GameObject base, so
// unlike classes fit in one table. A class with a protected constructor must befriend
// createAutoreleased, as Truck does.
template <class T>
GameObject* createInstance() {
    return eng::createAutoreleased<T>();
}

// The truck needs its own function because init gives it no position; putTruckToHome sets that,
// along with the box and visibility. It reads the player's level, so user data must be loaded
// before the truck is created. Passing false starts it empty, and onEnter puts on the gold skin if
// a delivered order is waiting.
GameObject* createTruckAtHome() {
    Truck* truck = Truck::create();
    truck->putTruckToHome(false);
    return truck;
}

}  // namespace

void initWorldObjectClassMap() {
    WorldObjectManager::ObjectKinds kinds;
    kinds.models = {
        {"storage-a", createInstance<Barn>},
        {"storage-b", createInstance<Silo>},
        {"productionbuilding-farm", createInstance<FarmSlot>},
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
    // Kinds 1 to 8, in the order the map's properties number them.
    kinds.obstacles = {
        createInstance<ObstacleTreeASmall>, createInstance<ObstacleTreeABig>,
        createInstance<ObstacleTreeBSmall>, createInstance<ObstacleTreeBBig>,
        createInstance<ObstacleStoneA>,     createInstance<ObstacleStoneB>,
        createInstance<ObstacleStoneC>,     createInstance<ObstaclePond>,
    };
    // The keys come from each class's kNodeName, so they cannot drift from the name that other
    // code searches for, as TruckOrderBoard does to find the truck.
    kinds.fixedObjects = {
        {Home::kNodeName, createInstance<Home>},
        {RoadsideShop::kNodeName, createInstance<RoadsideShop>},
        {TruckOrderBoard::kNodeName, createInstance<TruckOrderBoard>},
        {NewspaperStand::kNodeName, createInstance<NewspaperStand>},
        {GuildHouse::kNodeName, createInstance<GuildHouse>},
        {Truck::kNodeName, createTruckAtHome},
    };
    // The tables are moved, not copied, so kinds must not be read after this call.
    WorldObjectManager::getInstance()->setObjectKinds(std::move(kinds));
}
