#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shared/order_rules/truck_order_rules.h"

// One line of a truck order.
class TruckMissionItem {
public:
    std::string item_id;
    // The shares of one unit in the order's reward.
    int reward_exp = 0;
    int reward_coin = 0;
    int quantity = 0;
};

// One truck order: items asked for and the coins and experience it pays.
class TruckMission {
public:
    // The board slot that marks the delivered order waiting at the truck.
    static constexpr int WAIT_TO_COLLECT_POSITION = -1;

    // An order has one line per item, one to five: one per order type.
    static constexpr int MAX_LINES = orderrules::kTypeCount;

    // A mission from the server's saved orders; every member is required.
    // Null, with *why set, when the value is not an object, has no
    // mission_id, or its item lines are not 1 to MAX_LINES objects each with
    // an item id and a quantity of at least 1: such an order could not be
    // filled, or filling it would give items instead of taking them. Its
    // position is the board's to check.
    static std::unique_ptr<TruckMission> fromJson(const rapidjson::Value& value, std::string* why);

    std::string mission_id;
    int reward_coin = 0;
    int reward_exp = 0;
    // "" for the orders the client makes.
    std::string reward_ticket;
    // Board slot 0-8, or WAIT_TO_COLLECT_POSITION.
    int position = 0;
    // "01" to "10": the customer.
    std::string mission_holder_model_id;
    // End of the trash wait, server milliseconds; 0 while not trashed.
    int64_t trash_end_timestamp = 0;
    int level_when_create = 0;
    std::string world_id;
    std::vector<std::unique_ptr<TruckMissionItem>> items;

    bool isTrashed() const { return trash_end_timestamp > 0; }
};
