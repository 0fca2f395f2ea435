/*
 * Runs one MQTT connection on a libmosquitto background thread and turns its callbacks into
 * blocking calls for a test. The callbacks store the CONNACK code, a count of SUBACKs and the
 * received messages under mutex_, then notify changed_; connect, subscribe and waitForMessages
 * sleep on changed_ until what they need is there or the time runs out. A connect has to succeed
 * before subscribe can. Messages pile up, across reconnects too, until clear is called.
 */
#include "tests/server/mqtt_client.h"

#include <mosquitto.h>

#include <chrono>
#include <thread>

namespace servertest {
namespace {

struct LibInit {
    LibInit() { mosquitto_lib_init(); }
};

}  // namespace

MqttTestClient::MqttTestClient(const std::string& clientId) : clientId_(clientId) {
    static LibInit init;
}

MqttTestClient::~MqttTestClient() { disconnect(); }

// The network thread has to end before the client is freed, since its callbacks use this object
// and the client. The null check lets connect and the destructor call this at any time.
void MqttTestClient::disconnect() {
    if (client_ != nullptr) {
        mosquitto_disconnect(client_);
        mosquitto_loop_stop(client_, true);
        mosquitto_destroy(client_);
        client_ = nullptr;
    }
}

int MqttTestClient::connect(int port, const std::string& user, const std::string& password,
                            int timeoutMs) {
    disconnect();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connack_ = -1;
        subscriptions_ = 0;
    }
    // Clean session, as the game connects.
    client_ = mosquitto_new(clientId_.c_str(), true, this);
    mosquitto_username_pw_set(client_, user.c_str(), password.c_str());
    // The callbacks are set before the loop starts, so that a fast CONNACK cannot slip past them.
    mosquitto_connect_callback_set(client_, &MqttTestClient::onConnect);
    mosquitto_subscribe_callback_set(client_, &MqttTestClient::onSubscribe);
    mosquitto_message_callback_set(client_, &MqttTestClient::onMessage);
    mosquitto_connect_async(client_, "127.0.0.1", port, 30);
    mosquitto_loop_start(client_);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return connack_ >= 0; });
    // The lock is released before disconnect, which waits for the network thread: a callback
    // blocked on mutex_ would keep that thread from ending.
    const int rc = connack_;
    lock.unlock();
    if (rc != 0) {
        disconnect();
    }
    return rc;
}

int MqttTestClient::connectWithin(int port, const std::string& user, const std::string& password,
                                  int timeoutMs) {
    // The deadline is checked between attempts, so the call can overrun it: with 5000 ms, an
    // attempt begun at 4900 may last until 6900.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int rc = -1;
    while (std::chrono::steady_clock::now() < deadline) {
        rc = connect(port, user, password, 2000);
        if (rc == 0) {
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return rc;
}

bool MqttTestClient::subscribe(const std::string& topic, int qos, int timeoutMs) {
    int before = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Read before the request goes out, so that a SUBACK arriving at once still counts as
        // newer.
        before = subscriptions_;
    }
    if (client_ == nullptr ||
        mosquitto_subscribe(client_, nullptr, topic.c_str(), qos) != MOSQ_ERR_SUCCESS) {
        return false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return subscriptions_ > before; });
}

void MqttTestClient::publish(const std::string& topic, const std::string& payload, int qos) {
    // This hands the message to the library and does not wait for delivery; tests wait for the
    // answer instead.
    mosquitto_publish(client_, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                      payload.data(), qos, false);
}

bool MqttTestClient::waitForMessages(size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return messages_.size() >= count; });
}

std::vector<MqttMessage> MqttTestClient::messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
}

std::vector<MqttMessage> MqttTestClient::messagesOn(const std::string& topic) {
    std::vector<MqttMessage> out;
    for (const MqttMessage& m : messages()) {
        if (m.topic == topic) {
            out.push_back(m);
        }
    }
    return out;
}

void MqttTestClient::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
}

void MqttTestClient::onConnect(mosquitto*, void* self, int rc) {
    auto* c = static_cast<MqttTestClient*>(self);
    {
        std::lock_guard<std::mutex> lock(c->mutex_);
        c->connack_ = rc;
    }
    c->changed_.notify_all();
}

void MqttTestClient::onSubscribe(mosquitto*, void* self, int, int, const int*) {
    auto* c = static_cast<MqttTestClient*>(self);
    {
        std::lock_guard<std::mutex> lock(c->mutex_);
        ++c->subscriptions_;
    }
    c->changed_.notify_all();
}

void MqttTestClient::onMessage(mosquitto*, void* self, const mosquitto_message* m) {
    auto* c = static_cast<MqttTestClient*>(self);
    {
        std::lock_guard<std::mutex> lock(c->mutex_);
        // The library frees the message once the callback returns, so topic and payload are
        // copied. An empty payload may come with a null pointer, which is not read.
        c->messages_.push_back({m->topic, m->payloadlen > 0
                                              ? std::string(static_cast<const char*>(m->payload),
                                                            static_cast<size_t>(m->payloadlen))
                                              : std::string()});
    }
    c->changed_.notify_all();
}

}  // namespace servertest
