#pragma once

#include <cstdint>
#include <string>

// Run-time values that the login sets up for the rest of the game. Written on
// the game thread only.

// The player's world: account_user_id + "-farm", set when the account id is
// known at login.
extern std::string _worldID;

// How long a production help request stays closed after one was made,
// milliseconds: the game parameter MARK_HELP_COOLDOWN (seconds) x 1000 from
// the start-up bundle; one day until the bundle arrives.
constexpr int64_t kDefaultHelpColddownTime = 86400000;
extern int64_t _helpColddownTime;
