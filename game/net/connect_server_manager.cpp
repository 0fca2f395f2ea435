/*
 * Sends the requests of the connect sequence one by one and turns each answer into a situation:
 * SENDING while one is out, then DONE or FAILED. Each request carries a kind as its tag, which
 * comes back with the answer and picks the handler. A serial number ties the answer to the newest
 * request, so a late one cannot disturb its successor. The handlers pass the content on to the
 * clock, the user data, the bundle reader and the guild link. An unknown account is the one answer
 * that changes the machine's state from here, to the registration.
 */
#include "game/net/connect_server_manager.h"

#include <rapidjson/document.h>

#include <climits>

#include "engine/core/log.h"
#include "engine/http/http_client.h"
#include "engine/http/http_request.h"
#include "engine/http/http_response.h"
#include "engine/platform/uuid.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/json_access.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/string_builder.h"
#include "game/data/static/time_util.h"
#include "game/net/action_post.h"
#include "game/net/analytics_sink.h"
#include "game/net/bundle_data_handler.h"
#include "game/net/connect_states.h"
#include "game/net/device_key.h"
#include "game/net/json_body.h"
#include "game/net/json_text.h"
#include "game/net/mqtt_manager.h"
#include "game/net/server_link_settings.h"
#include "game/net/user_data_handler.h"

namespace {

// The server's timestamp texts are eight hours ahead of UTC.
constexpr int kServerZoneHours = 8;
// Initial builder sizes of the request URLs (they grow as needed).
constexpr int kShortUrlSize = 60;
constexpr int kBundleUrlSize = 70;
constexpr int kVisitUrlSize = 100;
constexpr int kRegisterBodySize = 200;

// Tests plain ASCII ranges, so the result does not depend on the locale and every byte from 0x80
// up is reported as needing encoding.
bool isUnreserved(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Takes the length from the builder and does not look for a terminating null.
std::string textOf(const StringBuilder& builder) {
    return std::string(builder.getData(), static_cast<size_t>(builder.getSize()));
}

// "state"."code" is 0 and either there is no "data" or every element of its
// array has "code" 0.
bool isRegisterAccepted(const rapidjson::Document& document) {
    if (!document.IsObject()) {
        eng::log("Register answer is not a JSON object");
        return false;
    }
    const rapidjson::Value* state = JsonAccess::getObject(document, "state");
    // A missing code is refused outright, so an answer that says nothing about its outcome never
    // counts as success.
    if (!state || !state->HasMember("code")) {
        eng::log("Register answer has no \"state\".\"code\"");
        return false;
    }
    const int code = JsonAccess::getInt(*state, "code");
    if (code != 0) {
        eng::log("Register refused, code : %d", code);
        return false;
    }
    const auto data = document.FindMember("data");
    // An absent or null "data" leaves the decision to the state code alone. An empty array passes
    // too, since the loop below finds nothing to refuse.
    if (data == document.MemberEnd() || data->value.IsNull()) return true;
    if (!data->value.IsArray()) {
        eng::log("Register answer's \"data\" is not an array");
        return false;
    }
    for (const auto& element : data->value.GetArray()) {
        // An element without a code gets -1 and so refuses the whole answer: [{"code":0},{}] fails
        // at its second element.
        const int elementCode = element.IsObject() && element.HasMember("code")
                                    ? JsonAccess::getInt(element, "code")
                                    : -1;
        if (elementCode != 0) {
            eng::log("Register refused, action code : %d", elementCode);
            return false;
        }
    }
    return true;
}

}  // namespace

// Created on first use and never deleted, so an answer that arrives late still finds a manager to
// call.
ConnectServerManager* ConnectServerManager::getInstance() {
    static ConnectServerManager* instance = new ConnectServerManager();
    return instance;
}

ConnectServerManager::ConnectServerManager()
    : _stateMachine(this, ServerIdleState::getInstance()) {}

// The frame time is ignored; the states are stepped once per call whatever its length.
void ConnectServerManager::update(float) { _stateMachine.update(); }

std::string ConnectServerManager::urlencode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and index before the start
        // of kHex. As unsigned it splits into 12 and 3 and gives %C3.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0f];
        }
    }
    return encoded;
}

// ---- requests ----

void ConnectServerManager::tryGetGameParameter() {
    StringBuilder url(kShortUrlSize);
    appendServerPathPrefix(&url);
    url.append("/static-data/game-parameter/")->append(versionCode);
    tryStartRequest(textOf(url), GAME_PARAMETER);
}

void ConnectServerManager::tryGetUserData() {
    StringBuilder url(kShortUrlSize);
    appendServerPathPrefix(&url);
    url.append("/user/")->append(versionCode)->append("/user-id/");
    // Encoded because the id is a path segment: a slash in it becomes %2F and cannot start another
    // segment.
    url.append(urlencode(account_user_id));
    tryStartRequest(textOf(url), USER_DATA);
}

void ConnectServerManager::tryGetBundleData() {
    StringBuilder url(kBundleUrlSize);
    appendServerPathPrefix(&url);
    url.append("/bundle/market/advertisement/world/mastery/static-data/")->append(versionCode);
    url.append("/")->append(urlencode(account_user_id))->append("/0");
    tryStartRequest(textOf(url), BUNDLE_DATA);
}

void ConnectServerManager::tryGetGuildData() {
    StringBuilder url(kBundleUrlSize);
    appendServerPathPrefix(&url);
    url.append("/guild/")->append(versionCode)->append("/")->append(urlencode(account_user_id));
    tryStartRequest(textOf(url), GUILD_DATA);
}

void ConnectServerManager::tryGetFWBundleData(const std::string& friendUserId) {
    StringBuilder url(kVisitUrlSize);
    appendServerPathPrefix(&url);
    url.append("/bundle/world-visit/market/")->append(versionCode)->append("/");
    url.append(urlencode(friendUserId));
    tryStartRequest(textOf(url), FRIEND_WORLD_BUNDLE_DATA);
}

void ConnectServerManager::tryGetNPCBundleData(const std::string& npcUserId) {
    StringBuilder url(kVisitUrlSize);
    appendServerPathPrefix(&url);
    url.append("/bundle/world-visit/market/daily-store/")->append(versionCode)->append("/");
    // The visited character's id comes first and the player's own second; swapping them would ask
    // for another world.
    url.append(urlencode(npcUserId))->append("/")->append(urlencode(account_user_id));
    tryStartRequest(textOf(url), NPC_WORLD_BUNDLE_DATA);
}

void ConnectServerManager::tryRegisterAccount() {
    _situation = SENDING;
    // The same uid goes into the URL and the body, so it is generated once and kept for both.
    const std::string uid = eng::generateTimeUuid().toBase62Text();
    const std::string timeText = TimeUtil::converTimeToServerTimestamp(
        static_cast<long long>(ServerTimeManager::getInstance()->getServerTime()),
        kServerZoneHours);

    StringBuilder url(kVisitUrlSize);
    ActionPost::writeUrl(&url, account_user_id, uid, timeText, _userSession);

    // The register action carries no "timestamp".
    StringBuilder action(kRegisterBodySize);
    action.append("{\"type\":\"register\",\"parameters\":{\"user_id\":");
    JsonText::appendString(&action, account_user_id);
    action.append("}}");
    // "general" is the type of the batch, while "register" above is the type of the single action
    // within it.
    const std::string body =
        ActionPost::makeBody(account_user_id, uid, "general", action.getData(), action.getSize());

    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(textOf(url));
    request->setRequestType(eng::HttpRequest::Type::POST);
    request->setRequestData(body.data(), body.size());
    // The response returns this tag, and onHttpRequestCompleted chooses the handler by it.
    request->setTag(REGISTER_ACCOUNT);
    // The URL carries the login token, so only its redacted form is logged.
    eng::log("Register url : %s", ActionPost::redactedUrl(account_user_id, uid, timeText).c_str());
    sendRequest(request);
}

// Common path of the GET requests. It logs the URL in full, so a URL that carries the login token
// must not go through here; the registration builds its own request for that reason.
void ConnectServerManager::tryStartRequest(const std::string& url, int kind) {
    // Set before sending, so that it cannot overwrite the outcome if the answer is delivered
    // during the send.
    _situation = SENDING;
    eng::log("url : %s", url.c_str());
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setTag(kind);
    sendRequest(request);
}

void ConnectServerManager::sendRequest(eng::HttpRequest* request) {
    // The server gives the token and the own world only to the registering device.
    request->setHeaders({DeviceKey::headerLine()});
    // Wraps from INT_MAX to 1, as adding one there would overflow a signed int.
    _requestSerial = _requestSerial == INT_MAX ? 1 : _requestSerial + 1;
    const int serial = _requestSerial;
    // The callback keeps its own copy of the serial. If request 5 is still out when 6 is sent, the
    // answer to 5 finds 6 in the manager and is dropped, and the situation stays with request 6.
    request->setResponseCallback([serial](eng::HttpClient* client, eng::HttpResponse* response) {
        ConnectServerManager* manager = ConnectServerManager::getInstance();
        if (serial != manager->_requestSerial) {
            eng::log("Connect answer of an earlier request ignored");
            return;
        }
        manager->onHttpRequestCompleted(client, response);
    });
    eng::HttpClient::getInstance()->send(request);
}

// ---- answers ----

void ConnectServerManager::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    // The checks go from the outside in: no response, failed transfer, HTTP status, and only then
    // the body. Any status other than 200 fails, other 2xx codes included.
    if (!response) {
        eng::log("Connect request failed: no response");
        _situation = FAILED;
        return;
    }
    const int kind = response->getTag();
    if (!response->isSucceed()) {
        eng::log("Connect request %d failed: %s", kind, response->getErrorBuffer().c_str());
        _situation = FAILED;
        return;
    }
    if (response->getResponseCode() != 200) {
        eng::log("Connect request %d failed: HTTP %ld", kind, response->getResponseCode());
        _situation = FAILED;
        return;
    }
    // A reference into the response, so the handlers have to finish with the bytes before this
    // call returns.
    const std::vector<char>& body = response->getResponseData();
    switch (kind) {
        case GAME_PARAMETER:
            handleGameParameter(body.data(), body.size());
            break;
        case USER_DATA:
            handleUserData(body.data(), body.size());
            break;
        case BUNDLE_DATA:
            handleBundleData(body.data(), body.size(), OWN_WORLD);
            break;
        case GUILD_DATA:
            handleGuildData(body.data(), body.size());
            break;
        case REGISTER_ACCOUNT:
            handleRegisterAccount(body.data(), body.size());
            break;
        case FRIEND_WORLD_BUNDLE_DATA:
            handleBundleData(body.data(), body.size(), FRIEND_WORLD);
            break;
        case NPC_WORLD_BUNDLE_DATA:
            handleBundleData(body.data(), body.size(), NPC_WORLD);
            break;
        default:
            eng::log("Connect answer of unknown kind %d", kind);
            _situation = FAILED;
            break;
    }
    // Any answer the handler takes, an unknown account that leads to the
    // registration included, ends this request's run of failures.
    if (_situation != FAILED) _retryCount = 0;
}

void ConnectServerManager::handleGameParameter(const char* body, size_t size) {
    rapidjson::Document document;
    if (!JsonBody::parse(body, size, &document, "Game parameter answer")) {
        _situation = FAILED;
        return;
    }
    const rapidjson::Value* state =
        document.IsObject() ? JsonAccess::getObject(document, "state") : nullptr;
    const std::string text = state ? JsonAccess::getString(*state, "timestamp") : "";
    const long long serverTime = TimeUtil::convertServerTimestampToMilliS(text, kServerZoneHours);
    // Every timer runs on this clock, so an answer without a readable time
    // fails rather than setting the clock to the epoch.
    if (serverTime <= 0) {
        eng::log("Game parameter answer has no server time");
        _situation = FAILED;
        return;
    }
    // The cast to unsigned relies on the check above; a negative time would turn into an enormous
    // one.
    ServerTimeManager::getInstance()->setServerTime(static_cast<unsigned long long>(serverTime));
    _situation = DONE;
}

void ConnectServerManager::handleUserData(const char* body, size_t size) {
    switch (UserDataHandler::handle(body, size)) {
        case UserDataHandler::LOADED:
            _situation = DONE;
            break;
        case UserDataHandler::UNKNOWN_ACCOUNT:
            // One registration per sequence. Without this test a server that accepts the
            // registration but still does not know the account would send the machine round
            // between the two requests without end.
            if (_registeredThisSequence) {
                eng::log("User data still knows no account after registering; request failed");
                _situation = FAILED;
                break;
            }
            // Neither DONE nor FAILED, because the sequence goes on with the registration. As this
            // is not a failure, the caller also resets the retry count.
            _situation = SENDING;
            _stateMachine.changeState(RegisterAccountState::getInstance());
            break;
        case UserDataHandler::MALFORMED:
            _situation = FAILED;
            break;
    }
}

void ConnectServerManager::handleBundleData(const char* body, size_t size, BundleDataType type) {
    // A bundle with some skipped elements still counts as DONE; only a body that does not parse or
    // lacks its required parts fails.
    _situation = BundleDataHandler::handle(body, size, type) ? DONE : FAILED;
}

void ConnectServerManager::handleGuildData(const char* body, size_t size) {
    rapidjson::Document document;
    if (!JsonBody::parse(body, size, &document, "Guild answer")) {
        _situation = FAILED;
        return;
    }
    // Only the presence of "data" is tested here, not its kind, so a null value passes and reaches
    // MQTTManager with the whole document.
    if (!document.IsObject() || !document.HasMember("data")) {
        eng::log("Guild answer has no \"data\"");
        _situation = FAILED;
        return;
    }
    MQTTManager::getInstance()->setData(document);
    _situation = DONE;
}

void ConnectServerManager::handleRegisterAccount(const char* body, size_t size) {
    rapidjson::Document document;
    if (!JsonBody::parse(body, size, &document, "Register answer")) {
        _situation = FAILED;
        return;
    }
    if (!isRegisterAccepted(document)) {
        _situation = FAILED;
        return;
    }
    _situation = DONE;
    // Set only for an accepted registration, so a refused one can be tried again. handleUserData
    // reads it to tell a first unknown account from a repeated one.
    _registeredThisSequence = true;
    // Only an account the server has made is reported as created.
    AnalyticsSink& tracking = AnalyticsSink::get();
    // The user id is set before the event is tracked, and the upload comes last so that the new
    // event is already queued when sending is asked for.
    tracking.setUserId(account_user_id);
    tracking.trackAccountCreate();
    tracking.uploadEvent();
}
