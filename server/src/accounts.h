// Accounts, their login tokens, and the farms the server makes itself: the
// new account's first state and the built-in character's farm.
#pragma once

#include "server/src/player_state.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace farmsrv {

class Database;
class DataSet;

std::optional<std::string> tokenOf(Database& db, const std::string& userId);

// Makes the account with a fresh token, the hash of its device key, and its
// starting farm, stocks, market and achievements. Call inside a transaction;
// the account must not exist. Returns the account's broker password hash.
std::string createAccount(Database& db, const DataSet& data, const std::string& userId,
                          const std::string& deviceKey, int64_t nowMs);

// Whether `deviceKey` is the key the account was registered with; Unbound for
// an account made before keys were kept, which takes the first key presented
// (bindDevice).
enum class DeviceMatch { Same, Other, Unbound };
DeviceMatch matchDevice(Database& db, const std::string& userId, const std::string& deviceKey);
void bindDevice(Database& db, const std::string& userId, const std::string& deviceKey);

// Stores the built-in character's user record and farm when they are missing.
void seedNpcFarm(Database& db, const DataSet& data, int64_t nowMs);

// Every account's (user id, broker password hash), for the broker's password file.
std::vector<std::pair<std::string, std::string>> brokerLogins(Database& db);

}  // namespace farmsrv
