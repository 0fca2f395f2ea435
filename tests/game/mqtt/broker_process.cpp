/*
 * Writes a password file, an access list and a configuration into a temporary directory and runs
 * mosquitto on them. start() chooses the port and writes the files; launch() only starts the
 * process and waits for the port, which lets restart() bring back the same logins at the same
 * address.
 */
#include "tests/game/mqtt/broker_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/src/broker_auth.h"

namespace mqtttest {
namespace {

// Probes with a real TCP connection, closed at once; it is refused as long as nothing listens on
// the port.
bool listens(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool BrokerProcess::start(const std::vector<Login>& players) {
    _port = servertest::freeLoopbackPort();
    // One "user:hash" line per login, the server's first, then the players'.
    std::string passwords =
        std::string(kServerUser) + ":" + farmsrv::brokerPasswordHash(kServerPassword) + "\n";
    for (const Login& login : players) {
        passwords += login.first + ":" + farmsrv::brokerPasswordHash(login.second) + "\n";
    }
    _dir.write("passwd", passwords);
    _dir.write("acl", farmsrv::brokerAclText(kServerUser));
    _dir.write("mosquitto.conf",
               farmsrv::brokerConfigText(_port, _dir.path() + "passwd", _dir.path() + "acl"));
    return launch();
}

bool BrokerProcess::launch() {
    if (!_process.start({MOSQUITTO_BIN, "-c", _dir.path() + "mosquitto.conf"},
                        _dir.path() + "broker.log", false)) {
        _error = "cannot start the broker";
        return false;
    }
    // Tries every 10 ms for about five seconds, on a clock that changes to the system time do not
    // touch.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!listens(_port)) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The broker's own log goes into the error, so a failed start shows its reason.
            _error = "the broker does not listen:\n" + readWhole(_dir.path() + "broker.log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void BrokerProcess::kill() { _process.kill(); }

bool BrokerProcess::restart() {
    _process.kill();
    return launch();
}

}  // namespace mqtttest
