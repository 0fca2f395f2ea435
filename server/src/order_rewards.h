// The largest rewards the client's truck order generator can put on an order,
// so that an order made up by hand cannot pay more than the game would.
#pragma once

#include "server/src/player_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace farmsrv {

class DataSet;

struct OrderRewardLimit {
    int64_t coin = 0;
    int64_t exp = 0;
};

// The bound of the whole order's coin and experience, or nullopt when the
// lines hold an item the generator never asks for. At levels 4 and 5 the
// client's fixed orders pay their own amounts.
std::optional<OrderRewardLimit> orderRewardLimit(const DataSet& data, int level,
                                                 const std::vector<MissionItem>& lines);

// The bound of one line's per-unit coin and experience; nullopt as above.
std::optional<OrderRewardLimit> lineRewardLimit(const DataSet& data, const std::string& itemId);

}  // namespace farmsrv
