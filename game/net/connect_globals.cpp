/*
 * Storage for two shared globals; the world id starts out empty.
 */
#include "game/net/connect_globals.h"

std::string _worldID;
int64_t _helpColddownTime = kDefaultHelpColddownTime;
