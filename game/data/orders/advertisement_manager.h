#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <vector>

#include "game/data/orders/sale_order.h"
#include "game/net/server_data_request_manager.h"

// The newspaper: other players' advertised sale orders. The server is asked
// for them every 60 s; an answer waits in the pending list until the
// newspaper opens and takes it over, so the shown list never changes under
// the player's eyes.
class AdvertisementManager : public ServerDataRequestResponseHandler {
public:
    using SaleOrderList = std::vector<std::unique_ptr<SaleOrder>>;

    // Places reserved in each list; the lists are not capped.
    static constexpr int MAX_NEWS_NUM = 60;
    // Seconds between two polls.
    static constexpr float POLL_INTERVAL = 60.0f;

    static AdvertisementManager* getInstance();

    // Tests may keep their own instances.
    AdvertisementManager();
    // Stops answers reaching a manager that is gone.
    ~AdvertisementManager() override;
    AdvertisementManager(const AdvertisementManager&) = delete;
    AdvertisementManager& operator=(const AdvertisementManager&) = delete;

    // Every frame outside the offline demo mode: once more than 60 s have
    // gathered, asks the server for the adverts with this manager as the
    // answer's handler.
    void update(float dt);

    // The advert poll's answer, {"data":[order, ...]}.
    void onResponse(const rapidjson::Value& value) override;
    // Replaces the pending list with the orders of value "data" (each with
    // its "seller"); malformed orders, and a second one of an id, are logged
    // and skipped.
    void setData(const rapidjson::Value& value);
    // When a response is pending: the shown list becomes its orders of other
    // sellers, in order, and the pending list empties. With nothing pending
    // the shown list stays.
    void convertData();

    const SaleOrderList& getSaleOrders() const { return _saleOrders; }
    const SaleOrderList& getPendingSaleOrders() const { return _pendingSaleOrders; }

private:
    SaleOrderList _saleOrders;
    SaleOrderList _pendingSaleOrders;
    float _pollTimer = 0.0f;
};
