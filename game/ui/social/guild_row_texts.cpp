/*
 * Two text helpers: one words a time span, the other picks a member's name.
 */
#include "game/ui/social/guild_row_texts.h"

#include "game/net/mqtt_manager.h"

// Each unit is cut down, not rounded: 150 seconds read "2m ago". A month counts as 30 days, so 45
// days read "1month ago".
std::string elapsedTimeText(int64_t createdMs, int64_t nowMs) {
    const int seconds = static_cast<int>((nowMs - createdMs) / 1000);
    if (seconds < 0) return "0s ago";
    if (seconds < 60) return std::to_string(seconds) + "s ago";
    if (seconds < 3600) return std::to_string(seconds / 60) + "m ago";
    if (seconds < 86400) return std::to_string(seconds / 3600) + "h ago";
    if (seconds < 2592000) return std::to_string(seconds / 86400) + "day ago";
    return std::to_string(seconds / 2592000) + "month ago";
}

// An empty name from the guild data counts as unknown.
std::string memberNameOf(const std::string& userId, const std::string& carriedName) {
    const std::string known =
        MQTTManager::getInstance()->getGuildData()->getGuildMemberName(userId);
    return known.empty() ? carriedName : known;
}
