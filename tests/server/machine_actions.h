// The actions that give a player a working bakery, as the game posts them.
#pragma once

#include "server/src/time_text.h"
#include "tests/server/game_client.h"

#include <string>
#include <vector>

namespace servertest {

// The player's first bakery id.
inline std::string bakeryOf(const Player& p) { return p.id() + "-productionbuilding-01.1"; }

// A bakery bought at the tile, its building finished with diamonds, and
// launched: a machine that takes jobs (30 coins and 1 diamond).
inline std::vector<Action> readyBakery(const Player& p, int x, int y) {
    const int64_t ts = nowMs();
    return {Action("construct", ts)
                .text("world_object_id", bakeryOf(p))
                .number("x", x)
                .number("y", y)
                .text("finish_time", farmsrv::toServerTimeText(ts + 60 * 1000))
                .text("world_object_model_id", "productionbuilding-01")
                .text("world_id", p.worldId())
                .text("user_id", p.id())
                .text("sub_class", "production_building"),
            Action("instant-construct", ts)
                .text("monetization_entry_id", newId(p.id()))
                .text("help_request_id", "")
                .text("world_object_id", bakeryOf(p)),
            Action("launch", ts)
                .text("world_object_id", bakeryOf(p))
                .text("sub_class", "production_building")
                .text("user_id", p.id())
                .text("world_object_model_id", "productionbuilding-01")};
}

// A loaf queued in the bakery (one wheat), as job `job`.
inline Action bakeBread(const Player& p, const std::string& job) {
    return Action("produce")
        .text("production_id", job)
        .text("sub_class", "production_building")
        .text("world_object_model_id", "productionbuilding-01")
        .text("world_object_id", bakeryOf(p))
        .text("item_id", "product-01-01")
        .text("world_id", p.worldId())
        .text("user_id", p.id());
}

}  // namespace servertest
