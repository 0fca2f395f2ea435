// A broker client for the tests, on libmosquitto's network thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct mosquitto;
struct mosquitto_message;

namespace servertest {

struct MqttMessage {
    std::string topic;
    std::string payload;
};

class MqttTestClient {
public:
    explicit MqttTestClient(const std::string& clientId);
    ~MqttTestClient();
    MqttTestClient(const MqttTestClient&) = delete;
    MqttTestClient& operator=(const MqttTestClient&) = delete;

    // The broker's CONNACK code (0 accepted, 5 not authorised), or -1 without an answer in time.
    int connect(int port, const std::string& user, const std::string& password, int timeoutMs);
    // Keeps trying while the broker refuses, for logins it has yet to load.
    int connectWithin(int port, const std::string& user, const std::string& password,
                      int timeoutMs);
    bool subscribe(const std::string& topic, int qos, int timeoutMs);
    void publish(const std::string& topic, const std::string& payload, int qos);

    // Waits until at least `count` messages have arrived.
    bool waitForMessages(size_t count, int timeoutMs);
    std::vector<MqttMessage> messages();
    // Messages on one topic.
    std::vector<MqttMessage> messagesOn(const std::string& topic);
    void clear();

private:
    static void onConnect(mosquitto*, void* self, int rc);
    static void onSubscribe(mosquitto*, void* self, int, int, const int*);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* m);
    void disconnect();

    std::string clientId_;
    mosquitto* client_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    int connack_ = -1;
    int subscriptions_ = 0;
    std::vector<MqttMessage> messages_;
};

}  // namespace servertest
