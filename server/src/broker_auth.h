// The broker's logins: a password file in the broker's own hashed format,
// written whole at start-up and appended to when an account is added, each
// time followed by a SIGHUP so that the broker reloads it. The access list is
// fixed text with per-user patterns.
#pragma once

#include <sys/types.h>
#include <string>
#include <utility>
#include <vector>

namespace farmsrv {

// "$7$101$<salt>$<hash>": PBKDF2-SHA512, 101 rounds, 12 bytes of salt, base64.
std::string brokerPasswordHash(const std::string& password);

// The access list: only the responder reads request topics and writes the
// response, error, market and guild topics; every player writes only its own
// request topic and reads its own answers and the public topics.
std::string brokerAclText(const std::string& responderUser);

// A broker configuration listening on 127.0.0.1:port with these files.
std::string brokerConfigText(int port, const std::string& passwordFile, const std::string& aclFile);

class BrokerAuth {
public:
    // `passwordFile` empty: no broker to keep in step (HTTP-only runs).
    // `brokerPid` 0: nothing to signal; otherwise the broker is the process
    // listening on `brokerPort`, found anew when it has been restarted.
    BrokerAuth(std::string passwordFile, pid_t brokerPid, int brokerPort, std::string responderUser,
               std::string responderPassword);

    // Writes the responder's entry and the accounts' (user, stored hash) entries
    // atomically, then signals the broker. False when the file cannot be written.
    bool rewrite(const std::vector<std::pair<std::string, std::string>>& accounts,
                 std::string* error);
    // Adds one account's entry at the end of the file and signals the broker.
    bool append(const std::string& user, const std::string& hash, std::string* error);

private:
    bool signalBroker(std::string* error);

    std::string passwordFile_;
    pid_t brokerPid_;
    int brokerPort_;
    std::string responderUser_;
    std::string responderHash_;
};

}  // namespace farmsrv
