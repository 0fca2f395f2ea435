/*
 * Starts and stops the server and runs the two one-off commands. runServer() loads the data set,
 * prepares the database, connects to the broker unless told not to, and then serves HTTP until a
 * signal arrives; each stage relies on the ones before it. HTTP routes and MQTT commands share one
 * ServerCore. The run functions return 0 on success and 2 when they cannot do their work, with the
 * reason logged.
 */
#include "server/src/game_server.h"

#include "server/src/accounts.h"
#include "server/src/broker_auth.h"
#include "server/src/data_set.h"
#include "server/src/demo_export.h"
#include "server/src/guarded_http_server.h"
#include "server/src/guild_repo.h"
#include "server/src/http_routes.h"
#include "server/src/mqtt_commands.h"
#include "server/src/mqtt_link.h"
#include "server/src/schema.h"
#include "server/src/server_core.h"
#include "server/src/server_options.h"
#include "server/src/time_text.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

namespace farmsrv {
namespace {

constexpr int kBrokerWaitMs = 5000;

bool loadData(const ServerOptions& o, DataSet& data) {
    std::vector<std::string> errors;
    if (data.load(o.dataDir, errors)) {
        return true;
    }
    for (const std::string& e : errors) {
        logLine("data set: " + e);
    }
    logLine("the data set in " + o.dataDir + " has " + std::to_string(errors.size()) +
            " problem(s); not starting");
    return false;
}

bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

void logLine(const std::string& line) {
    // One write per line keeps lines of different threads apart.
    std::fprintf(stderr, "farm_server: %s\n", line.c_str());
}

// Writes the logins in the database to the broker's file as a whole, where addBrokerLogin()
// appends a single one. In both, a failure is logged and not passed on, so the caller carries on.
void ServerCore::syncBrokerLogins() {
    std::string error;
    if (!broker.rewrite(brokerLogins(db), &error)) {
        logLine("broker logins: " + error);
    }
}

Database& ServerCore::readConnection() {
    // One server per process, so one connection per thread serves it.
    thread_local std::unique_ptr<Database> connection;
    // The first call on a thread opens its connection, and later calls reuse it until the thread
    // ends. dbPath must be set by then.
    if (!connection) {
        connection = std::make_unique<Database>();
        connection->open(dbPath);
    }
    return *connection;
}

void ServerCore::addBrokerLogin(const std::string& user, const std::string& hash) {
    std::string error;
    if (!broker.append(user, hash, &error)) {
        logLine("broker logins: " + error);
    }
}

int runServer(const ServerOptions& o) {
    // Signals are taken by one thread with sigwait, so they must be blocked
    // before any other thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DataSet data;
    if (!loadData(o, data)) {
        return 2;
    }
    ServerCore core(data, BrokerAuth(o.brokerPasswordFile, o.brokerPid, o.brokerPort, o.mqttUser,
                                     o.mqttPassword));
    core.commandLimiter = RateLimiter(o.commands);
    try {
        core.db.open(o.dbPath);
        core.dbPath = o.dbPath;
        // The tables must exist before the seeding fills them, and the logins are read from the
        // database last. An exception from any of these steps ends the start.
        createSchema(core.db);
        seedGuilds(core.db, data);
        seedNpcFarm(core.db, data, core.now());
        core.syncBrokerLogins();
    } catch (const std::exception& e) {
        logLine(std::string("database: ") + e.what());
        return 2;
    }

    std::unique_ptr<MqttLink> mqtt;
    if (!o.noMqtt) {
        // The handler captures the pointer itself by reference, as the link does not exist yet
        // when the handler is made. start() comes after the assignment, so the pointer is set once
        // the link runs.
        mqtt = std::make_unique<MqttLink>(
            o.brokerHost, o.brokerPort, o.mqttUser, o.mqttPassword,
            [&core, &mqtt](const std::string& topic, const std::string& payload) {
                handleMqttCommand(core, *mqtt, topic, payload);
            });
        std::string error;
        if (!mqtt->start(&error)) {
            logLine(error);
            return 2;
        }
        // A slow broker is no reason to give up: only a failed start() ends the server, while
        // running out of this wait is just logged.
        if (!mqtt->waitSubscribed(kBrokerWaitMs)) {
            logLine("the broker at " + o.brokerHost + ":" + std::to_string(o.brokerPort) +
                    " has not answered yet; the responder keeps trying");
        }
    }

    GuardedHttpServer http(o.http);
    installRoutes(http, core);
    // With a configured port of 0 the system picks one, and `port` holds the real number. Binding
    // before the signal thread exists lets a failure return without a thread left to join.
    const int port = http.bindTo(o.httpHost, o.httpPort);
    if (port <= 0) {
        logLine("cannot listen on " + o.httpHost + ":" + std::to_string(o.httpPort));
        return 2;
    }
    std::printf("farm_server: listening on http://%s:%d/ (broker %s:%d)\n", o.httpHost.c_str(),
                port, o.brokerHost.c_str(), o.brokerPort);
    // Output to a pipe or file is buffered, so without the flush a program waiting for this line
    // might not see it.
    std::fflush(stdout);

    std::thread stopper([&http, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        http.stop();
    });
    // Blocks until the signal thread calls stop() or the listener fails.
    http.listen_after_bind();
    logLine("stopping");
    if (mqtt) {
        mqtt->stop();
    }
    // Wake the signal thread if the listener ended on its own.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // A thread that has finished but is not yet joined still has a valid handle, so the signal
    // above does no harm after a normal stop.
    stopper.join();
    return 0;
}

int runExportDemo(const ServerOptions& o) {
    DataSet data;
    if (!loadData(o, data)) {
        return 2;
    }
    std::string error;
    // Without a directory the export is not tried and `error` stays empty, which is why the
    // message is chosen again below.
    if (o.outDir.empty() || !exportDemoFiles(data, o.outDir, &error)) {
        logLine(o.outDir.empty() ? "export-demo needs --out DIR" : error);
        return 2;
    }
    std::printf("farm_server: wrote %s/staticData.txt and %s/userData.txt\n", o.outDir.c_str(),
                o.outDir.c_str());
    return 0;
}

int runBrokerConfig(const ServerOptions& o) {
    if (o.outDir.empty() || o.mqttPassword.empty()) {
        logLine("broker-config needs --out DIR and --mqtt-password");
        return 2;
    }
    const std::string passwd = o.outDir + "/passwd";
    const std::string acl = o.outDir + "/acl";
    // Each temporary stream closes at the end of its statement, so the file is flushed before the
    // next step.
    std::ofstream(o.outDir + "/mosquitto.conf") << brokerConfigText(o.brokerPort, passwd, acl);
    std::ofstream(acl) << brokerAclText(o.mqttUser);
    std::vector<std::pair<std::string, std::string>> logins;
    // Opening would create a missing database, so the file is looked for first. Without one the
    // login list stays empty and the password file is still written.
    if (fileExists(o.dbPath)) {
        Database db;
        db.open(o.dbPath);
        createSchema(db);
        logins = brokerLogins(db);
    }
    std::string error;
    BrokerAuth auth(passwd, 0, 0, o.mqttUser, o.mqttPassword);
    if (!auth.rewrite(logins, &error)) {
        logLine(error);
        return 2;
    }
    std::printf("farm_server: wrote %s/mosquitto.conf, acl and passwd\n", o.outDir.c_str());
    return 0;
}

}  // namespace farmsrv
