// A broker of the project's kind for the link's tests: the project's
// password hashes and access list, on a free loopback port, started and
// killed by its pid.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/server/server_harness.h"
#include "tests/support/temp_dir.h"

namespace mqtttest {

// The login that plays the server: it reads the players' request topics and
// writes their answer, market and guild topics.
constexpr const char kServerUser[] = "farm_responder";
constexpr const char kServerPassword[] = "responder-pass";

class BrokerProcess {
public:
    using Login = std::pair<std::string, std::string>;  // user name, password

    // Writes the files for the server's login and these players, starts the
    // broker and waits until it listens. False with the reason in error().
    bool start(const std::vector<Login>& players);
    // SIGKILL: every connection drops at once.
    void kill();
    // A new broker on the same port and files.
    bool restart();

    int port() const { return _port; }
    const std::string& error() const { return _error; }

private:
    bool launch();

    farmtest::TempDir _dir;
    servertest::ChildProcess _process;
    int _port = 0;
    std::string _error;
};

}  // namespace mqtttest
