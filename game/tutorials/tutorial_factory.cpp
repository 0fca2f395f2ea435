#include "game/tutorials/tutorial_factory.h"

#include <map>

#include "game/tutorials/fields/farm_slot_buy_tutorial.h"
#include "game/tutorials/fields/farm_slot_harvest_tutorial.h"
#include "game/tutorials/fields/farm_slot_multiply_tutorial.h"
#include "game/tutorials/fields/farm_slot_seed2nd_tutorial.h"
#include "game/tutorials/fields/farm_slot_seed_tutorial.h"
#include "game/tutorials/painting/barn_paint_tutorial.h"
#include "game/tutorials/painting/home_paint_tutorial.h"
#include "game/tutorials/painting/silo_paint_tutorial.h"
#include "game/tutorials/ranches/cow_ranch_buy_tutorial.h"
#include "game/tutorials/ranches/ranch_activate_tutorial.h"
#include "game/tutorials/ranches/ranch_buy_animal_tutorial.h"
#include "game/tutorials/ranches/ranch_collect_tutorial.h"
#include "game/tutorials/ranches/ranch_feed_tutorial.h"
#include "game/tutorials/stand_in_tutorial.h"
#include "game/tutorials/tutorial_keys.h"

namespace {

using Maker = std::unique_ptr<Tutorial> (*)(const std::string& key);

template <class T>
std::unique_ptr<Tutorial> make(const std::string& key) {
    return std::make_unique<T>(key);
}

// The class of each key whose steps are in the game.
const std::map<std::string, Maker>& makers() {
    namespace keys = tutorial_keys;
    static const std::map<std::string, Maker> table = {
        {keys::kFarmSlotHarvest, make<FarmSlotHarvestTutorial>},
        {keys::kFarmSlotSeed, make<FarmSlotSeedTutorial>},
        {keys::kFarmSlotMultiply, make<FarmSlotMultiplyTutorial>},
        {keys::kFarmSlotBuy, make<FarmSlotBuyTutorial>},
        {keys::kFarmSlotSeed2nd, make<FarmSlotSeed2ndTutorial>},
        {keys::kHomePaint, make<HomePaintTutorial>},
        {keys::kSiloPaint, make<SiloPaintTutorial>},
        {keys::kBarnPaint, make<BarnPaintTutorial>},
        {keys::kRanchActivate, make<RanchActivateTutorial>},
        {keys::kRanchBuyAnimal, make<RanchBuyAnimalTutorial>},
        {keys::kRanchFeed, make<RanchFeedTutorial>},
        {keys::kRanchCollect, make<RanchCollectTutorial>},
        {keys::kCowRanchBuy, make<CowRanchBuyTutorial>},
    };
    return table;
}

}  // namespace

std::unique_ptr<Tutorial> createTutorialOfKey(const std::string& key) {
    const TutorialKeyInfo* info = tutorial_keys::find(key);
    if (!info || !info->starts) return nullptr;
    const auto found = makers().find(key);
    if (found != makers().end()) return found->second(key);
    // The keys whose steps are not built yet keep their place in the chains.
    return std::make_unique<StandInTutorial>(key);
}
