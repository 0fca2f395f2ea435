#pragma once

#include <string>
#include <vector>

// The 29 tutorial keys and what the manager knows of each: the player level
// at which it is offered, the key whose completion it waits for before it is
// offered at all (the chain of levels 6 and 7), the keys a tutorial waits for
// before it shows anything (its gate), and the delay after its completion at
// which the manager offers the tutorials again. The key text names the
// tutorial, its stored completion flag and its member of the progress file.
struct TutorialKeyInfo {
    std::string key;
    // 0 for the two keys that start no tutorial.
    int level = 0;
    // Empty when offered on its level alone.
    std::string chain;
    std::vector<std::string> gate;
    // Seconds; negative for no restart.
    float restartSeconds = -1.0f;
    // False for the two keys no tutorial runs under.
    bool starts = true;
};

namespace tutorial_keys {

constexpr const char kFarmSlotHarvest[] = "farmslot_harvest_tutorial";
constexpr const char kFarmSlotSeed[] = "farmslot_seed_tutorial";
constexpr const char kFarmSlotMultiply[] = "farmslot_multiply_tutorial";
constexpr const char kHomePaint[] = "home_paint_tutorial";
constexpr const char kSiloPaint[] = "silo_paint_tutorial";
constexpr const char kBarnPaint[] = "barn_paint_tutorial";
constexpr const char kRanchActivate[] = "ranch_activate_tutorial";
constexpr const char kRanchBuyAnimal[] = "ranch_buyanimal_tutorial";
constexpr const char kRanchFeed[] = "ranch_feed_tutorial";
constexpr const char kRanchCollect[] = "ranch_collect_tutorial";
constexpr const char kFarmName[] = "farm_name_tutorial";
constexpr const char kMachineBuy[] = "machine_buy_tutorial";
constexpr const char kMachineConstruct[] = "machine_construct_tutorial";
constexpr const char kMachineAddProduction[] = "machine_addproduction_tutorial";
constexpr const char kFeedmillBuy[] = "feedmill_buy_tutorial";
constexpr const char kFarmSlotBuy[] = "farmslot_buy_tutorial";
constexpr const char kFarmSlotSeed2nd[] = "farmslot_seed2nd_tutorial";
constexpr const char kVisitorOrder[] = "visitor_order_tutorial";
constexpr const char kTruckOrder[] = "truck_order_tutorial";
constexpr const char kVisitOtherWorld[] = "visit_otherworld_tutorial";
constexpr const char kCowRanchBuy[] = "cowranch_buy_tutorial";
constexpr const char kRoadsideShop[] = "roadsideshop_tutorial";
constexpr const char kNewspaper[] = "newspaper_tutorial";
constexpr const char kMarkHelp[] = "markhelp_tutorial";
constexpr const char kGuildUi[] = "guildui_tutorial";
constexpr const char kGuildJoin[] = "guild_join_tutorial";
constexpr const char kMarkHelpConstruction[] = "markhelp_construction_tutorial";
constexpr const char kMarkHelpProduction[] = "markhelp_production_tutorial";
constexpr const char kGuildChat[] = "guild_chat_tutorial";

// The key the level-up popup and other managers address the manager itself
// with.
constexpr const char kManagerKey[] = "tutorial";
constexpr const char kLevelUpMessage[] = "level_up";

// The 29 keys in their fixed order.
const std::vector<TutorialKeyInfo>& all();
// The key's row; null for a text that is no tutorial key.
const TutorialKeyInfo* find(const std::string& key);
// The keys offered at that level, in the order the manager offers them
// (levels 6 and 7 in their chain order); empty for any other level.
std::vector<const TutorialKeyInfo*> ofLevel(int level);

}  // namespace tutorial_keys
