/*
 * Joins libmosquitto's C callbacks to a C++ message handler and sends answers out through the same
 * client. start() passes this as the callbacks' user data, which each static callback that needs
 * the object casts back. A successful connection leads to a subscription request, and its
 * acknowledgement wakes waitSubscribed(). Messages reach the handler on the library's thread, so
 * whatever the handler shares with other threads needs its own locking.
 */
#include "server/src/mqtt_link.h"

#include "server/src/mqtt_commands.h"

#include <mosquitto.h>

namespace farmsrv {

MqttLink::MqttLink(std::string host, int port, std::string user, std::string password,
                   MessageHandler onMessage)
    : host_(std::move(host)),
      port_(port),
      user_(std::move(user)),
      password_(std::move(password)),
      onMessage_(std::move(onMessage)) {}

MqttLink::~MqttLink() { stop(); }

// A failure after the client exists leaves it in client_, where stop() or the destructor frees it.
bool MqttLink::start(std::string* error) {
    mosquitto_lib_init();
    // A lasting session: commands published while the server restarts wait at
    // the broker instead of being lost.
    client_ = mosquitto_new(user_.c_str(), false, this);
    if (client_ == nullptr) {
        *error = "cannot create the MQTT client";
        return false;
    }
    mosquitto_username_pw_set(client_, user_.c_str(), password_.c_str());
    // The callbacks are set before the loop starts, so the very first connection already
    // subscribes.
    mosquitto_connect_callback_set(client_, &MqttLink::onConnect);
    mosquitto_disconnect_callback_set(client_, &MqttLink::onDisconnect);
    mosquitto_message_callback_set(client_, &MqttLink::onMessage);
    mosquitto_subscribe_callback_set(client_, &MqttLink::onSubscribe);
    // Waits grow by 1 second per failed attempt up to 5 seconds; false turns exponential growth
    // off.
    mosquitto_reconnect_delay_set(client_, 1, 5, false);
    int rc = mosquitto_connect_async(client_, host_.c_str(), port_, 30);
    // MOSQ_ERR_ERRNO is a system error, such as a broker not yet listening; the network thread
    // retries it.
    if (rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_ERRNO) {
        *error = std::string("MQTT connect: ") + mosquitto_strerror(rc);
        return false;
    }
    rc = mosquitto_loop_start(client_);
    if (rc != MOSQ_ERR_SUCCESS) {
        *error = std::string("MQTT loop: ") + mosquitto_strerror(rc);
        return false;
    }
    return true;
}

void MqttLink::stop() {
    if (client_ == nullptr) {
        return;
    }
    // Disconnecting first keeps the thread from reconnecting, and the thread must end before the
    // client it uses is destroyed.
    mosquitto_disconnect(client_);
    mosquitto_loop_stop(client_, true);
    mosquitto_destroy(client_);
    client_ = nullptr;
    mosquitto_lib_cleanup();
}

void MqttLink::publish(const std::string& topic, const std::string& payload, int qos) {
    // Never retained: a retained answer would come again at every subscription.
    int rc = mosquitto_publish(client_, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                               payload.data(), qos, false);
    if (rc != MOSQ_ERR_SUCCESS) {
        logLine("mqtt: publish on " + topic + " failed: " + mosquitto_strerror(rc));
    }
}

void MqttLink::onConnect(mosquitto* m, void* self, int rc) {
    auto* link = static_cast<MqttLink*>(self);
    if (rc != 0) {
        logLine(std::string("mqtt: the broker refused the responder: ") +
                mosquitto_connack_string(rc));
        return;
    }
    // Subscribing here rather than in start() renews the request after each reconnection.
    mosquitto_subscribe(m, nullptr, requestTopicPattern().c_str(), 2);
    logLine("mqtt: connected to " + link->host_ + ":" + std::to_string(link->port_));
}

void MqttLink::onSubscribe(mosquitto*, void* self, int, int, const int*) {
    auto* link = static_cast<MqttLink*>(self);
    {
        // Setting the flag under the mutex means a waiter cannot miss the wake-up between its
        // check and its sleep.
        std::lock_guard<std::mutex> lock(link->readyMutex_);
        link->subscribed_ = true;
    }
    link->ready_.notify_all();
}

bool MqttLink::waitSubscribed(int timeoutMs) {
    std::unique_lock<std::mutex> lock(readyMutex_);
    return ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return subscribed_; });
}

void MqttLink::onDisconnect(mosquitto*, void*, int rc) {
    // Zero means that stop() asked for the disconnection.
    if (rc != 0) {
        logLine("mqtt: connection lost; reconnecting");
    }
}

void MqttLink::onMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto* link = static_cast<MqttLink*>(self);
    const std::string topic = message->topic != nullptr ? message->topic : "";
    // The payload carries its length and no promised terminator; the copy outlives the library's
    // message.
    const std::string payload = message->payloadlen > 0
                                    ? std::string(static_cast<const char*>(message->payload),
                                                  static_cast<size_t>(message->payloadlen))
                                    : std::string();
    link->onMessage_(topic, payload);
}

}  // namespace farmsrv
