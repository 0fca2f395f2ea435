/*
 * Builds player records from parsed JSON by copying member after member into freshly allocated
 * objects. The world object readers share one path: objectOf() finds the inner object,
 * setWorldObjectDataField() fills the common head, and the reader then adds what its own kind has.
 * Production jobs and help requests are nested records that get attached to the building or animal
 * they belong to. Sale orders stand apart, as their members sit directly in the given value.
 */
#include "game/data/player/json_to_data_utils.h"

#include "engine/core/log.h"
#include "game/data/orders/sale_order.h"
#include "game/data/static/json_access.h"

namespace {

// The element's "object", where every record member sits.
const rapidjson::Value* objectOf(const rapidjson::Value& element) {
    // The returned pointer points into the caller's JSON document and is valid just as long as
    // that document is. Callers test it before they allocate, so a rejected element leaves nothing
    // to free.
    const rapidjson::Value* object = JsonAccess::getObject(element, "object");
    if (!object) eng::log("World object element without an object; skipped");
    return object;
}

// The type is tested before the allocation, so null means that no record was made. Otherwise the
// new record belongs to whoever receives it, here the building record it is set on.
HelpRequestData* toHelpRequestData(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        eng::log("Help request is not an object; skipped");
        return nullptr;
    }
    auto* request = new HelpRequestData();
    request->help_request_id = JsonAccess::getString(value, "help_request_id");
    request->guild_id = JsonAccess::getString(value, "guild_id");
    request->production_ids = JsonAccess::getStringArray(value, "production_ids");
    request->completed = JsonAccess::getInt64(value, "completed");
    request->world_object_id = JsonAccess::getString(value, "world_object_id");
    request->helper_user_ids = JsonAccess::getStringArray(value, "helper_user_ids");
    request->world_object_model_id = JsonAccess::getString(value, "world_object_model_id");
    request->user_id = JsonAccess::getString(value, "user_id");
    request->type = JsonAccess::getString(value, "type");
    request->created = JsonAccess::getInt64(value, "created");
    return request;
}

}  // namespace

// Each field's present value is passed as the fallback of its own read. A partial object that
// holds just "x" and "y" therefore moves a record and leaves its ids as they were, and a new
// record keeps its constructor's values for absent members.
void JsonToDataUtils::setWorldObjectDataField(const rapidjson::Value& value,
                                              WorldObjectData* data) {
    data->world_object_id = JsonAccess::optString(value, "world_object_id", data->world_object_id);
    data->x = JsonAccess::optInt(value, "x", data->x);
    data->y = JsonAccess::optInt(value, "y", data->y);
    data->world_id = JsonAccess::optString(value, "world_id", data->world_id);
    data->world_object_model_id =
        JsonAccess::optString(value, "world_object_model_id", data->world_object_model_id);
    data->sub_class = JsonAccess::optString(value, "sub_class", data->sub_class);
}

// Serves both buildings, which may have several jobs, and animals, which have one. The job's id
// comes from inside the object; the name under which the job is listed in "productions" isn't read
// by the callers.
ProductionData* JsonToDataUtils::createProdcutionData(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        eng::log("Production is not an object; skipped");
        return nullptr;
    }
    auto* production = new ProductionData();
    production->production_id = JsonAccess::getString(value, "production_id");
    production->finish_time = JsonAccess::getInt64(value, "finish_time");
    production->duration = JsonAccess::getInt(value, "duration");
    production->world_object_id = JsonAccess::getString(value, "world_object_id");
    production->item_id = JsonAccess::getString(value, "item_id");
    production->world_id = JsonAccess::getString(value, "world_id");
    return production;
}

// Takes the outer element, not the inner object. The help request is the one part that depends on
// the caller's flag; the jobs are read for any world.
ProductionBuildingData* JsonToDataUtils::toProductionBuildingData(const rapidjson::Value& value,
                                                                  bool readHelpRequest) {
    const rapidjson::Value* object = objectOf(value);
    if (!object) return nullptr;
    auto* data = new ProductionBuildingData();
    setWorldObjectDataField(*object, data);
    data->finish_time = JsonAccess::getInt64(*object, "finish_time");
    data->capacity = JsonAccess::getInt(*object, "capacity");
    data->is_launched = JsonAccess::getInt(*object, "is_launched");
    data->rotated = JsonAccess::getInt(*object, "rotated");
    data->help_cooldown_completed = JsonAccess::optInt64(*object, "help_cooldown_completed", 0);
    // "productions" is a JSON object with one member per job, not an array. When it can't be read
    // as an object the building is still returned, without jobs.
    if (const rapidjson::Value* productions = JsonAccess::getObject(*object, "productions")) {
        // Announces the number of members before the loop, so that the pushes below needn't grow
        // the list step by step.
        data->reserveProductions(productions->MemberCount());
        for (const auto& member : productions->GetObject()) {
            data->pushBackProduction(createProdcutionData(member.value));
        }
    }
    if (readHelpRequest) {
        const rapidjson::Value* requests = JsonAccess::optArray(*object, "help_requests");
        // The test for an empty array must come before the [0], since RapidJSON doesn't allow
        // indexing past the end. Further requests in the array are ignored.
        if (requests && !requests->Empty()) {
            data->setHelpRequestData(toHelpRequestData((*requests)[0]));
        }
    }
    return data;
}

// The capacity read here is what StorageDataManager compares with the summed quantities of a store
// when it holds such a record.
StorageBuildingData* JsonToDataUtils::toStorageBuildingData(const rapidjson::Value& value) {
    const rapidjson::Value* object = objectOf(value);
    if (!object) return nullptr;
    auto* data = new StorageBuildingData();
    setWorldObjectDataField(*object, data);
    data->capacity = JsonAccess::getInt(*object, "capacity");
    data->rotated = JsonAccess::getInt(*object, "rotated");
    return data;
}

RanchData* JsonToDataUtils::toRanchData(const rapidjson::Value& value) {
    const rapidjson::Value* object = objectOf(value);
    if (!object) return nullptr;
    auto* data = new RanchData();
    setWorldObjectDataField(*object, data);
    data->rotated = JsonAccess::getInt(*object, "rotated");
    return data;
}

DecorationData* JsonToDataUtils::toDecorationData(const rapidjson::Value& value) {
    const rapidjson::Value* object = objectOf(value);
    if (!object) return nullptr;
    auto* data = new DecorationData();
    setWorldObjectDataField(*object, data);
    data->rotated = JsonAccess::getInt(*object, "rotated");
    return data;
}

// Uses the same "productions" object as the buildings but takes a single job from it.
ProducerData* JsonToDataUtils::toProducerData(const rapidjson::Value& value) {
    const rapidjson::Value* object = objectOf(value);
    if (!object) return nullptr;
    auto* data = new ProducerData();
    setWorldObjectDataField(*object, data);
    data->home_id = JsonAccess::getString(*object, "home_id");
    const rapidjson::Value* productions = JsonAccess::getObject(*object, "productions");
    // On an empty object MemberBegin() equals MemberEnd() and must not be dereferenced, so an idle
    // animal skips this and keeps no job. With several members the first in document order is
    // taken.
    if (productions && !productions->ObjectEmpty()) {
        data->setProduction(createProdcutionData(productions->MemberBegin()->value));
    }
    return data;
}

// Expects the order itself, without the "object" wrapper of the world elements, so it tests the
// value instead of calling objectOf(). create_time is kept as text, while advertise_end_timestamp
// is read as a 64-bit number.
SaleOrder* JsonToDataUtils::toSaleOrderData(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        eng::log("Sale order is not an object; skipped");
        return nullptr;
    }
    auto* order = new SaleOrder();
    order->market_transition_id = JsonAccess::getString(value, "market_transition_id");
    order->quantity = JsonAccess::getInt(value, "quantity");
    order->price = JsonAccess::getInt(value, "price");
    order->create_time = JsonAccess::getString(value, "create_time");
    order->advertise_end_timestamp = JsonAccess::getInt64(value, "advertise_end_timestamp");
    order->market_id = JsonAccess::getString(value, "market_id");
    order->position = JsonAccess::getInt(value, "position");
    order->item_id = JsonAccess::getString(value, "item_id");
    order->seller_user_id = JsonAccess::getString(value, "seller_user_id");
    order->buyer_user_id = JsonAccess::getString(value, "buyer_user_id");
    return order;
}
