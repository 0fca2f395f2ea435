/*
 * Counts progress towards the current tier of an achievement and pays its reward when claimed.
 * Progress lives in the entries, while amounts and rewards come from static data through
 * tierInForce, which counting, the award check and claiming all use. Below the first achievement
 * level these three do nothing, although setData still stores what the server sends.
 */
#include "game/data/player/achievement_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/seams/player_processes.h"
#include "game/data/seams/ui_feedback.h"
#include "game/data/static/json_access.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/server_action_manager.h"

namespace {
constexpr int kLastTier = 3;
}

AchievementManager* AchievementManager::getInstance() {
    static AchievementManager* instance = new AchievementManager();
    return instance;
}

bool AchievementManager::isUnlocked() {
    return UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) >= kFirstLevel;
}

// Null unless the achievement has exactly three static tiers, which keeps the index below in
// range. Tiers count from 1 and the vector from 0: tier 2 reads tiers[1], and a stored 7 is
// clamped to 3 and reads tiers[2].
const AchievementEntryStaticData* AchievementManager::tierInForce(const AchievementEntry& entry) {
    const auto& achievements = StaticDataManager::getInstance()->getAchievementStaticDatas();
    auto it = achievements.find(entry.achievement_id);
    if (it == achievements.end() || it->second.tiers.size() != kLastTier) return nullptr;
    return &it->second.tiers[clampedTier(entry) - 1];
}

int AchievementManager::clampedTier(const AchievementEntry& entry) {
    // A tier the server sent out of range is read as the nearest one.
    return std::clamp(entry.tier, 1, kLastTier);
}

void AchievementManager::setData(const rapidjson::Value& achievements) {
    if (!achievements.IsObject()) {
        eng::log("Achievements are not a JSON object");
        return;
    }
    for (const auto& member : achievements.GetObject()) {
        if (!member.value.IsObject()) {
            eng::log("Achievement \"%s\" is not an object; skipped", member.name.GetString());
            continue;
        }
        // Overwrites the entry with this id or creates it; entries the object does not mention
        // keep their values. The tier is stored as sent and clamped only when used.
        AchievementEntry* entry = _data.getAchievementEntry(
            std::string(member.name.GetString(), member.name.GetStringLength()));
        entry->user_id = JsonAccess::getString(member.value, "user_id");
        entry->count = JsonAccess::getInt(member.value, "count");
        entry->tier = JsonAccess::getInt(member.value, "tier");
        entry->is_claimed = JsonAccess::getInt(member.value, "is_claimed");
    }
}

void AchievementManager::increaseAchievementCount(const std::string& id, int n) {
    if (!isUnlocked()) return;
    AchievementEntry* entry = _data.getAchievementEntry(id);
    const AchievementEntryStaticData* tier = tierInForce(*entry);
    if (!tier) {
        eng::log("Achievement \"%s\" has no static tiers; not counted", id.c_str());
        return;
    }
    // Added in 64 bits so the sum cannot overflow before it is capped. With 8 counted, 5 more and
    // an amount of 10, the count becomes 10; the surplus 3 is not carried to the next tier.
    const long long count = static_cast<long long>(entry->count) + n;
    entry->count = static_cast<int>(std::min<long long>(count, tier->amount));
}

bool AchievementManager::hasAwardToClaim() {
    if (!isUnlocked()) return false;
    // Only achievements on the display list are looked at, so progress on an unlisted one does not
    // raise the sign.
    for (const std::string& id : _data.getAchievementList()) {
        const AchievementEntry* entry = _data.getAchievementEntry(id);
        const AchievementEntryStaticData* tier = tierInForce(*entry);
        if (tier && entry->count >= tier->amount && entry->is_claimed == 0) return true;
    }
    return false;
}

bool AchievementManager::claimAchievementReward(const std::string& id,
                                                const eng::Vec2& screenPosition) {
    if (!isUnlocked()) return false;
    AchievementEntry* entry = _data.getAchievementEntry(id);
    const AchievementEntryStaticData* found = tierInForce(*entry);
    if (!found || entry->count < found->amount || entry->is_claimed == 1) return false;

    // The claimed tier pays, not the one the entry moves on to.
    const AchievementEntryStaticData claimed = *found;
    // A persistent achievement keeps its count, so 10 reached in one tier already counts towards
    // the next; the others start again from 0. Clamping first also repairs a stored tier out of
    // range: 0 is read as 1 and moves on to 2.
    if (!claimed.is_persistent) entry->count = 0;
    entry->tier = std::min(clampedTier(*entry) + 1, kLastTier);

    UserDataManager::getInstance()->addExp(UserDataManager::PLAYER, claimed.exp);
    playerProcesses().changePremiumCoinProcess(claimed.reward_premium_coin);

    UiFeedback& feedback = uiFeedback();
    feedback.getExp("+" + std::to_string(claimed.exp), 0.5f, 0.0f, screenPosition);
    feedback.getPremiumCoin("+" + std::to_string(claimed.reward_premium_coin), 0.5f, 0.5f,
                            screenPosition);
    feedback.getItemLightingEffect(nullptr, screenPosition);

    // Names the claimed tier by its own model id, since the entry may already stand at the next
    // tier.
    ServerActionManager::getInstance()->insertClaimAchievementAction(claimed.achievement_model_id);
    return true;
}
