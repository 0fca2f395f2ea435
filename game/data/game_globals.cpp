/*
 * Gives the shared strings their storage; the account id starts out empty.
 */
#include "game/data/game_globals.h"

std::string account_user_id;
std::string _randyName = "Randy";
