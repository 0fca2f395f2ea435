/*
 * Turns a parsed world bundle into calls on the managers that own its parts. The required parts
 * are located first, and only then is the farm cleared and refilled, so a refused bundle changes
 * nothing. For the own world the static data goes in before the order managers are initialised
 * from it, and the server link is set up last from the same parameters. World objects are gathered
 * in local lists, animals are joined to their ranches, and the finished records are handed to the
 * sink. Visits take the same path but skip the steps that belong to the player.
 */
#include "game/net/bundle_data_handler.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "game/data/orders/advertisement_manager.h"
#include "game/data/orders/daily_store_market.h"
#include "game/data/orders/request_manager.h"
#include "game/data/orders/road_side_shop_data.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/json_to_data_utils.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/data/static/record_list.h"
#include "game/data/static/static_data_manager.h"
#include "game/net/json_body.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/net/world_records_sink.h"

namespace {

using BundleDataType = BundleDataHandler::BundleDataType;

// The parts every bundle must have; the rest is read where present.
struct BundleParts {
    // These point into the response document and own nothing, so they are usable only while it
    // lives. staticData stays null for a visit.
    const rapidjson::Value* data = nullptr;
    const rapidjson::Value* world = nullptr;
    const rapidjson::Value* staticData = nullptr;
};

// Looks up the required parts without touching any manager. apply relies on that: a false here
// must come before the first clearing of old data.
bool findParts(const rapidjson::Value& response, BundleDataType type, BundleParts* parts) {
    if (!response.IsObject()) {
        eng::log("Bundle is not a JSON object");
        return false;
    }
    parts->data = JsonAccess::getObject(response, "data");
    const rapidjson::Value* world =
        parts->data ? JsonAccess::getObject(*parts->data, "world") : nullptr;
    parts->world = world ? JsonAccess::getObject(*world, "data") : nullptr;
    if (!parts->world) {
        eng::log("Bundle has no \"data\".\"world\".\"data\" object");
        return false;
    }
    if (type == ConnectServerManager::OWN_WORLD) {
        parts->staticData = JsonAccess::getObject(*parts->data, "static-data");
        if (!parts->staticData) {
            eng::log("Start-up bundle has no \"static-data\" object");
            return false;
        }
    }
    return true;
}

// The element's sub_class, read where it stands since it only picks the
// reader; "" (logged by the checked reader) when it is not a string.
std::string_view subClassOf(const rapidjson::Value& element) {
    const auto member = element.FindMember("sub_class");
    if (member == element.MemberEnd() || !member->value.IsString()) {
        // Called only for the log line it writes; the text it returns is dropped.
        JsonAccess::getString(element, "sub_class");
        return {};
    }
    // The view points into the document's own string, so it must not outlive the element.
    return {member->value.GetString(), member->value.GetStringLength()};
}

// One element of "world_object" as its record; null when its sub_class is
// not one the client builds or the reader refused it (it logs why).
std::unique_ptr<WorldObjectData> readWorldObject(const rapidjson::Value& element, bool ownWorld,
                                                 std::string* why) {
    const std::string_view subClass = subClassOf(element);
    WorldObjectData* record = nullptr;
    if (subClass == _productionBuildingSubClassName) {
        // Production buildings are the one kind whose reader is told whether this is the player's
        // own world.
        record = JsonToDataUtils::toProductionBuildingData(element, ownWorld);
    } else if (subClass == _storageClassName) {
        record = JsonToDataUtils::toStorageBuildingData(element);
    } else if (subClass == _decorationClassName) {
        record = JsonToDataUtils::toDecorationData(element);
    } else if (subClass == _ranchSubClassName) {
        record = JsonToDataUtils::toRanchData(element);
    } else if (subClass == _producerClassName) {
        record = JsonToDataUtils::toProducerData(element);
    } else {
        *why = "sub_class \"" + std::string(subClass) + "\" is not built";
        return nullptr;
    }
    // Reached only for a known sub_class, so a null record here means that the reader itself
    // refused the element.
    if (!record) *why = "no \"object\" object";
    return std::unique_ptr<WorldObjectData>(record);
}

// Every placed object of the world, in array order, handed to the world
// once the animals are in their ranches, so that the world only ever holds
// whole records. An object without an id, or with the id of one before it,
// is skipped: names on the map and the server's actions find objects by id,
// so a second one could never be told from the first.
void readWorldObjects(const rapidjson::Value& world, WorldRecordsSink::Farm farm) {
    const rapidjson::Value* objects = JsonAccess::getArray(world, "world_object");
    if (!objects) return;
    const bool ownWorld = farm == WorldRecordsSink::PLAYER;
    // Keyed by views of the records' own ids: a record is not changed or
    // moved in memory before the world takes it, and the lookups then cost
    // no copy of an id.
    std::unordered_set<std::string_view> ids;
    // Plain pointers to ranches owned by records. Moving a unique_ptr, or growing the vector that
    // holds it, leaves the ranch where it is, so both pointer and key stay valid.
    std::unordered_map<std::string_view, RanchData*> ranches;
    std::vector<std::unique_ptr<WorldObjectData>> records;
    std::vector<std::unique_ptr<ProducerData>> animals;
    const size_t listed = objects->IsArray() ? objects->Size() : 0;
    ids.reserve(listed);
    records.reserve(listed);
    // The reader returns an empty text for an element it took and otherwise the reason why it was
    // skipped.
    RecordList::read(*objects, "world_object", [&](const rapidjson::Value& element) -> std::string {
        if (!element.IsObject()) return "not an object";
        std::string why;
        std::unique_ptr<WorldObjectData> record = readWorldObject(element, ownWorld, &why);
        if (!record) return why;
        const std::string_view id = record->world_object_id;
        if (id.empty()) return "no world_object_id";
        // The id is claimed before animals and other objects are told apart, so the two kinds
        // share one id space. With the ids a, b, a the third element is refused and the first a is
        // kept.
        if (!ids.insert(id).second) {
            return "world object " + record->world_object_id + " is listed twice";
        }
        if (auto* animal = dynamic_cast<ProducerData*>(record.get())) {
            // Ownership passes from the base-class pointer to one typed as an animal; without the
            // release two owners would delete the same object.
            record.release();
            animals.emplace_back(animal);
            return "";
        }
        if (auto* ranch = dynamic_cast<RanchData*>(record.get())) ranches.emplace(id, ranch);
        records.push_back(std::move(record));
        return "";
    });
    // A second pass is needed because the array may list an animal before its ranch: an animal at
    // index 0 with home_id r1 finds a ranch r1 that stood at index 5.
    for (std::unique_ptr<ProducerData>& animal : animals) {
        const auto ranch = ranches.find(std::string_view(animal->home_id));
        if (ranch == ranches.end()) {
            eng::log("Animal %s has no ranch %s in this world; dropped",
                     animal->world_object_id.c_str(), animal->home_id.c_str());
            // The animal is still owned by the list here and is deleted with it when the function
            // returns.
            continue;
        }
        // From here on the ranch holds the animal, and the list's entry is null.
        ranch->second->addAnimal(animal.release());
    }
    WorldRecordsSink& sink = WorldRecordsSink::get();
    for (std::unique_ptr<WorldObjectData>& record : records)
        sink.addRecord(farm, std::move(record));
}

// The sink is told even when the bundle has no such array; it then gets an empty list, so no names
// are carried over from an earlier bundle by this call.
void readDestructions(const rapidjson::Value& world, WorldRecordsSink::Farm farm) {
    std::vector<std::string> names;
    if (const rapidjson::Value* list = JsonAccess::getArray(world, "destructions")) {
        RecordList::read(*list, "destructions", [&](const rapidjson::Value& element) {
            if (!element.IsObject()) return std::string("not an object");
            std::string name = JsonAccess::getString(element, "object_id");
            if (name.empty()) return std::string("no object_id");
            names.push_back(std::move(name));
            return std::string();
        });
    }
    WorldRecordsSink::get().setDestructions(farm, names);
}

// Each part is optional, and a missing one skips only its own manager. The truck and request
// managers must have been initialised before, which apply does right after loading the static
// data.
void readOwnWorldOrders(const rapidjson::Value& data, const rapidjson::Value& world) {
    if (const rapidjson::Value* missions = JsonAccess::getObject(world, "missions")) {
        TruckOrderManager::getInstance()->setData(*missions);
    }
    if (const rapidjson::Value* requests = JsonAccess::getObject(world, "requests")) {
        RequestManager::getInstance()->setData(*requests);
    }
    if (const rapidjson::Value* adverts = JsonAccess::getObject(data, "advertisement")) {
        AdvertisementManager::getInstance()->setData(*adverts);
    }
}

// The built-in character's market is its daily store, given the form of a
// market answer.
void readDailyStore(const rapidjson::Value& data, const rapidjson::Value& market) {
    // The market answer supplies only the user id here; the goods come from the daily-store part.
    // Both are required, as the conversion takes the two together.
    const rapidjson::Value* marketData = JsonAccess::getObject(market, "data");
    const rapidjson::Value* store = JsonAccess::getObject(data, "daily-store");
    const rapidjson::Value* entries = store ? JsonAccess::getArray(*store, "data") : nullptr;
    if (!marketData || !entries) {
        eng::log("Built-in character's bundle has no daily store; its market is not read");
        return;
    }
    rapidjson::Document converted;
    DailyStoreMarket::convertDailyStoreToMarket(
        *entries, JsonAccess::getString(*marketData, "user_id"), &converted);
    SaleOrderManager::getInstance()->setData(PlayerRoadSideShopData::NPC, converted);
}

void readMarket(const rapidjson::Value& data, BundleDataType type) {
    SaleOrderManager* markets = SaleOrderManager::getInstance();
    const rapidjson::Value* market = JsonAccess::getObject(data, "market");
    // The own market's shop list is initialised even when the bundle has no market, whereas the
    // visit cases do nothing without one.
    switch (type) {
        case ConnectServerManager::OWN_WORLD:
            if (market) markets->setData(PlayerRoadSideShopData::PLAYER, *market);
            markets->initAvailableShopList();
            break;
        case ConnectServerManager::FRIEND_WORLD:
            if (market) markets->setData(PlayerRoadSideShopData::FRIEND, *market);
            break;
        case ConnectServerManager::NPC_WORLD:
            if (market) readDailyStore(data, *market);
            break;
    }
}

// A game parameter truncated to an integer; the fallback when it is missing
// or below the least value that works.
int linkParameter(const char* name, int fallback, int least) {
    const auto& parameters = StaticDataManager::getInstance()->getGameParameters();
    const auto parameter = parameters.find(name);
    if (parameter == parameters.end()) {
        eng::log("Game parameter %s is missing; %d is used", name, fallback);
        return fallback;
    }
    // Truncation comes before the range check, so 0.9 with a least value of 1 becomes 0 and gives
    // way to the fallback.
    const int value = JsonAccess::truncateToInt(parameter->second.value);
    if (value < least) {
        eng::log("Game parameter %s is %d, below %d; %d is used", name, value, least, fallback);
        return fallback;
    }
    return value;
}

// Reads the game parameters from StaticDataManager, so the bundle's static data must be loaded
// first; otherwise these settings would come from whatever the manager held before.
void setUpServerLink() {
    const int retryCap =
        linkParameter("ACTION_RETRY_CAP", SendActionManager::kDefaultMaxRetryCount, 0);
    const int timeout = linkParameter("ACTION_API_TIMEOUT", SendActionManager::kDefaultTimeout, 1);
    const int sendTime = linkParameter(
        "ACTION_SEND_TIME", static_cast<int>(ServerActionManager::kDefaultGeneralInterval), 1);
    // The parameter is in seconds while the default is in milliseconds, so the default is brought
    // down to 86400 before it serves as the fallback.
    const int helpCooldown =
        linkParameter("MARK_HELP_COOLDOWN", static_cast<int>(kDefaultHelpColddownTime / 1000), 0);
    // One parameter serves as both of the queue's time-outs.
    SendActionManager::getInstance()->setData(retryCap, timeout, timeout);
    ServerActionManager::getInstance()->setData(sendTime);
    // Widened before multiplying: a cool-down above 2147483 seconds times 1000 no longer fits an
    // int.
    _helpColddownTime = static_cast<int64_t>(helpCooldown) * 1000;
}

// The server is told of the device's push endpoint when it holds another.
void reportPushEndpoint() {
    UserDataManager* users = UserDataManager::getInstance();
    const std::string device = PushEndpointSource::get().getDeviceEndpoint();
    // The comparison has to come before setAmazonSNS below, which overwrites the value it compares
    // with. An equal endpoint queues no action.
    if (device != users->getAmazonSNS()) {
        ServerActionManager::getInstance()->insertAWSNSNARNAction(device);
    }
    users->setAmazonSNS(device);
}

}  // namespace

std::string PushEndpointSource::getDeviceEndpoint() {
    logUnfilledSeam("PushEndpointSource");
    return "";
}

bool BundleDataHandler::handle(const char* body, size_t size, BundleDataType type) {
    rapidjson::Document document;
    // A body that does not parse returns here, before any manager has been touched.
    if (!JsonBody::parse(body, size, &document, "Bundle")) return false;
    return apply(document, type);
}

// The order of the steps matters: check, clear, static data, objects, orders, market, link. Each
// own-world step after the static data may count on the new parameters being in place. Once the
// check has passed the result is true, even if single elements were skipped.
bool BundleDataHandler::apply(const rapidjson::Value& response, BundleDataType type) {
    BundleParts parts;
    if (!findParts(response, type, &parts)) return false;
    const bool ownWorld = type == ConnectServerManager::OWN_WORLD;
    const WorldRecordsSink::Farm farm =
        ownWorld ? WorldRecordsSink::PLAYER : WorldRecordsSink::VISITED;

    // Cleared only after findParts has succeeded, so a refused bundle leaves the farm's old
    // records standing. A visit clears the visited farm and never the player's.
    WorldRecordsSink::get().clearRecords(farm);
    if (ownWorld) {
        StaticDataManager* staticData = StaticDataManager::getInstance();
        staticData->setData(*parts.staticData);
        // Both init calls take the parameters and items that setData has just loaded, and both
        // come before readOwnWorldOrders fills the managers.
        TruckOrderManager::getInstance()->init(staticData->getGameParameters(),
                                               staticData->getItemStaticDatas());
        RequestManager::getInstance()->init(staticData->getGameParameters(),
                                            staticData->getItemStaticDatas());
    }

    readWorldObjects(*parts.world, farm);
    // Only the visited user's record is read from the bundle; the player's comes with the separate
    // user data request.
    if (!ownWorld) {
        if (const rapidjson::Value* user = JsonAccess::getObject(*parts.world, "user")) {
            UserDataManager::getInstance()->setUserData(
                *user, type == ConnectServerManager::FRIEND_WORLD ? UserDataManager::FRIEND
                                                                  : UserDataManager::NPC);
        }
    }
    readDestructions(*parts.world, farm);
    if (ownWorld) readOwnWorldOrders(*parts.data, *parts.world);
    readMarket(*parts.data, type);
    if (ownWorld) {
        // The link set-up resets the action queue and builders, so it comes before the endpoint
        // report; an action inserted earlier could be lost in that reset.
        setUpServerLink();
        reportPushEndpoint();
    }
    return true;
}
