/*
 * Builds a truck mission and its item lines from a JSON object. A value of another type gives
 * null, while a bad item line costs only that line, so a mission can come back with fewer lines
 * than its JSON has.
 */
#include "game/data/truck_mission.h"

#include "engine/core/log.h"
#include "game/data/json_access.h"

std::unique_ptr<TruckMission> TruckMission::fromJson(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        eng::log("Truck mission is not an object; skipped");
        return nullptr;
    }
    auto mission = std::make_unique<TruckMission>();
    // Read before the items because the warning about a bad line prints it.
    mission->mission_id = JsonAccess::getString(value, "mission_id");
    mission->reward_coin = JsonAccess::getInt(value, "reward_coin");
    mission->reward_exp = JsonAccess::getInt(value, "reward_exp");
    mission->reward_ticket = JsonAccess::getString(value, "reward_ticket");
    mission->position = JsonAccess::getInt(value, "position");
    mission->mission_holder_model_id = JsonAccess::getString(value, "mission_holder_model_id");
    mission->trash_end_timestamp = JsonAccess::getInt64(value, "trash_end_timestamp");
    mission->level_when_create = JsonAccess::getInt(value, "level_when_create");
    mission->world_id = JsonAccess::getString(value, "world_id");
    // Without an items array the mission is still returned, with no lines.
    if (const rapidjson::Value* items = JsonAccess::getArray(value, "items")) {
        for (const rapidjson::Value& line : items->GetArray()) {
            if (!line.IsObject()) {
                eng::log("Truck mission %s: an item line is not an object; skipped",
                         mission->mission_id.c_str());
                continue;
            }
            auto item = std::make_unique<TruckMissionItem>();
            item->item_id = JsonAccess::getString(line, "item_id");
            // A line carries its own rewards; they are stored beside the mission's totals and not
            // compared with them.
            item->reward_exp = JsonAccess::getInt(line, "reward_exp");
            item->reward_coin = JsonAccess::getInt(line, "reward_coin");
            item->quantity = JsonAccess::getInt(line, "quantity");
            // The mission takes ownership of the line.
            mission->items.push_back(std::move(item));
        }
    }
    return mission;
}
