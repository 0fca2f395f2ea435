#pragma once

#include <string>

// Where the desktop programs find the game server and the broker, and where
// they keep their stored settings.
struct ServerLinkOptions {
    std::string server;
    std::string broker;
    int brokerPort = 0;
    std::string dataDir;
};

// Takes the value of flag when flag is "--server", "--broker",
// "--broker-port" or "--data-dir"; false for any other flag.
bool takeServerLinkOption(const std::string& flag, const std::string& value,
                          ServerLinkOptions* options);

// Points the writable folder at the data folder (made when missing), reads
// the stored settings there, and points the server link at the options,
// else the stored settings "serverDomain" and "mqttDomain", else the
// development server's defaults.
void applyServerLinkOptions(const ServerLinkOptions& options, const char* program);
