// The game rules the server applies to its copy of a player's state, one
// action at a time, so that the next bundle shows what the client shows.
#pragma once

#include "server/src/player_state.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <random>
#include <string>

namespace farmsrv {

class Database;
class DataSet;

// Answer codes of an action element.
constexpr int kCodeOk = 0;
constexpr int kCodeMalformed = 400;  // malformed, or an unknown action
constexpr int kCodeForbidden = 403;  // the sender may not do this
constexpr int kCodeNotFound = 404;   // an unknown object, order, mission, request or user
constexpr int kCodeRefused = 409;    // the game rules refuse it

struct ActionContext {
    Database& db;
    const DataSet& data;
    PlayerState& state;
    int64_t nowMs;  // the server clock when the batch arrived
    std::mt19937& random;
};

// Applies one action of a batch. `parameters` is the action's "parameters"
// object; its "timestamp" has been checked by the caller. On a refusal the
// state is left as it was and `problem` says why.
int applyAction(ActionContext& ctx, const std::string& type, const rapidjson::Value& parameters,
                int64_t timestampMs, std::string* problem);

// "drop-item" and "level-up" answers also carry the player's next drop.
bool answerCarriesNextDrop(const std::string& type);

// Room in the silo or barn for `quantity` more of the item, by the capacity
// of the player's storage-b (silo) or storage-a (barn); the other store
// (currencies, tickets) has no limit here.
bool hasRoomFor(const PlayerState& s, const std::string& itemId, int64_t quantity);

// Draws the item of the player's next random drop among the unlocked drops.
void pickNextDrop(const DataSet& data, std::mt19937& random, UserRecord& user);

}  // namespace farmsrv
