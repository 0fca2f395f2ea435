// The server's side of the broker in the link's tests: reads what the game
// publishes and publishes what the server would. Runs on libmosquitto's own
// network thread, so it answers while the game's frames are stopped.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct mosquitto;
struct mosquitto_message;

namespace mqtttest {

struct ObservedMessage {
    std::string topic;
    std::string payload;
    int qos = 0;
    bool retain = false;
};

class BrokerObserver {
public:
    BrokerObserver();
    ~BrokerObserver();
    BrokerObserver(const BrokerObserver&) = delete;
    BrokerObserver& operator=(const BrokerObserver&) = delete;

    // Logs in as the server's login; true once the broker has accepted.
    bool connect(int port);
    // True once the broker has acknowledged.
    bool subscribe(const std::string& topic, int qos);
    // True once the broker has taken the message (QoS 1).
    bool publish(const std::string& topic, const std::string& payload);

    std::vector<ObservedMessage> messages();
    std::vector<std::string> payloadsOn(const std::string& topic);

private:
    static void acknowledge(void* self, int mid);
    static void onConnect(mosquitto*, void* self, int rc);
    static void onSubscribe(mosquitto*, void* self, int mid, int, const int*);
    static void onPublish(mosquitto*, void* self, int mid);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message);
    template <class Predicate>
    bool waitFor(Predicate done);

    mosquitto* _client = nullptr;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _connack = -1;
    std::vector<int> _acknowledged;
    std::vector<ObservedMessage> _messages;
};

}  // namespace mqtttest
