/*
 * Polls the server for adverts and keeps them in two lists. update() registers this manager as the
 * handler and sends the request, the answer arrives through onResponse() in the pending list, and
 * convertData() later moves it to the shown list. A file-level pointer, shared by all instances,
 * remembers which one registered last, and the destructor relies on it.
 */
#include "game/data/orders/advertisement_manager.h"

#include <set>
#include <string>

#include "game/data/player/json_to_data_utils.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/data/static/record_list.h"

namespace {

// The manager that the advert poll answers last went to.
AdvertisementManager* registeredHandler = nullptr;

}  // namespace

AdvertisementManager* AdvertisementManager::getInstance() {
    static AdvertisementManager* instance = new AdvertisementManager();
    return instance;
}

AdvertisementManager::AdvertisementManager() {
    _saleOrders.reserve(MAX_NEWS_NUM);
    _pendingSaleOrders.reserve(MAX_NEWS_NUM);
}

AdvertisementManager::~AdvertisementManager() {
    // Only the instance that registered last may clear the handler. Without this test, destroying
    // an older instance would cut a newer one off from its answers.
    if (registeredHandler != this) return;
    ServerDataRequestManager::getInstance()->setRequestAdvertisementDataHandler(nullptr);
    registeredHandler = nullptr;
}

void AdvertisementManager::update(float dt) {
    _pollTimer += dt;
    // The timer starts at 0, so the first request also waits for more than 60 s of updates. The
    // reset below drops any excess instead of carrying it over to the next interval.
    if (_pollTimer <= POLL_INTERVAL) return;
    _pollTimer = 0.0f;
    ServerDataRequestManager* requests = ServerDataRequestManager::getInstance();
    requests->setRequestAdvertisementDataHandler(this);
    registeredHandler = this;
    requests->requestAdvertisementData();
}

void AdvertisementManager::onResponse(const rapidjson::Value& value) { setData(value); }

void AdvertisementManager::setData(const rapidjson::Value& value) {
    // Emptied before the answer is checked, so one without a "data" array also discards adverts
    // still waiting from an earlier answer. convertData() then finds nothing pending and keeps the
    // shown list.
    _pendingSaleOrders.clear();
    const rapidjson::Value* orders = JsonAccess::getArray(value, "data");
    if (!orders) return;
    std::set<std::string> ids;
    RecordList::read(*orders, "adverts", [&](const rapidjson::Value& element) -> std::string {
        if (!element.IsObject()) return "not an object";
        std::unique_ptr<SaleOrder> order(JsonToDataUtils::toSaleOrderData(element));
        const std::string& id = order->market_transition_id;
        const rapidjson::Value* seller = JsonAccess::getObject(element, "seller");
        if (!seller) return "advert " + id + " has no seller";
        // The id is recorded only after the seller check. An advert dropped for lacking a seller
        // therefore does not make a later, complete one with the same id count as a duplicate.
        if (!ids.insert(id).second) return "advert " + id + " is listed twice";
        order->seller = std::make_unique<SellerData>();
        order->seller->name = JsonAccess::getString(*seller, "name");
        order->seller->user_level = JsonAccess::getInt(*seller, "user_level");
        order->visited = false;
        _pendingSaleOrders.push_back(std::move(order));
        return "";
    });
}

// The test is on the pending list before filtering: if it holds only the player's own adverts, the
// shown list ends up empty and does not keep its old content.
void AdvertisementManager::convertData() {
    if (_pendingSaleOrders.empty()) return;
    _saleOrders.clear();
    for (std::unique_ptr<SaleOrder>& order : _pendingSaleOrders) {
        // The player's own adverts are not news to the player.
        if (order->seller_user_id != account_user_id) _saleOrders.push_back(std::move(order));
    }
    _pendingSaleOrders.clear();
}
