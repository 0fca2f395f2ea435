// The responder's connection to the broker, on libmosquitto's own network
// thread: it subscribes the request topics and hands each message on.
#pragma once

#include "server/src/server_core.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

struct mosquitto;
struct mosquitto_message;

namespace farmsrv {

class MqttLink : public Publisher {
public:
    using MessageHandler =
        std::function<void(const std::string& topic, const std::string& payload)>;

    MqttLink(std::string host, int port, std::string user, std::string password,
             MessageHandler onMessage);
    ~MqttLink() override;
    MqttLink(const MqttLink&) = delete;
    MqttLink& operator=(const MqttLink&) = delete;

    // Starts the network thread; it connects, and reconnects after a loss, by itself.
    bool start(std::string* error);
    void stop();
    // True once the broker has confirmed the subscription of the request topics.
    bool waitSubscribed(int timeoutMs);

    void publish(const std::string& topic, const std::string& payload, int qos) override;

private:
    static void onConnect(mosquitto* m, void* self, int rc);
    static void onDisconnect(mosquitto* m, void* self, int rc);
    static void onMessage(mosquitto* m, void* self, const mosquitto_message* message);
    static void onSubscribe(mosquitto* m, void* self, int mid, int count, const int* granted);

    std::string host_;
    int port_;
    std::string user_;
    std::string password_;
    MessageHandler onMessage_;
    mosquitto* client_ = nullptr;
    std::mutex readyMutex_;
    std::condition_variable ready_;
    bool subscribed_ = false;
};

}  // namespace farmsrv
