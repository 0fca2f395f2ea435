/*
 * Turns a tutorial key into a new tutorial object. The key is checked first against the key table
 * in tutorial_keys, then looked up in a map from key text to a small making function, and that
 * function builds the class. The map is built once, on first use, and only read afterwards, so
 * calls share no changing state. The caller owns the result and must expect null.
 */
#include "game/tutorials/tutorial_factory.h"

#include <functional>
#include <map>
#include <type_traits>

#include "engine/core/log.h"
#include "game/tutorials/fields/farm_slot_buy_tutorial.h"
#include "game/tutorials/fields/farm_slot_harvest_tutorial.h"
#include "game/tutorials/fields/farm_slot_multiply_tutorial.h"
#include "game/tutorials/fields/farm_slot_seed2nd_tutorial.h"
#include "game/tutorials/fields/farm_slot_seed_tutorial.h"
#include "game/tutorials/level2to5/farm_name_tutorial.h"
#include "game/tutorials/level2to5/feedmill_buy_tutorial.h"
#include "game/tutorials/level2to5/machine_add_production_tutorial.h"
#include "game/tutorials/level2to5/machine_buy_tutorial.h"
#include "game/tutorials/level2to5/machine_construct_tutorial.h"
#include "game/tutorials/level2to5/truck_order_tutorial.h"
#include "game/tutorials/level2to5/visit_other_world_tutorial.h"
#include "game/tutorials/level2to5/visitor_order_tutorial.h"
#include "game/tutorials/level6to7/guild_chat_tutorial.h"
#include "game/tutorials/level6to7/guild_join_tutorial.h"
#include "game/tutorials/level6to7/mark_help_construction_tutorial.h"
#include "game/tutorials/level6to7/mark_help_production_tutorial.h"
#include "game/tutorials/level6to7/news_paper_tutorial.h"
#include "game/tutorials/level6to7/roadside_shop_tutorial.h"
#include "game/tutorials/painting/barn_paint_tutorial.h"
#include "game/tutorials/painting/home_paint_tutorial.h"
#include "game/tutorials/painting/silo_paint_tutorial.h"
#include "game/tutorials/ranches/cow_ranch_buy_tutorial.h"
#include "game/tutorials/ranches/ranch_activate_tutorial.h"
#include "game/tutorials/ranches/ranch_buy_animal_tutorial.h"
#include "game/tutorials/ranches/ranch_collect_tutorial.h"
#include "game/tutorials/ranches/ranch_feed_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

namespace {

using Maker = std::function<std::unique_ptr<Tutorial>(const std::string& key)>;

// A tutorial class is made with its key when it takes one.
template <class Kind>
Maker maker() {
    // Captures nothing: the class is fixed when the template is instantiated, and the key arrives
    // only with the call. One stored Maker can therefore build any number of tutorials.
    return [](const std::string& key) -> std::unique_ptr<Tutorial> {
        // Decided at compile time for each class. A plain if would have to compile both branches,
        // and make_unique with a key does not compile for a class that has only a default
        // constructor.
        if constexpr (std::is_constructible_v<Kind, const std::string&>) {
            return std::make_unique<Kind>(key);
        } else {
            return std::make_unique<Kind>();
        }
    };
}

// One line per tutorial class.
const std::map<std::string, Maker>& makers() {
    namespace keys = tutorial_keys;
    // Holds 27 rows, one for each key whose TutorialKeyInfo::starts is true; kMarkHelp and
    // kGuildUi have none. The character arrays become std::string keys, so lookup compares text,
    // not addresses. If a key were listed twice, the map would keep one row and drop the other
    // without an error.
    static const std::map<std::string, Maker> table = {
        {keys::kFarmSlotHarvest, maker<FarmSlotHarvestTutorial>()},
        {keys::kFarmSlotSeed, maker<FarmSlotSeedTutorial>()},
        {keys::kFarmSlotMultiply, maker<FarmSlotMultiplyTutorial>()},
        {keys::kHomePaint, maker<HomePaintTutorial>()},
        {keys::kSiloPaint, maker<SiloPaintTutorial>()},
        {keys::kBarnPaint, maker<BarnPaintTutorial>()},
        {keys::kRanchActivate, maker<RanchActivateTutorial>()},
        {keys::kRanchBuyAnimal, maker<RanchBuyAnimalTutorial>()},
        {keys::kRanchFeed, maker<RanchFeedTutorial>()},
        {keys::kRanchCollect, maker<RanchCollectTutorial>()},
        {keys::kFarmSlotBuy, maker<FarmSlotBuyTutorial>()},
        {keys::kFarmSlotSeed2nd, maker<FarmSlotSeed2ndTutorial>()},
        {keys::kCowRanchBuy, maker<CowRanchBuyTutorial>()},
        {keys::kFarmName, maker<FarmNameTutorial>()},
        {keys::kMachineBuy, maker<MachineBuyTutorial>()},
        {keys::kMachineConstruct, maker<MachineConstructTutorial>()},
        {keys::kMachineAddProduction, maker<MachineAddProductionTutorial>()},
        {keys::kFeedmillBuy, maker<FeedmillBuyTutorial>()},
        {keys::kVisitorOrder, maker<VisitorOrderTutorial>()},
        {keys::kTruckOrder, maker<TruckOrderTutorial>()},
        {keys::kVisitOtherWorld, maker<VisitOtherWorldTutorial>()},
        {keys::kRoadsideShop, maker<RoadsideShopTutorial>()},
        {keys::kNewspaper, maker<NewsPaperTutorial>()},
        {keys::kGuildJoin, maker<GuildJoinTutorial>()},
        {keys::kMarkHelpConstruction, maker<MarkHelpConstructionTutorial>()},
        {keys::kMarkHelpProduction, maker<MarkHelpProductionTutorial>()},
        {keys::kGuildChat, maker<GuildChatTutorial>()},
    };
    return table;
}

}  // namespace

// A new starting tutorial needs a row in both tables: without its row in tutorial_keys it is
// refused at the first check, and without its row in makers() it ends at the log line.
std::unique_ptr<Tutorial> createTutorialOfKey(const std::string& key) {
    const TutorialKeyInfo* info = tutorial_keys::find(key);
    // Unknown text and the two keys that start nothing are ordinary answers here and return null
    // without a log entry.
    if (!info || !info->starts) return nullptr;
    auto made = makers().find(key);
    if (made != makers().end()) return made->second(key);
    // Reached only when the key table says a tutorial starts under this key but makers() has no
    // row for it, so the log entry points at two tables that disagree.
    eng::log("Tutorials: no tutorial class for \"%s\"", key.c_str());
    return nullptr;
}
