#include "server/src/broker_auth.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "server/src/broker_process.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace farmsrv {
namespace {

std::string base64(const unsigned char* data, size_t n) {
    std::string out(4 * ((n + 2) / 3) + 1, '\0');
    const int len =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), data, static_cast<int>(n));
    out.resize(static_cast<size_t>(len));
    return out;
}

}  // namespace

std::string brokerPasswordHash(const std::string& password) {
    constexpr int kRounds = 101;
    unsigned char salt[12];
    unsigned char hash[64];
    if (RAND_bytes(salt, sizeof salt) != 1 ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, sizeof salt,
                          kRounds, EVP_sha512(), sizeof hash, hash) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return "$7$" + std::to_string(kRounds) + "$" + base64(salt, sizeof salt) + "$" +
           base64(hash, sizeof hash);
}

std::string brokerAclText(const std::string& responderUser) {
    return "# Written by farm_server; see docs/SERVER.md.\n"
           "user " +
           responderUser +
           "\n"
           "topic read private/command/+/server/request\n"
           "topic write private/command/+/server/response\n"
           "topic write private/command/+/server/response/error\n"
           "topic write public/market/+/update\n"
           "topic write public/guild/+/messages\n"
           "topic write public/guild/+/update\n"
           "\n"
           "pattern write private/command/%u/server/request\n"
           "pattern read private/command/%u/server/response\n"
           "pattern read private/command/%u/server/response/error\n"
           "pattern read public/market/+/update\n"
           "pattern read public/guild/+/messages\n"
           "pattern read public/guild/+/update\n";
}

std::string brokerConfigText(int port, const std::string& passwordFile,
                             const std::string& aclFile) {
    // Started as root, the broker would switch to its own system user, which
    // cannot read a private run folder; it stays the user that wrote the files.
    const passwd* me = ::getpwuid(::geteuid());
    const std::string user = me != nullptr ? me->pw_name : "mosquitto";
    return "# Written by farm_server; see docs/SERVER.md.\n"
           "user " +
           user +
           "\n"
           "per_listener_settings false\n"
           "listener " +
           std::to_string(port) +
           " 127.0.0.1\n"
           "allow_anonymous false\n"
           "password_file " +
           passwordFile +
           "\n"
           "acl_file " +
           aclFile +
           "\n"
           "persistence false\n"
           // A client id is its login name (the account id), so no one can take
           // over another player's session with that player's client id.
           "use_username_as_clientid true\n"
           "log_dest stderr\n"
           "log_type error\n"
           "log_type warning\n"
           "log_type notice\n";
}

BrokerAuth::BrokerAuth(std::string passwordFile, pid_t brokerPid, int brokerPort,
                       std::string responderUser, std::string responderPassword)
    : passwordFile_(std::move(passwordFile)),
      brokerPid_(brokerPid),
      brokerPort_(brokerPort),
      responderUser_(std::move(responderUser)),
      responderHash_(responderPassword.empty() ? std::string()
                                               : brokerPasswordHash(responderPassword)) {}

bool BrokerAuth::rewrite(const std::vector<std::pair<std::string, std::string>>& accounts,
                         std::string* error) {
    if (passwordFile_.empty()) {
        return true;
    }
    const std::string temp = passwordFile_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!responderHash_.empty()) {
            out << responderUser_ << ':' << responderHash_ << '\n';
        }
        for (const auto& [user, hash] : accounts) {
            out << user << ':' << hash << '\n';
        }
        out.flush();
        if (!out) {
            *error = "cannot write " + temp;
            return false;
        }
    }
    // The broker may read the file at any moment; a rename never shows it half written.
    if (std::rename(temp.c_str(), passwordFile_.c_str()) != 0) {
        *error = "cannot replace " + passwordFile_;
        return false;
    }
    return signalBroker(error);
}

bool BrokerAuth::append(const std::string& user, const std::string& hash, std::string* error) {
    if (passwordFile_.empty()) {
        return true;
    }
    // One write of one line: the broker reads the file only after the signal
    // below, and a line is never seen half written.
    const std::string line = user + ":" + hash + "\n";
    const int fd = ::open(passwordFile_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const bool written =
        fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (fd >= 0) {
        ::close(fd);
    }
    if (!written) {
        *error = "cannot append to " + passwordFile_;
        return false;
    }
    return signalBroker(error);
}

bool BrokerAuth::signalBroker(std::string* error) {
    if (brokerPid_ <= 0) {
        return true;
    }
    // A restarted broker has a new process id; the one on the port is the broker.
    const pid_t pid = brokerPort_ > 0 ? listenerProcess(brokerPort_, brokerPid_) : brokerPid_;
    if (pid <= 0) {
        *error = "no broker listens on port " + std::to_string(brokerPort_) +
                 "; it reads the file when it starts";
        return false;
    }
    brokerPid_ = pid;
    if (::kill(pid, SIGHUP) != 0) {
        *error = "cannot signal the broker (pid " + std::to_string(pid) + ")";
        return false;
    }
    return true;
}

}  // namespace farmsrv
