#include "game/tutorials/tutorial_factory.h"

#include <functional>
#include <map>

#include "game/tutorials/level2to5/farm_name_tutorial.h"
#include "game/tutorials/level2to5/feedmill_buy_tutorial.h"
#include "game/tutorials/level2to5/machine_add_production_tutorial.h"
#include "game/tutorials/level2to5/machine_buy_tutorial.h"
#include "game/tutorials/level2to5/machine_construct_tutorial.h"
#include "game/tutorials/level2to5/truck_order_tutorial.h"
#include "game/tutorials/level2to5/visit_other_world_tutorial.h"
#include "game/tutorials/level2to5/visitor_order_tutorial.h"
#include "game/tutorials/stand_in_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

namespace {

template <class Class>
std::unique_ptr<Tutorial> make() {
    return std::make_unique<Class>();
}

// The keys whose tutorial has its own class.
const std::map<std::string, std::function<std::unique_ptr<Tutorial>()>>& classesOfKeys() {
    namespace keys = tutorial_keys;
    static const std::map<std::string, std::function<std::unique_ptr<Tutorial>()>> classes = {
        {keys::kFarmName, make<FarmNameTutorial>},
        {keys::kMachineBuy, make<MachineBuyTutorial>},
        {keys::kMachineConstruct, make<MachineConstructTutorial>},
        {keys::kMachineAddProduction, make<MachineAddProductionTutorial>},
        {keys::kFeedmillBuy, make<FeedmillBuyTutorial>},
        {keys::kVisitorOrder, make<VisitorOrderTutorial>},
        {keys::kTruckOrder, make<TruckOrderTutorial>},
        {keys::kVisitOtherWorld, make<VisitOtherWorldTutorial>},
    };
    return classes;
}

}  // namespace

std::unique_ptr<Tutorial> createTutorialOfKey(const std::string& key) {
    const TutorialKeyInfo* info = tutorial_keys::find(key);
    if (!info || !info->starts) return nullptr;
    const auto found = classesOfKeys().find(key);
    if (found != classesOfKeys().end()) return found->second();
    // Each tutorial's own class takes its key's place in the table above as
    // its steps are built.
    return std::make_unique<StandInTutorial>(key);
}
