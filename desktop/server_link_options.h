#pragma once

#include <functional>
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

// Reads the command line: "--verbose" itself (the log's trace lines are
// printed from then on), each other switch (a flag without a value) through
// takeSwitch, the link's options into link, every other flag with its value
// through takeValue. False, with the problem printed under the program's
// name, on a missing value or a flag nobody takes.
bool parseClientOptions(
    int argc, char** argv, const char* program, ServerLinkOptions* link,
    const std::function<bool(const std::string& flag)>& takeSwitch,
    const std::function<bool(const std::string& flag, const std::string& value)>& takeValue);

// Points the writable folder at the data folder (made when missing), reads
// the stored settings there, and points the server link at the options,
// else the stored settings "serverDomain" and "mqttDomain", else the
// development server's defaults.
void applyServerLinkOptions(const ServerLinkOptions& options, const char* program);
