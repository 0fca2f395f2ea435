/*
 * Builds a request from one saved JSON record and hands it out only once its fields pass the
 * checks; a refused record is freed on return and leaves its reason in *why.
 */
#include "game/data/orders/request_data.h"

#include "game/data/static/json_access.h"

std::unique_ptr<RequestData> RequestData::fromJson(const rapidjson::Value& value,
                                                   std::string* why) {
    if (!value.IsObject()) {
        *why = "not an object";
        return nullptr;
    }
    auto request = std::make_unique<RequestData>();
    request->request_id = JsonAccess::getString(value, "request_id");
    request->quantity = JsonAccess::getInt(value, "quantity");
    request->price = JsonAccess::getInt(value, "price");
    request->item_id = JsonAccess::getString(value, "item_id");
    request->character_model_id = JsonAccess::getString(value, "character_model_id");
    request->world_id = JsonAccess::getString(value, "world_id");
    std::string fault;
    // The id is checked first so that the later reasons can name the request. The chain stops at
    // the first fault, so a record with quantity 0 and price -5 is reported for its quantity only.
    if (request->request_id.empty()) {
        fault = "no request_id";
    } else if (request->item_id.empty()) {
        fault = "request " + request->request_id + " has no item_id";
    } else if (request->quantity < 1) {
        fault = "request " + request->request_id + " asks for " +
                std::to_string(request->quantity) + " of " + request->item_id;
    } else if (request->price < 0) {
        fault = "request " + request->request_id + " offers " + std::to_string(request->price) +
                " coins";
    }
    // On success *why is left untouched.
    if (fault.empty()) return request;
    *why = fault;
    return nullptr;
}
