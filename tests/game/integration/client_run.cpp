/*
 * Runs a client program as a child process and hands back the lines it printed with its exit
 * status, for tests to search by prefix.
 */
#include "tests/game/integration/client_run.h"

#include <fstream>
#include <sstream>

#include "tests/server/server_harness.h"

namespace farmtest {

std::string ClientRun::lineStarting(const std::string& prefix) const {
    for (const std::string& line : lines) {
        // compare stops at the line's end, so a line shorter than the prefix just fails to match.
        if (line.compare(0, prefix.size(), prefix) == 0) return line;
    }
    return "";
}

ClientRun runClient(const std::string& binary, const std::string& server, int brokerPort,
                    const std::string& dataDir, const std::vector<std::string>& extra) {
    std::vector<std::string> argv = {binary,
                                     "--server",
                                     server,
                                     "--broker",
                                     "127.0.0.1",
                                     "--broker-port",
                                     std::to_string(brokerPort),
                                     "--data-dir",
                                     dataDir,
                                     "--timeout",
                                     "30"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    ClientRun run;
    servertest::ChildProcess process;
    // "bin/client" gives "client". Without a slash, npos + 1 wraps to 0 and the whole string is
    // kept.
    const std::string program = binary.substr(binary.find_last_of('/') + 1);
    // The folder and name are joined as they are, so dataDir must end in a slash. A failed start
    // returns status -1 and no lines.
    if (!process.start(argv, dataDir + program + ".log", true)) return run;
    std::string line;
    while (process.readLine(line, 40000)) run.lines.push_back(line);
    // Waits only after the reading loop has ended, so a child with much to print is not stuck on a
    // full pipe meanwhile.
    run.status = process.waitExit(5000);
    return run;
}

}  // namespace farmtest
