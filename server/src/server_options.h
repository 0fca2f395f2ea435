// Command-line options of farm_server.
#pragma once

#include "server/src/http_limits.h"
#include "server/src/rate_limiter.h"

#include <sys/types.h>
#include <string>

namespace farmsrv {

struct ServerOptions {
    enum class Mode { Serve, ExportDemo, BrokerConfig };
    Mode mode = Mode::Serve;

    std::string httpHost = "127.0.0.1";
    int httpPort = 8080;  // 0: pick a free port and print it
    std::string dbPath = "farm.db";
    std::string dataDir = "server/data";
    std::string brokerHost = "127.0.0.1";
    int brokerPort = 1883;
    std::string mqttUser = "farm_server";
    std::string mqttPassword;
    std::string brokerPasswordFile;  // the broker's password file the server keeps in step
    pid_t brokerPid = 0;             // signalled to reload that file
    bool noMqtt = false;
    HttpLimits http;
    // Per player, over every MQTT command, chat included.
    CommandRate commands;

    std::string outDir;  // export-demo and broker-config
};

// argv[1] may name a subcommand: "serve" (the default), "export-demo" or
// "broker-config". False with a message for an unknown or malformed option.
bool parseOptions(int argc, char** argv, ServerOptions& out, std::string* error);

std::string usageText();

}  // namespace farmsrv
