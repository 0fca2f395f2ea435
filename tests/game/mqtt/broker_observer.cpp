/*
 * Turns libmosquitto's callbacks into calls that block until the broker has answered. The
 * callbacks store what arrived under the mutex and notify, while the calling thread sleeps in
 * waitFor() until its condition on that stored state holds. connect() has to succeed first, since
 * it starts the network thread that brings the later acknowledgements.
 */
#include "tests/game/mqtt/broker_observer.h"

#include <mosquitto.h>

#include <algorithm>
#include <chrono>

#include "tests/game/mqtt/broker_process.h"

namespace mqtttest {
namespace {
constexpr auto kWait = std::chrono::seconds(5);
}  // namespace

BrokerObserver::BrokerObserver() {
    mosquitto_lib_init();
    // With no id given and a clean session, the library makes up an id, so several observers can
    // share one broker. The last argument comes back as `self` in the callbacks.
    _client = mosquitto_new(nullptr, true, this);
    mosquitto_connect_callback_set(_client, onConnect);
    mosquitto_subscribe_callback_set(_client, onSubscribe);
    mosquitto_publish_callback_set(_client, onPublish);
    mosquitto_message_callback_set(_client, onMessage);
}

BrokerObserver::~BrokerObserver() {
    mosquitto_disconnect(_client);
    // Joins the network thread before the client is destroyed, because its callbacks use this
    // object's members.
    mosquitto_loop_stop(_client, true);
    mosquitto_destroy(_client);
}

// The condition runs with _mutex held, so it reads the guarded fields directly and must not lock
// again. It is tested before sleeping, so an answer that came early is not missed.
template <class Predicate>
bool BrokerObserver::waitFor(Predicate done) {
    std::unique_lock<std::mutex> lock(_mutex);
    return _changed.wait_for(lock, kWait, done);
}

bool BrokerObserver::connect(int port) {
    mosquitto_username_pw_set(_client, kServerUser, kServerPassword);
    if (mosquitto_connect(_client, "127.0.0.1", port, 30) != MOSQ_ERR_SUCCESS) return false;
    if (mosquitto_loop_start(_client) != MOSQ_ERR_SUCCESS) return false;
    // _connack is -1 until the broker answers. A refusal such as 5 ends the wait at once and gives
    // false.
    return waitFor([this] { return _connack >= 0; }) && _connack == 0;
}

bool BrokerObserver::subscribe(const std::string& topic, int qos) {
    int mid = 0;
    if (mosquitto_subscribe(_client, &mid, topic.c_str(), qos) != MOSQ_ERR_SUCCESS) return false;
    return waitFor([&] {
        return std::find(_acknowledged.begin(), _acknowledged.end(), mid) != _acknowledged.end();
    });
}

bool BrokerObserver::publish(const std::string& topic, const std::string& payload) {
    int mid = 0;
    if (mosquitto_publish(_client, &mid, topic.c_str(), static_cast<int>(payload.size()),
                          payload.data(), 1, false) != MOSQ_ERR_SUCCESS) {
        return false;
    }
    return waitFor([&] {
        return std::find(_acknowledged.begin(), _acknowledged.end(), mid) != _acknowledged.end();
    });
}

std::vector<ObservedMessage> BrokerObserver::messages() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Returns a copy, so the caller can walk through it while the network thread appends.
    return _messages;
}

std::vector<std::string> BrokerObserver::payloadsOn(const std::string& topic) {
    std::vector<std::string> payloads;
    for (const ObservedMessage& m : messages()) {
        if (m.topic == topic) payloads.push_back(m.payload);
    }
    return payloads;
}

void BrokerObserver::onConnect(mosquitto*, void* self, int rc) {
    auto* observer = static_cast<BrokerObserver*>(self);
    std::lock_guard<std::mutex> lock(observer->_mutex);
    observer->_connack = rc;
    observer->_changed.notify_all();
}

// Subscriptions and publications share one list, as the library numbers both from the same
// counter.
void BrokerObserver::acknowledge(void* self, int mid) {
    auto* observer = static_cast<BrokerObserver*>(self);
    std::lock_guard<std::mutex> lock(observer->_mutex);
    observer->_acknowledged.push_back(mid);
    observer->_changed.notify_all();
}

void BrokerObserver::onSubscribe(mosquitto*, void* self, int mid, int, const int*) {
    acknowledge(self, mid);
}

void BrokerObserver::onPublish(mosquitto*, void* self, int mid) { acknowledge(self, mid); }

void BrokerObserver::onMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto* observer = static_cast<BrokerObserver*>(self);
    ObservedMessage m;
    // The library frees the message after the callback, so topic and payload are copied; the
    // explicit length keeps zero bytes.
    m.topic = message->topic;
    m.payload.assign(static_cast<const char*>(message->payload),
                     static_cast<size_t>(message->payloadlen));
    m.qos = message->qos;
    m.retain = message->retain;
    std::lock_guard<std::mutex> lock(observer->_mutex);
    observer->_messages.push_back(m);
    observer->_changed.notify_all();
}

}  // namespace mqtttest
