#pragma once

#include <rapidjson/document.h>

#include "game/data/player/world_object_data.h"

class SaleOrder;

// Readers that turn one element of a world bundle's object list,
// {"sub_class": ..., "object": {...}}, into a record. Each returns a new
// record that the caller owns, or null (logged) when the element has no
// "object" object; a member that is missing or of the wrong kind reads as 0
// or "" and is logged (see JsonAccess).
class JsonToDataUtils {
public:
    // Fills the head from the members of a JSON object; absent members leave
    // their fields unchanged.
    static void setWorldObjectDataField(const rapidjson::Value& value, WorldObjectData* data);

    // One production job object; null when the value is not an object.
    static ProductionData* createProdcutionData(const rapidjson::Value& value);

    // The help request is read only when readHelpRequest is true (the
    // player's own world): the first element of a non-empty "help_requests".
    static ProductionBuildingData* toProductionBuildingData(const rapidjson::Value& value,
                                                            bool readHelpRequest);
    static StorageBuildingData* toStorageBuildingData(const rapidjson::Value& value);
    // Without animals: the bundle handler attaches them afterwards.
    static RanchData* toRanchData(const rapidjson::Value& value);
    static DecorationData* toDecorationData(const rapidjson::Value& value);
    // The first member of "productions", when there is one, is the animal's
    // job.
    static ProducerData* toProducerData(const rapidjson::Value& value);

    // One sale order: the market slots and adverts of HTTP data, where the
    // numbers are decimal texts, and the payloads of transaction messages,
    // where they are JSON numbers, read alike. Without its seller; null
    // (logged) when the value is not an object.
    static SaleOrder* toSaleOrderData(const rapidjson::Value& value);
};
