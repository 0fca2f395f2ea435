/*
 * Turns one JSON visitor request into a heap-allocated RequestData that the caller owns. A value
 * that is not an object is logged and answered with null, so the result must be tested before it
 * is used.
 */
#include "game/data/request_data.h"

#include "engine/core/log.h"
#include "game/data/json_access.h"

std::unique_ptr<RequestData> RequestData::fromJson(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        eng::log("Visitor request is not an object; skipped");
        return nullptr;
    }
    auto request = std::make_unique<RequestData>();
    request->request_id = JsonAccess::getString(value, "request_id");
    request->quantity = JsonAccess::getInt(value, "quantity");
    request->price = JsonAccess::getInt(value, "price");
    request->item_id = JsonAccess::getString(value, "item_id");
    request->character_model_id = JsonAccess::getString(value, "character_model_id");
    request->world_id = JsonAccess::getString(value, "world_id");
    return request;
}
