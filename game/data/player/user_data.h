#pragma once

#include <cstdint>
#include <string>

// The guild-help counts of a user, overall and over the last 24 hours.
struct UserAdditionalProperty {
    int help_completed_24 = 0;
    int help_completed = 0;
    int help_others_24 = 0;
    int help_others = 0;
    int help_requested_24 = 0;
    int help_requested = 0;
};

// One user's record as the server sends it in "user": the player, a visited
// friend or the visited built-in character.
class UserData {
public:
    std::string user_id;
    std::string facebook_id;
    // Collected toward the next level only; a level-up takes its target off.
    int exp = 0;
    // The currencies as the server last sent them. The player's live values
    // are the storage's currency lines, made from these at login.
    int coin = 0;
    int premium_coin = 0;
    int user_level = 0;
    // Server timestamp text.
    std::string register_timestamp;
    // End of the free-advert cooldown, server milliseconds.
    int64_t latest_free_ad_timestamp = 0;
    // What the next random drop gives; "" for none.
    std::string next_drop_item;
    int drop_count = 0;
    std::string email;
    // The farm name.
    std::string name;
    int train_score = 0;
    // The chance per experience point of the random drop.
    double drop_convertion_rate = 0.0;
    // register_timestamp in seconds since the epoch.
    int64_t register_time = 0;
    UserAdditionalProperty help_statistics;
};

// The player's A/B-test entry.
struct ABTest {
    std::string ab_test_id;
    std::string group;
};
