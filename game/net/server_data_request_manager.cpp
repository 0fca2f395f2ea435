/*
 * Sends two kinds of GET request and hands the advert answer to a registered handler. Both go
 * through sendGet, which builds the URL and stamps the request with a tag. The answer returns
 * through a callback to onHttpRequestCompleted on the singleton, where the tag alone tells which
 * read it belongs to. The handler is looked up when the answer arrives, so replacing or clearing
 * it also affects requests already under way.
 */
#include "game/net/server_data_request_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/http/http_client.h"
#include "engine/http/http_request.h"
#include "engine/http/http_response.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/data/static/string_builder.h"
#include "game/net/json_body.h"
#include "game/net/server_link_settings.h"

namespace {
constexpr int kUrlCapacity = 100;
}

ServerDataRequestManager* ServerDataRequestManager::getInstance() {
    static ServerDataRequestManager* instance = new ServerDataRequestManager();
    return instance;
}

void ServerDataRequestManager::requestAdvertisementData() {
    sendGet("/bundle/cargo/advertisement/", "", ADVERTISEMENT_DATA);
}

void ServerDataRequestManager::requestRoadSideData() {
    sendGet("/market/", "-market-1", ROAD_SIDE_DATA);
}

void ServerDataRequestManager::sendGet(const char* path, const char* idSuffix, RequestTag tag) {
    StringBuilder url(kUrlCapacity);
    appendServerPathPrefix(&url);
    url.append(path)->append(versionCode)->append("/")->append(account_user_id)->append(idSuffix);

    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(std::string(url.getData(), url.getSize()));
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setTag(tag);
    // Captures nothing and fetches the singleton, which is never deleted, so a late answer still
    // finds a live object.
    request->setResponseCallback([](eng::HttpClient* client, eng::HttpResponse* response) {
        ServerDataRequestManager::getInstance()->onHttpRequestCompleted(client, response);
    });
    eng::HttpClient::getInstance()->send(request);
}

void ServerDataRequestManager::onHttpRequestCompleted(eng::HttpClient*,
                                                      eng::HttpResponse* response) {
    if (!response || !response->isSucceed() || response->getResponseCode() != 200) return;
    const std::string body = response->getResponseDataString();
    rapidjson::Document document;
    if (!JsonBody::parse(body.data(), body.size(), &document, "Server data response")) {
        eng::log("Server data response (tag %d) dropped", response->getTag());
        return;
    }
    // Comes after the parse, so a malformed market answer is still logged although a good one goes
    // no further.
    if (response->getTag() != ADVERTISEMENT_DATA || !_advertisementHandler) return;
    const rapidjson::Value* data = JsonAccess::getObject(document, "data");
    const rapidjson::Value* advertisement =
        data ? JsonAccess::getObject(*data, "advertisement") : nullptr;
    // The value lives in the local document, so the handler must copy whatever it keeps beyond
    // this call.
    if (advertisement) _advertisementHandler->onResponse(*advertisement);
}
