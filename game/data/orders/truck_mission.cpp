/*
 * Turns one saved truck order from JSON into a TruckMission, or refuses it with a reason. The
 * mission id and the number of lines are checked first, then lineFromJson checks and builds each
 * line, and the remaining members are read last. A single bad line discards the whole mission, so
 * callers never receive a partly filled one. The caller must pass a valid why pointer, which is
 * written only on failure.
 */
#include "game/data/orders/truck_mission.h"

#include "game/data/static/json_access.h"

namespace {

// One order line; null, with *why set, when it cannot be delivered.
std::unique_ptr<TruckMissionItem> lineFromJson(const rapidjson::Value& value, size_t index,
                                               std::string* why) {
    const std::string place = "item line " + std::to_string(index);
    if (!value.IsObject()) {
        *why = place + " is not an object";
        return nullptr;
    }
    auto item = std::make_unique<TruckMissionItem>();
    item->item_id = JsonAccess::getString(value, "item_id");
    item->reward_exp = JsonAccess::getInt(value, "reward_exp");
    item->reward_coin = JsonAccess::getInt(value, "reward_coin");
    item->quantity = JsonAccess::getInt(value, "quantity");
    if (item->item_id.empty()) {
        *why = place + " has no item_id";
        return nullptr;
    }
    if (item->quantity < 1) {
        *why = place + " asks for " + std::to_string(item->quantity) + " of " + item->item_id;
        return nullptr;
    }
    return item;
}

}  // namespace

std::unique_ptr<TruckMission> TruckMission::fromJson(const rapidjson::Value& value,
                                                     std::string* why) {
    if (!value.IsObject()) {
        *why = "not an object";
        return nullptr;
    }
    auto mission = std::make_unique<TruckMission>();
    mission->mission_id = JsonAccess::getString(value, "mission_id");
    if (mission->mission_id.empty()) {
        *why = "no mission_id";
        return nullptr;
    }
    // Counted before any line is read, so a list of any length costs nothing.
    const rapidjson::Value* items = JsonAccess::getArray(value, "items");
    // A missing list counts as 0 lines and is refused by the same test as an empty one, which is
    // why items can be dereferenced in the loop below. With MAX_LINES at 5, lists of 0 or 6 lines
    // fail.
    const size_t lines = items ? items->Size() : 0;
    if (lines < 1 || lines > static_cast<size_t>(MAX_LINES)) {
        *why = "mission " + mission->mission_id + " has " + std::to_string(lines) +
               " item lines, not 1 to " + std::to_string(MAX_LINES);
        return nullptr;
    }
    for (rapidjson::SizeType i = 0; i < items->Size(); ++i) {
        std::string lineFault;
        std::unique_ptr<TruckMissionItem> item = lineFromJson((*items)[i], i, &lineFault);
        // Returning here frees the mission together with the lines already added; the line's own
        // reason is passed on behind the mission id.
        if (!item) {
            *why = "mission " + mission->mission_id + ": " + lineFault;
            return nullptr;
        }
        mission->items.push_back(std::move(item));
    }
    // From here on the values are taken as read, with no range checks. The order's rewards come
    // from its own members and are not added up from the lines.
    mission->reward_coin = JsonAccess::getInt(value, "reward_coin");
    mission->reward_exp = JsonAccess::getInt(value, "reward_exp");
    mission->reward_ticket = JsonAccess::getString(value, "reward_ticket");
    mission->position = JsonAccess::getInt(value, "position");
    mission->mission_holder_model_id = JsonAccess::getString(value, "mission_holder_model_id");
    mission->trash_end_timestamp = JsonAccess::getInt64(value, "trash_end_timestamp");
    mission->level_when_create = JsonAccess::getInt(value, "level_when_create");
    mission->world_id = JsonAccess::getString(value, "world_id");
    return mission;
}
