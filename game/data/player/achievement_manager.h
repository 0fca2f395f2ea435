#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/core/vec2.h"
#include "game/data/player/achievement_data.h"
#include "game/data/static/static_data.h"

// Counts what the player does toward the achievements, and pays a tier's
// reward when the player claims it. Everything here is off below player
// level 6. The tiers come from the static data, the progress from the
// server's user response.
class AchievementManager {
public:
    static constexpr const char* TRUNK_DELIVERY = "achievement-01";
    static constexpr const char* COMPLETE_REQUEST = "achievement-02";
    static constexpr const char* COLLECT_COIN_ROADSHOP = "achievement-03";
    static constexpr const char* COLLECT_EGG = "achievement-05";
    static constexpr const char* COLLECT_MILK = "achievement-06";
    static constexpr const char* COLLECT_BACON = "achievement-07";
    static constexpr const char* PLACE_NEWS = "achievement-14";
    static constexpr const char* GET_MACHINE = "achievement-15";

    // The first level at which achievements count and pay.
    static constexpr int kFirstLevel = 6;

    static AchievementManager* getInstance();
    // Tests make their own instances to start from no progress.
    AchievementManager() = default;

    AchievementData* getAchievementData() { return &_data; }

    // The user response's "achievements" object: member name = achievement
    // id; "user_id", "count", "tier" and "is_claimed" go into its entry.
    void setData(const rapidjson::Value& achievements);

    // count = min(count + n, the target of the tier in force). Ids without
    // static tiers count nothing (logged).
    void increaseAchievementCount(const std::string& id, int n);

    // True when one of the shown achievements has reached its target and is
    // not claimed.
    bool hasAwardToClaim();

    // Pays the tier in force when its target is reached: its experience and
    // diamonds with fly-outs from the screen position, the next tier, and the
    // "claim-achievement" action. False, changing nothing, when not allowed.
    bool claimAchievementReward(const std::string& id, const eng::Vec2& screenPosition);

private:
    // The static tier the entry is at; null when the id has no static tiers.
    static const AchievementEntryStaticData* tierInForce(const AchievementEntry& entry);
    static int clampedTier(const AchievementEntry& entry);
    static bool isUnlocked();

    AchievementData _data;
};
