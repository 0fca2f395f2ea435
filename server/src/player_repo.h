// Reading and writing one player's state in the database.
#pragma once

#include "server/src/player_state.h"

#include <optional>
#include <string>

namespace farmsrv {

class Database;

// The user row alone, for the many reads that need only a name or a level.
std::optional<UserRecord> loadUserRecord(Database& db, const std::string& userId);
bool userExists(Database& db, const std::string& userId);

std::optional<PlayerState> loadPlayer(Database& db, const std::string& userId);

// Replaces every stored row of the player with the state given. Call inside a transaction.
void savePlayer(Database& db, const PlayerState& state);

// The owner of a stored production, help request, mission or visitor request;
// nullopt when no player has it. New ids are checked against these so that
// one player's id can never overwrite another's.
std::optional<std::string> ownerOfProduction(Database& db, const std::string& id);
std::optional<std::string> ownerOfHelpRequest(Database& db, const std::string& id);
std::optional<std::string> ownerOfMission(Database& db, const std::string& id);
std::optional<std::string> ownerOfVisitorRequest(Database& db, const std::string& id);

}  // namespace farmsrv
