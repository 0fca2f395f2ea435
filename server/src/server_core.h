// What the HTTP routes and the MQTT responder share: the database, the data
// set, one lock that serialises every change, and the broker's logins.
#pragma once

#include "server/src/broker_auth.h"
#include "server/src/database.h"
#include "server/src/rate_limiter.h"
#include "server/src/time_text.h"

#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <utility>

namespace farmsrv {

class DataSet;

// Publishes on the broker; implemented by the MQTT link.
class Publisher {
public:
    virtual ~Publisher() = default;
    virtual void publish(const std::string& topic, const std::string& payload, int qos) = 0;
};

struct ServerCore {
    ServerCore(const DataSet& dataSet, BrokerAuth brokerAuth)
        : data(dataSet), broker(std::move(brokerAuth)), random(std::random_device{}()) {}

    const DataSet& data;
    // The writers' connection: batches, commands and registrations, under `mutex`.
    Database db;
    std::string dbPath;
    BrokerAuth broker;
    std::mt19937 random;
    // One request or command at a time: the state of two players may change
    // together (a purchase), and SQLite has one writer anyway.
    std::mutex mutex;
    // Each player's MQTT commands, taken under `mutex`.
    RateLimiter commandLimiter;

    // This thread's own connection to the database, for reads that take no lock.
    Database& readConnection();

    // The server clock: every finish time, cool-down and timestamp text is on it.
    int64_t now() const { return wallClockMs(); }

    // Rewrites the broker's password file from the accounts; logs a failure.
    void syncBrokerLogins();
    // Adds a new account's login to the broker's password file; logs a failure.
    void addBrokerLogin(const std::string& user, const std::string& hash);
};

// One log line on stderr, prefixed with the program name.
void logLine(const std::string& line);

}  // namespace farmsrv
