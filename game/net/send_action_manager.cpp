/*
 * Sends the head of a queue and leaves it there until its answer comes, so nothing behind it can
 * overtake. handleAction moves the status from READY to IN_FLIGHT and hands the head to HTTP or to
 * the broker; onHttpRequestCompleted or onMQTTResponse then sets READY for the next item, or
 * FAILED. In FAILED nothing is sent until retryKeptBatches, setData or reset lifts it. Answers
 * reach the game through listeners looked up by action name.
 */
#include "game/net/send_action_manager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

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
#include "game/net/action_response_listener.h"
#include "game/net/connect_server_manager.h"
#include "game/net/json_body.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_error_listener.h"

namespace {
// The server's timestamp texts are eight hours ahead of UTC.
constexpr int kServerZoneHours = 8;
// Commands whose answer the queue waits for go at QoS 2.
constexpr int kCommandQos = 2;
constexpr int kUrlCapacity = 150;
}  // namespace

SendActionManager* SendActionManager::getInstance() {
    // Never deleted, so an HTTP callback, which comes back through getInstance, cannot meet a
    // destroyed queue.
    static SendActionManager* instance = new SendActionManager();
    return instance;
}

SendActionManager::SendActionManager() : _errorListener(new SendActionErrorListener()) {
    // The map holds a plain pointer and _errorListener owns the object, so replacing or removing
    // the entry does not delete it.
    _listeners[kErrorListenerName] = _errorListener.get();
}

// ---- queueing ----

void SendActionManager::pushToActionBuffer(const std::string& type, const StringBuilder* batch) {
    if (!batch) {
        eng::log("pushToActionBuffer without a batch; nothing queued");
        return;
    }
    auto item = std::make_unique<ActionBatch>();
    item->kind = ActionBatch::HTTP_ACTIONS;
    // Made once, when the batch is queued. Every later post reuses it, which is how the server can
    // tell a repeat from a new batch.
    item->uidOrTopic = eng::generateTimeUuid().toBase62Text();
    item->body = ActionPost::makeBody(account_user_id, item->uidOrTopic, type, batch->getData(),
                                      batch->getSize());
    _queue.push_back(std::move(item));
}

void SendActionManager::pushMQTTCommand(const std::string& topic, const std::string& message) {
    auto item = std::make_unique<ActionBatch>();
    item->kind = ActionBatch::MQTT_COMMAND;
    item->body = message;
    item->uidOrTopic = topic;
    _queue.push_back(std::move(item));
}

// The queue must not be empty. The caller receives ownership, so ignoring the result destroys the
// item.
std::unique_ptr<ActionBatch> SendActionManager::popHead() {
    std::unique_ptr<ActionBatch> head = std::move(_queue.front());
    _queue.pop_front();
    return head;
}

// ---- stepping ----

void SendActionManager::update(float dt) {
    _tickTimer += dt;
    // Runs even when nothing is in flight; it only counts after handleAction has zeroed it for a
    // new item.
    _inFlightTimer += dt;
    if (_status == IN_FLIGHT && _inFlightTimer >= kInFlightLimit) {
        // The status stays IN_FLIGHT, so a late answer is still accepted and ends the error. Until
        // then the return also keeps queue steps from running.
        throwNetworkError(kNetworkErrorCode);
        return;
    }
    if (_tickTimer >= kStepInterval) {
        // Zeroed, not reduced by the interval: a frame of 5 s gives one step, not two.
        _tickTimer = 0.0f;
        handleAction();
    }
}

void SendActionManager::sendAction() { handleAction(); }

// Does nothing unless an item waits and the status is READY, so it may be called at any moment
// without sending an item twice.
void SendActionManager::handleAction() {
    if (!_queue.empty() && _status == READY) {
        _inFlightTimer = 0.0f;
        // In flight before the hand-over, so an answer that arrives at once
        // finds its item in flight.
        _status = IN_FLIGHT;
        ActionBatch* head = _queue.front().get();
        if (head->kind == ActionBatch::MQTT_COMMAND) {
            MQTTManager::getInstance()->publish(head->uidOrTopic, head->body, kCommandQos);
        } else {
            postHead();
        }
    }
}

void SendActionManager::postHead() {
    ActionBatch* head = _queue.front().get();
    // Each post gets a new tag, retries included, so a late completion of an earlier try does not
    // match either. Tags wrap from INT_MAX to 1, which avoids overflow and never yields 0, the tag
    // of a batch not yet posted.
    _lastPostTag = _lastPostTag == INT_MAX ? 1 : _lastPostTag + 1;
    head->postTag = _lastPostTag;

    // Time and session are read at each post, not at queueing: a batch kept over a reconnect goes
    // out with the current session but its old uid.
    const std::string timeText = TimeUtil::converTimeToServerTimestamp(
        static_cast<long long>(ServerTimeManager::getInstance()->getServerTime()),
        kServerZoneHours);
    StringBuilder url(kUrlCapacity);
    ActionPost::writeUrl(&url, account_user_id, head->uidOrTopic, timeText,
                         ConnectServerManager::getInstance()->getUserSession());

    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(std::string(url.getData(), url.getSize()));
    request->setRequestType(eng::HttpRequest::Type::POST);
    request->setRequestData(head->body.data(), head->body.size());
    request->setTag(head->postTag);
    request->setResponseCallback([](eng::HttpClient* client, eng::HttpResponse* response) {
        SendActionManager::getInstance()->onHttpRequestCompleted(client, response);
    });
    eng::HttpClient* client = eng::HttpClient::getInstance();
    // Set before each send, so values changed by setData or setTimeout apply from the next post
    // on.
    client->setTimeoutForConnect(_connectTimeout);
    client->setTimeoutForRead(_readTimeout);
    client->send(request);
    // The URL carries the login token, so only its redacted form is logged.
    eng::log("Action url : %s",
             ActionPost::redactedUrl(account_user_id, head->uidOrTopic, timeText).c_str());
    eng::log("Action sent : %s", head->body.c_str());
}

// ---- answers ----

void SendActionManager::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response) return;
    // A completion of an earlier post (one whose queue was reset) must not
    // be taken as the answer of the batch now queued.
    if (_queue.empty() || _status != IN_FLIGHT ||
        _queue.front()->kind != ActionBatch::HTTP_ACTIONS ||
        _queue.front()->postTag != response->getTag()) {
        eng::log("Action response for a batch no longer in flight; ignored");
        return;
    }
    const long code = response->getResponseCode();
    // Both tests are needed: a reply that arrived with status 500, for example, is a failed post
    // too and counts as a retry.
    if (!response->isSucceed() || code != 200) {
        eng::log("Action post failed, code : %ld", code);
        onPostFailed();
        return;
    }
    eng::log("Action Response Code: %ld", code);
    const std::string body = response->getResponseDataString();
    eng::log("Action Response : %s", body.c_str());
    // A reply with status 200 but an unreadable body is handled like a failed post. The batch is
    // still at the head then, because dispatchAnswers removes it only after finding the array.
    if (!dispatchAnswers(body)) onPostFailed();
}

bool SendActionManager::dispatchAnswers(const std::string& body) {
    rapidjson::Document document;
    // Points into document, which therefore has to live until the loop below ends.
    const rapidjson::Value* answers = nullptr;
    if (JsonBody::parse(body.data(), body.size(), &document, "Action response")) {
        answers = JsonAccess::getArray(document, "data");
    }
    if (!answers) {
        // The server applies a uid once, so posting the batch again is safe.
        eng::log("Action response is not JSON with a \"data\" array; the batch goes again");
        return false;
    }
    // Delivered: off the queue before any listener runs, so a listener that
    // queues or resets finds the queue as it will stay.
    std::unique_ptr<ActionBatch> delivered = popHead();
    _status = READY;
    for (const rapidjson::Value& element : answers->GetArray()) {
        if (!element.IsObject()) {
            eng::log("Action answer entry is not an object; skipped");
            continue;
        }
        const int code = JsonAccess::getInt(element, "code");
        const std::string action = JsonAccess::optString(element, "action", "");
        // The action's own listener hears every code, success or not. A failure then goes to the
        // error listener as well.
        if (!action.empty()) {
            if (ActionResponseListener* listener = listenerFor(action)) {
                listener->onActionResponse(code, element);
            }
        }
        // Both 0 and 200 mean success. A refused action does not bring the batch back: it is
        // already off the queue, and the other entries are still handled.
        if (code != 0 && code != 200) {
            eng::log("Action error , code : %d", code);
            if (ActionResponseListener* listener = listenerFor(kErrorListenerName)) {
                listener->onActionResponse(code, element);
            }
        }
    }
    return true;
}

// Needs the failed batch at the head, which the caller's checks ensure.
void SendActionManager::onPostFailed() {
    ActionBatch* head = _queue.front().get();
    ++head->retries;
    // With the cap of 3, failures one to three set READY again and the fourth gives up, so a batch
    // is posted four times at most before that.
    if (head->retries > _maxRetryCount) {
        // The batch stays at the head: the server may never have seen it.
        giveUp(kNetworkErrorCode);
    } else {
        // The batch was not removed, so the next queue step posts it again.
        _status = READY;
    }
}

void SendActionManager::onMQTTResponse(int code) {
    // A stray or repeated answer must not take an action batch off the queue.
    if (_queue.empty() || _status != IN_FLIGHT ||
        _queue.front()->kind != ActionBatch::MQTT_COMMAND) {
        eng::log("MQTT answer %d without a command in flight; ignored", code);
        return;
    }
    // Answered either way: a refused command is not sent again.
    popHead();
    if (code == 0) {
        _status = READY;
    } else {
        // Only the refused command is gone; the items behind it stay queued under FAILED.
        giveUp(code);
    }
}

void SendActionManager::giveUp(int code) {
    // Set before the error is shown, so that a listener which resets or revives the queue during
    // the call is not overwritten afterwards.
    _status = FAILED;
    throwNetworkError(code);
}

void SendActionManager::retryKeptBatches() {
    // In any other status the head may be in flight, and setting READY would post it a second
    // time.
    if (_status != FAILED) return;
    takeUpKeptBatches();
    handleAction();
}

void SendActionManager::takeUpKeptBatches() {
    // A broker command carries no uid, so sending it again could apply it
    // twice, and its answer comes over the broker link, which a reloading
    // game opens only after its bundle; that bundle shows the player the
    // server's state without it.
    const size_t before = _queue.size();
    _queue.erase(std::remove_if(_queue.begin(), _queue.end(),
                                [](const std::unique_ptr<ActionBatch>& item) {
                                    return item->kind == ActionBatch::MQTT_COMMAND;
                                }),
                 _queue.end());
    if (_queue.size() != before) {
        eng::log("%zu broker commands dropped with the queue that gave up", before - _queue.size());
    }
    eng::log("Action queue takes up %zu kept batches again", _queue.size());
    // Without this, a batch that had used up its retries would give up again at its first new
    // failure.
    for (const std::unique_ptr<ActionBatch>& item : _queue) item->retries = 0;
    _status = READY;
}

// Only reports: queue and status stay as they are, so code outside the queue, such as the broker's
// Disconnected state, can use it too.
void SendActionManager::throwNetworkError(int code) {
    eng::log("Action error , code : %d", code);
    rapidjson::Document document;
    document.SetObject();
    const std::string text = std::to_string(code);
    // Given the allocator, the value copies the text. The document lives only for this call, so a
    // listener must not keep a reference to it.
    document.AddMember("code", rapidjson::Value(text.c_str(), document.GetAllocator()),
                       document.GetAllocator());
    if (ActionResponseListener* listener = listenerFor(kErrorListenerName)) {
        listener->onActionResponse(code, document);
    }
}

// ---- settings ----

void SendActionManager::setData(int retryCap, int connectTimeout, int readTimeout) {
    _maxRetryCount = retryCap;
    _connectTimeout = connectTimeout;
    _readTimeout = readTimeout;
    // Comes after the new settings are stored, so the kept batches run under them. In other
    // statuses the queue is left alone.
    if (_status == FAILED) takeUpKeptBatches();
}

// _lastPostTag and the listeners are kept. Because the tags run on, the completion of a post made
// before the reset cannot match a batch queued after it.
void SendActionManager::reset() {
    _maxRetryCount = kDefaultMaxRetryCount;
    _connectTimeout = kDefaultTimeout;
    _readTimeout = kDefaultTimeout;
    _queue.clear();
    _status = READY;
    _tickTimer = 0.0f;
    _inFlightTimer = 0.0f;
}

void SendActionManager::setTimeout(int connectTimeout, int readTimeout) {
    _connectTimeout = connectTimeout;
    _readTimeout = readTimeout;
}

void SendActionManager::setActionResponseListener(const std::string& actionName,
                                                  ActionResponseListener* listener) {
    if (listener) {
        _listeners[actionName] = listener;
    } else {
        _listeners.erase(actionName);
    }
}

// Null when no listener is registered, which callers must check.
ActionResponseListener* SendActionManager::listenerFor(const std::string& actionName) const {
    auto it = _listeners.find(actionName);
    return it == _listeners.end() ? nullptr : it->second;
}
