/*
 * Sets the display order of the achievements and creates a progress entry when its id is first
 * asked for; the map keeps ownership of what it hands out.
 */
#include "game/data/player/achievement_data.h"

#include "game/data/player/achievement_manager.h"

AchievementData::AchievementData()
    : _list{AchievementManager::TRUNK_DELIVERY, AchievementManager::COMPLETE_REQUEST,
            AchievementManager::COLLECT_EGG,    AchievementManager::COLLECT_MILK,
            AchievementManager::COLLECT_BACON,  AchievementManager::GET_MACHINE} {}

AchievementEntry* AchievementData::getAchievementEntry(const std::string& id) {
    std::unique_ptr<AchievementEntry>& entry = _entries[id];
    // Null means the lookup has just inserted this id.
    if (!entry) {
        entry = std::make_unique<AchievementEntry>();
        entry->achievement_id = id;
    }
    return entry.get();
}
