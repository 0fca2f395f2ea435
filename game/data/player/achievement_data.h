#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// The player's progress on one achievement.
struct AchievementEntry {
    std::string achievement_id;
    std::string user_id;
    int count = 0;
    // 1, 2 or 3.
    int tier = 1;
    int is_claimed = 0;
};

// The player's achievement progress.
class AchievementData {
public:
    AchievementData();
    AchievementData(const AchievementData&) = delete;
    AchievementData& operator=(const AchievementData&) = delete;

    // The achievements shown, in display order.
    const std::vector<std::string>& getAchievementList() const { return _list; }
    // Never null: an entry not seen before starts at tier 1 with count 0.
    AchievementEntry* getAchievementEntry(const std::string& id);

private:
    std::vector<std::string> _list;
    std::map<std::string, std::unique_ptr<AchievementEntry>> _entries;
};
