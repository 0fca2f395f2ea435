// Guild help on a machine: what one help does to the construction end or to
// the queued jobs, the same arithmetic the requester's client applies.
#pragma once

#include "server/src/player_state.h"

#include <cstdint>
#include <string>

namespace farmsrv {

// Applies one help of `boostMs` by `helperId`. False (nothing changed) when the
// machine has no request or the request already has `helperLimit` helpers.
bool applyHelp(WorldObject& machine, const std::string& helperId, int64_t boostMs, int helperLimit,
               int64_t nowMs);

}  // namespace farmsrv
