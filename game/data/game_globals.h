#pragma once

#include <string>

// Run-time globals shared across the game. Each is written on the game thread
// only.

// The player's account id, the base-62 id made at the first start.
extern std::string account_user_id;

// The built-in character's shown name; replaced from the language texts after
// every successful language load.
extern std::string _randyName;
