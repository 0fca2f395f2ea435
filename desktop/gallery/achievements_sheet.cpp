#include "desktop/gallery/achievements_sheet.h"

#include <rapidjson/document.h>

#include <string>

#include "game/data/player/achievement_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/ui/player/achievement_menu.h"

namespace {

// The three tiers of every shown achievement, as the server sends them.
std::string achievementTiers() {
    std::string json = R"({"achievement":{)";
    const char* ids[] = {"achievement-01", "achievement-02", "achievement-05",
                         "achievement-06", "achievement-07", "achievement-15"};
    for (const char* id : ids) {
        if (json.back() != '{') json += ",";
        json += std::string("\"") + id + R"(":{)" +
                R"("_1":{"exp":10,"reward_premium_coin":2,"amount":5},)" +
                R"("_2":{"exp":20,"reward_premium_coin":5,"amount":20},)" +
                R"("_3":{"exp":30,"reward_premium_coin":10,"amount":50}})";
    }
    return json + "}}";
}

// One of each state: tier 1 part way, tier 2 with tier 1 behind it, tier 3
// (the last, no rewards left to show), a goal reached on tier 2 to claim,
// an untouched one.
constexpr const char kProgress[] = R"({
    "achievement-01": {"count": 3, "tier": 1, "is_claimed": 0},
    "achievement-02": {"count": 12, "tier": 2, "is_claimed": 0},
    "achievement-05": {"count": 7, "tier": 3, "is_claimed": 0},
    "achievement-06": {"count": 3, "tier": 1, "is_claimed": 0},
    "achievement-07": {"count": 20, "tier": 2, "is_claimed": 0},
    "achievement-15": {"count": 0, "tier": 1, "is_claimed": 0}})";

}  // namespace

void AchievementsSheet::onEnterTransitionDidFinish() {
    FarmOverviewScene::onEnterTransitionDidFinish();
    // As a player sees it: no editing colours.
    _debug = false;
    StaticDataManager::getInstance()->setData(achievementTiers());
    rapidjson::Document progress;
    progress.Parse(kProgress);
    AchievementManager::getInstance()->setData(progress);
    AchievementMenu::tryOpen();
}
