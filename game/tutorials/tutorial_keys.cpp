/*
 * Builds the fixed table of tutorial keys once and answers lookups by key and by level from it.
 * Rows are written in an order that matters: within a level they are offered as they stand, except
 * that ofLevel() moves the cow ranch to the end of level 6. The pointers handed out lead into that
 * one table, which does not change after it is built, so callers may keep them.
 */
#include "game/tutorials/tutorial_keys.h"

namespace tutorial_keys {

namespace {

// The highest level that offers a tutorial.
constexpr int kLastTutorialLevel = 7;

// Fields left out at the end of a row take the defaults of TutorialKeyInfo: no restart, and a
// tutorial that starts.
std::vector<TutorialKeyInfo> makeKeys() {
    const std::vector<std::string> harvest = {kFarmSlotHarvest};
    std::vector<std::string> firstField = {kFarmSlotHarvest, kFarmSlotSeed};
    // Grows as the level-1 rows are added. Each row copies the list as it is at that moment, so
    // later additions do not reach the gates of earlier rows.
    std::vector<std::string> levelOne = {kFarmSlotHarvest, kFarmSlotSeed, kFarmSlotMultiply};
    std::vector<TutorialKeyInfo> keys;
    keys.push_back({kFarmSlotHarvest, 1, "", {}, 2.0f});
    keys.push_back({kFarmSlotSeed, 1, "", harvest, 2.0f});
    keys.push_back({kFarmSlotMultiply, 1, "", firstField, 2.0f});
    // Each level-1 tutorial waits for every one before it.
    for (const char* key : {kHomePaint, kSiloPaint, kBarnPaint, kRanchActivate}) {
        // The gate is copied before the key joins the list, so no tutorial waits for itself. Home
        // paint gets 3 keys, silo paint 4, barn paint 5 and ranch activation 6; the three ranch
        // rows after the loop get 7, 8 and 9.
        keys.push_back({key, 1, "", levelOne, 2.0f});
        levelOne.push_back(key);
    }
    keys.push_back({kRanchBuyAnimal, 1, "", levelOne, 1.0f});
    levelOne.push_back(kRanchBuyAnimal);
    keys.push_back({kRanchFeed, 1, "", levelOne, 1.0f});
    levelOne.push_back(kRanchFeed);
    keys.push_back({kRanchCollect, 1, "", levelOne});
    keys.push_back({kFarmName, 2, "", {}, 1.0f});
    keys.push_back({kMachineBuy, 2, "", {kFarmName}, 1.0f});
    keys.push_back({kMachineConstruct, 2, "", {kFarmSlotHarvest, kMachineBuy}, 1.0f});
    keys.push_back(
        {kMachineAddProduction, 2, "", {kFarmSlotHarvest, kMachineBuy, kMachineConstruct}});
    keys.push_back({kFeedmillBuy, 3, "", {}, 2.0f});
    keys.push_back({kFarmSlotBuy, 3, "", {kFeedmillBuy}, 1.0f});
    keys.push_back({kFarmSlotSeed2nd, 3, "", {kFeedmillBuy, kFarmSlotBuy}, 1.0f});
    keys.push_back({kVisitorOrder, 3, "", {kFeedmillBuy, kFarmSlotBuy, kFarmSlotSeed2nd}});
    keys.push_back({kTruckOrder, 4, "", {}});
    keys.push_back({kVisitOtherWorld, 5, "", {}});
    // Must stay ahead of the other level-6 rows, because ofLevel() moves this key only when it
    // finds it at the front.
    keys.push_back(
        {kCowRanchBuy, 6, kGuildChat, {kGuildJoin, kMarkHelpConstruction, kMarkHelpProduction}});
    keys.push_back({kRoadsideShop, 7, kCowRanchBuy, {}, 1.0f});
    keys.push_back({kNewspaper, 7, kRoadsideShop, {kRoadsideShop}});
    // Level 0 and the false flag keep this row and the next out of ofLevel(), while find() still
    // returns them so that callers can read the flag.
    keys.push_back({kMarkHelp, 0, "", {}, -1.0f, false});
    keys.push_back({kGuildUi, 0, "", {}, -1.0f, false});
    keys.push_back({kGuildJoin, 6, kVisitOtherWorld, {}, 1.0f});
    keys.push_back({kMarkHelpConstruction, 6, kGuildJoin, {kGuildJoin}, 1.0f});
    keys.push_back(
        {kMarkHelpProduction, 6, kMarkHelpConstruction, {kGuildJoin, kMarkHelpConstruction}, 1.0f});
    keys.push_back({kGuildChat,
                    6,
                    kMarkHelpProduction,
                    {kGuildJoin, kMarkHelpConstruction, kMarkHelpProduction},
                    1.0f});
    return keys;
}

}  // namespace

const std::vector<TutorialKeyInfo>& all() {
    static const std::vector<TutorialKeyInfo> keys = makeKeys();
    return keys;
}

const TutorialKeyInfo* find(const std::string& key) {
    for (const TutorialKeyInfo& info : all()) {
        if (info.key == key) return &info;
    }
    return nullptr;
}

std::vector<const TutorialKeyInfo*> ofLevel(int level) {
    std::vector<const TutorialKeyInfo*> keys;
    // Also keeps the level-0 rows out of reach.
    if (level < 1 || level > kLastTutorialLevel) return keys;
    for (const TutorialKeyInfo& info : all()) {
        if (info.starts && info.level == level) keys.push_back(&info);
    }
    // Level 6 offers its chain from the guild join on and the cow ranch
    // last, after the guild chat it waits for; in the table it stands first.
    if (level == 6 && !keys.empty() && keys.front()->key == kCowRanchBuy) {
        // Appended before the front is erased, giving guild join, construction help, production
        // help, guild chat, cow ranch. Only pointers move; the table keeps its order.
        keys.push_back(keys.front());
        keys.erase(keys.begin());
    }
    return keys;
}

}  // namespace tutorial_keys
