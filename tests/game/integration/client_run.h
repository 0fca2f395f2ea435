#pragma once

#include <string>
#include <vector>

namespace farmtest {

// What one run of a desktop client program printed, and how it ended.
struct ClientRun {
    int status = -1;
    std::vector<std::string> lines;

    // The first line that starts with the prefix, "" when none does.
    std::string lineStarting(const std::string& prefix) const;
    bool has(const std::string& line) const { return lineStarting(line) == line; }
};

// Runs the client against the server and broker with its data folder, and
// the extra options; its log goes to dataDir + "<program>.log".
ClientRun runClient(const std::string& binary, const std::string& server, int brokerPort,
                    const std::string& dataDir, const std::vector<std::string>& extra = {});

}  // namespace farmtest
