/*
 * Runs a broker and the game server as child processes in a temporary directory, for tests that
 * talk to them over loopback. Starting writes the broker's configuration, then starts the broker,
 * then the server; the order matters, as the server is given the broker's port, password file and
 * pid. The port the tests use comes from the first line the server prints, so it is read anew at
 * each server start. Forked children are listed in gChildren until they are reaped, and an alarm
 * kills those still listed when a test hangs.
 */
#include "tests/server/server_harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace servertest {
namespace {

constexpr const char* kResponderPassword = "responder-secret";
constexpr int kStartTimeoutMs = 10000;
// A hung test must not hang the suite: after this long the test process ends
// its own children by pid and exits.
unsigned gWatchdogSeconds = 120;
bool gWatchdogArmed = false;

// The children alive now, for the watchdog; only async-signal-safe work below.
volatile pid_t gChildren[16];

// The signal may interrupt code that holds a lock, so only kill, write and _exit are used here; a
// stream or exit() could deadlock. A slot of 0 must be skipped, since kill(0, ...) would hit the
// test's own process group.
void onWatchdog(int) {
    for (volatile pid_t& pid : gChildren) {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
        }
    }
    static const char message[] = "server_tests: watchdog expired; children killed\n";
    ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(1);
}

// The first child arms the alarm and later ones don't extend it, so the limit covers the whole run
// from that point on. A slot of 0 is free.
void remember(pid_t pid) {
    if (!gWatchdogArmed) {
        gWatchdogArmed = true;
        struct sigaction action {};
        action.sa_handler = onWatchdog;
        ::sigaction(SIGALRM, &action, nullptr);
        ::alarm(gWatchdogSeconds);
    }
    for (volatile pid_t& slot : gChildren) {
        if (slot <= 0) {
            slot = pid;
            return;
        }
    }
}

void forget(pid_t pid) {
    for (volatile pid_t& slot : gChildren) {
        if (slot == pid) {
            slot = 0;
        }
    }
}

bool canConnect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// Gives the exit code, or -1 when the process can't be forked, is ended by a signal or runs past
// 10 s, so only 0 means success.
int runToEnd(const std::vector<std::string>& argv, const std::string& logFile) {
    ChildProcess p;
    if (!p.start(argv, logFile, false)) {
        return -1;
    }
    return p.waitExit(10000);
}

}  // namespace

ChildProcess::~ChildProcess() { stop(); }

// Forks and runs argv[0], which must be a path because execv doesn't search PATH. True means only
// that the fork worked: a failed exec shows later as exit code 127, or to readLine() as the end of
// the pipe.
bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& logFile,
                         bool pipeStdout) {
    int fds[2] = {-1, -1};
    if (pipeStdout && ::pipe(fds) != 0) {
        return false;
    }
    pid_ = ::fork();
    if (pid_ < 0) {
        return false;
    }
    if (pid_ == 0) {
        int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(log, STDERR_FILENO);
        ::dup2(pipeStdout ? fds[1] : log, STDOUT_FILENO);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    remember(pid_);
    // The parent must give up its copy of the write end, or read() would not see the end of the
    // stream when the child dies.
    if (pipeStdout) {
        ::close(fds[1]);
        stdoutFd_ = fds[0];
    }
    return true;
}

// One read may bring several lines or half of one, so the bytes wait in pending_: of "a\nb" this
// call gives a and leaves b for the next. A timeout, the end of the stream or a child without a
// pipe gives false.
bool ChildProcess::readLine(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        size_t nl = pending_.find('\n');
        if (nl != std::string::npos) {
            line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return true;
        }
        const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              deadline - std::chrono::steady_clock::now())
                                              .count());
        if (left <= 0 || stdoutFd_ < 0) {
            return false;
        }
        pollfd p{stdoutFd_, POLLIN, 0};
        if (::poll(&p, 1, left) <= 0) {
            return false;
        }
        char buf[512];
        ssize_t n = ::read(stdoutFd_, buf, sizeof buf);
        if (n <= 0) {
            return false;
        }
        pending_.append(buf, static_cast<size_t>(n));
    }
}

// Waits for the child to end and kills it when timeoutMs has passed. A negative waitpid result
// counts as gone too, as kill() may have collected the child just before. The pid must then be
// forgotten, or the watchdog could signal another process that got the same number.
void ChildProcess::reap(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_ || r < 0) {
            forget(pid_);
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    forget(pid_);
    pid_ = -1;
}

int ChildProcess::waitExit(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            forget(pid_);
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stop();
    return -1;
}

// Can be called twice, since it resets pid_ and stdoutFd_. The pipe is closed only after the child
// has ended, so a child writing its last output doesn't get SIGPIPE from this.
void ChildProcess::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        reap(5000);
    }
    if (stdoutFd_ >= 0) {
        ::close(stdoutFd_);
        stdoutFd_ = -1;
    }
    pending_.clear();
}

// SIGKILL can't be caught, so the child gets no chance to clean up. By the time stop() runs,
// reap() has set pid_ to -1, and only the pipe and the unread output are left to drop.
void ChildProcess::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, WNOHANG);
        reap(5000);
    }
    stop();
}

// alarm() replaces the pending one, so on an armed watchdog the time counts anew from this call; 0
// would cancel it.
void setWatchdogSeconds(unsigned seconds) {
    gWatchdogSeconds = seconds;
    if (gWatchdogArmed) ::alarm(seconds);
}

int freeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = 0;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

ServerHarness::ServerHarness() : ServerHarness(FARM_SERVER_DATA) {}

// dir_ has to be declared before dbPath_, which is built from its path.
ServerHarness::ServerHarness(std::string dataDir)
    : dbPath_(dir_.path() + "farm.db"), dataDir_(std::move(dataDir)) {}

ServerHarness::~ServerHarness() {
    server_.stop();
    broker_.stop();
}

bool ServerHarness::start() {
    brokerPort_ = freeLoopbackPort();
    const std::string log = dir_.path() + "setup.log";
    if (runToEnd({FARM_SERVER_BIN, "broker-config", "--out", dir_.path(), "--broker-port",
                  std::to_string(brokerPort_), "--mqtt-user", "farm_server", "--mqtt-password",
                  kResponderPassword},
                 log) != 0) {
        error_ = "broker-config failed";
        return false;
    }
    if (!startBroker()) {
        return false;
    }
    return startServer();
}

// A started process may not listen yet, so this tries a connection every 20 ms for about 5 s. If
// none succeeds, the broker's log goes into error_.
bool ServerHarness::startBroker() {
    if (!broker_.start({MOSQUITTO_BIN, "-c", dir_.path() + "mosquitto.conf"},
                       dir_.path() + "broker.log", false)) {
        error_ = "cannot start the broker";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!canConnect(brokerPort_)) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::ifstream in(dir_.path() + "broker.log");
            std::ostringstream ss;
            ss << in.rdbuf();
            error_ = "the broker does not listen:\n" + ss.str();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool ServerHarness::restartBroker() {
    broker_.stop();
    return startBroker();
}

bool ServerHarness::startServer(int port) {
    ++serverRuns_;
    std::vector<std::string> argv(
        {FARM_SERVER_BIN, "--http-port", std::to_string(port), "--db", dbPath_, "--data", dataDir_,
         "--broker-port", std::to_string(brokerPort_), "--mqtt-user", "farm_server",
         "--mqtt-password", kResponderPassword, "--broker-passwd-file", dir_.path() + "passwd",
         "--broker-pid", std::to_string(broker_.pid())});
    argv.insert(argv.end(), serverArgs_.begin(), serverArgs_.end());
    if (!server_.start(argv, dir_.path() + "server.log", true)) {
        error_ = "cannot start the server";
        return false;
    }
    // "farm_server: listening on http://127.0.0.1:PORT/ (broker ...)"
    std::string line;
    if (!server_.readLine(line, kStartTimeoutMs)) {
        error_ = "the server did not report its port:\n" + serverLog();
        return false;
    }
    const std::string marker = "127.0.0.1:";
    size_t at = line.find(marker);
    // atoi stops at the slash behind the number, so a PORT of 8080 gives 8080; a line without the
    // marker gives 0 and is refused below.
    httpPort_ = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + marker.size());
    if (httpPort_ <= 0) {
        error_ = "unexpected first line: " + line;
        return false;
    }
    return true;
}

bool ServerHarness::restartServer() {
    server_.stop();
    return startServer();
}

bool ServerHarness::restartServerOnSamePort() {
    server_.stop();
    return startServer(httpPort_);
}

void ServerHarness::killServer() { server_.kill(); }

void ServerHarness::stopServer() { server_.stop(); }

std::string ServerHarness::serverLog() const {
    std::ifstream in(dir_.path() + "server.log");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Started on first use and kept until the process exits, when the static's destructor stops the
// children. A failed start is neither tried again nor reported here, so callers must check
// httpPort() and show error().
ServerHarness& sharedHarness() {
    static std::unique_ptr<ServerHarness> harness;
    if (!harness) {
        harness = std::make_unique<ServerHarness>();
        harness->start();
    }
    return *harness;
}

}  // namespace servertest
