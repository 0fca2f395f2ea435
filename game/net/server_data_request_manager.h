#pragma once

#include <rapidjson/document.h>

namespace eng {
class HttpClient;
class HttpResponse;
}  // namespace eng

// Receives the data of one on-demand server read.
class ServerDataRequestResponseHandler {
public:
    virtual ~ServerDataRequestResponseHandler() = default;
    virtual void onResponse(const rapidjson::Value& data) = 0;
};

// The two HTTP reads made outside the connect sequence: the adverts, which
// the advert manager polls, and the player's market. A failed read is
// dropped silently; the next poll asks again.
class ServerDataRequestManager {
public:
    // The tags the reads travel with.
    enum RequestTag { ROAD_SIDE_DATA = 0, ADVERTISEMENT_DATA = 1 };

    static ServerDataRequestManager* getInstance();
    ServerDataRequestManager(const ServerDataRequestManager&) = delete;
    ServerDataRequestManager& operator=(const ServerDataRequestManager&) = delete;

    // Not owned; null clears.
    void setRequestAdvertisementDataHandler(ServerDataRequestResponseHandler* handler) {
        _advertisementHandler = handler;
    }
    void setRequestRoadSideDataHandler(ServerDataRequestResponseHandler* handler) {
        _roadSideHandler = handler;
    }

    // GET prefix + "/bundle/cargo/advertisement/" + V + "/" + U; the
    // handler gets "data"."advertisement".
    void requestAdvertisementData();
    // GET prefix + "/market/" + V + "/" + U + "-market-1"; the answer is
    // read and dropped.
    void requestRoadSideData();

    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

private:
    ServerDataRequestManager() = default;
    void sendGet(const char* path, const char* idSuffix, RequestTag tag);

    ServerDataRequestResponseHandler* _advertisementHandler = nullptr;
    // Kept for the market read's owner; the market answer is not handed on.
    ServerDataRequestResponseHandler* _roadSideHandler = nullptr;
};
