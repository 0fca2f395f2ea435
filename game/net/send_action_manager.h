#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

class ActionResponseListener;
class StringBuilder;

namespace eng {
class HttpClient;
class HttpResponse;
}  // namespace eng

// One item of the sending queue.
struct ActionBatch {
    enum Kind { HTTP_ACTIONS = 0, MQTT_COMMAND = 1 };

    Kind kind = HTTP_ACTIONS;
    // HTTP: the "d=" body; MQTT: the command's JSON text.
    std::string body;
    // HTTP: the batch uid, also in the body; MQTT: the topic.
    std::string uidOrTopic;
    // Failed posts of this batch so far.
    int retries = 0;
    // The tag of this batch's latest post, so that only its own completion
    // is taken as its answer.
    int postTag = 0;
};

// Delivers what the client reports to the server strictly one item at a
// time, in queue order: action batches posted over HTTP and broker commands
// whose answer must arrive before the next item goes. A failed post is sent
// again with the same uid (the server applies a uid once) up to the retry
// cap; beyond it, or when an item has been in flight for 120 s, the queue
// gives up with network error 99, shown by the error popup.
//
// A queue that gave up sends nothing more but keeps every action batch not
// yet answered, those queued later too: they are the player's actions. The
// reconnect's start-up sequence posts them again, under their own uids,
// before it fetches the bundle the farm is rebuilt from.
//
// Game thread only.
class SendActionManager {
public:
    enum Status { IN_FLIGHT = 0, READY = 1, FAILED = 2 };

    static constexpr int kNetworkErrorCode = 99;
    static constexpr float kStepInterval = 2.0f;     // seconds between queue steps
    static constexpr float kInFlightLimit = 120.0f;  // seconds an item may wait for its answer
    static constexpr int kDefaultMaxRetryCount = 3;
    static constexpr int kDefaultTimeout = 20;  // seconds, connect and read
    static constexpr const char kErrorListenerName[] = "ErrorListener";

    static SendActionManager* getInstance();
    SendActionManager(const SendActionManager&) = delete;
    SendActionManager& operator=(const SendActionManager&) = delete;

    // Wraps the comma-joined actions in the envelope with a fresh batch uid
    // and queues them; type is "general" or "transition".
    void pushToActionBuffer(const std::string& type, const StringBuilder* batch);
    // Queues a broker command; it is published with QoS 2 in its turn and
    // holds the queue until onMQTTResponse.
    void pushMQTTCommand(const std::string& topic, const std::string& message);

    // Every frame: a queue step every 2 s; error 99, every frame, while an
    // item has waited 120 s or more for its answer.
    void update(float dt);
    // One queue step now.
    void sendAction();

    // After a reconnect's login: a queue that gave up takes its kept batches
    // up again, each with a fresh count of retries, and posts the head now.
    // Nothing changes otherwise; in particular an item still in flight is
    // left to its own answer, so no batch is ever posted twice at once.
    void retryKeptBatches();
    // From the start-up bundle: stores the values; the queued items stay,
    // and a queue that gave up takes its kept batches up again (at the next
    // step), so they are not left unsent behind a farm that runs on.
    void setData(int retryCap, int connectTimeout, int readTimeout);
    // The queue as a new process has it: nothing queued, ready, the default
    // settings (for tests and tools that start from nothing; the game's own
    // restarts keep the queue).
    void reset();
    void setMaxRetryCount(int count) { _maxRetryCount = count; }
    void setTimeout(int connectTimeout, int readTimeout);

    // True when nothing waits and nothing is in flight.
    bool isHandleAllActionBatch() const { return _queue.empty() && _status == READY; }
    Status getStatus() const { return _status; }
    size_t getQueueLength() const { return _queue.size(); }

    // Registers or replaces (null removes) the listener of an action name.
    // Listeners are not owned.
    void setActionResponseListener(const std::string& actionName, ActionResponseListener* listener);

    // The answer to the broker command in flight: 0 delivers it, any other
    // code fails the queue. Ignored unless a command is in flight.
    void onMQTTResponse(int code);
    // Hands {"code":"<code>"} to the "ErrorListener".
    void throwNetworkError(int code);
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

private:
    SendActionManager();

    void handleAction();
    void postHead();
    std::unique_ptr<ActionBatch> popHead();
    void onPostFailed();
    // Stops sending; the error popup shows the code.
    void giveUp(int code);
    void takeUpKeptBatches();
    // False when the body is not a JSON object with a "data" array.
    bool dispatchAnswers(const std::string& body);
    ActionResponseListener* listenerFor(const std::string& actionName) const;

    int _maxRetryCount = kDefaultMaxRetryCount;
    int _connectTimeout = kDefaultTimeout;
    int _readTimeout = kDefaultTimeout;
    Status _status = READY;
    std::deque<std::unique_ptr<ActionBatch>> _queue;
    float _tickTimer = 0.0f;
    float _inFlightTimer = 0.0f;
    int _lastPostTag = 0;
    std::map<std::string, ActionResponseListener*> _listeners;
    std::unique_ptr<ActionResponseListener> _errorListener;
};
