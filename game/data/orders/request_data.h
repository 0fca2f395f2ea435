#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>

// One visitor's request: a quantity of an item for a coin price.
class RequestData {
public:
    // A request from the server's saved ones; every member is required and
    // the numbers are decimal texts. Null, with *why set, when the value is
    // not an object, has no request_id or item_id, asks for less than one
    // item or offers a negative price.
    static std::unique_ptr<RequestData> fromJson(const rapidjson::Value& value, std::string* why);

    std::string request_id;
    int quantity = 0;
    // Coins paid for the whole quantity.
    int price = 0;
    std::string item_id;
    // "npc_a", "npc_b" or "npc_c".
    std::string character_model_id;
    std::string world_id;
};
