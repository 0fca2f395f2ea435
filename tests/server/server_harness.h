// Starts a broker and the server as child processes on free loopback ports,
// each with a configuration of its own in a temporary folder, and stops them
// by their pids.
#pragma once

#include "tests/support/temp_dir.h"

#include <sys/types.h>
#include <string>
#include <utility>
#include <vector>

namespace servertest {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs the program with its output in `logFile`; with `pipeStdout` the
    // standard output is kept readable through readLine instead.
    bool start(const std::vector<std::string>& argv, const std::string& logFile, bool pipeStdout);
    // One line of the piped standard output, within the time given.
    bool readLine(std::string& line, int timeoutMs);
    // Waits for the process to end by itself; its exit status, or -1 (and a stop) after the time.
    int waitExit(int timeoutMs);
    // SIGTERM and a wait; SIGKILL when the process does not end in time.
    void stop();
    // SIGKILL at once: the process gets no chance to tidy up.
    void kill();
    pid_t pid() const { return pid_; }

private:
    void reap(int timeoutMs);
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    std::string pending_;
};

int freeLoopbackPort();

// A hung test ends its children and exits after 120 s from its first child;
// a test that plays longer sets its own limit (counted from now once armed).
void setWatchdogSeconds(unsigned seconds);

class ServerHarness {
public:
    ServerHarness();
    // A server playing by the data set in that folder instead of server/data.
    explicit ServerHarness(std::string dataDir);
    ~ServerHarness();

    // Options added to the server's command line from the next start on
    // (the small limits a guard's test needs).
    void setServerArgs(std::vector<std::string> args) { serverArgs_ = std::move(args); }
    // Broker first, then the server; false with the reason in `error()`.
    bool start();
    // A new server process on the same database and broker.
    bool restartServer();
    // The same on the port it had, so clients that were running keep their
    // address (after killServer, say).
    bool restartServerOnSamePort();
    // A new broker process on the same port and files; the server keeps running.
    bool restartBroker();
    void killServer();
    void stopServer();

    int httpPort() const { return httpPort_; }
    int brokerPort() const { return brokerPort_; }
    const std::string& dbPath() const { return dbPath_; }
    const std::string& error() const { return error_; }
    // The server's log so far, for failure messages.
    std::string serverLog() const;

private:
    bool startBroker();
    bool startServer(int port = 0);

    farmtest::TempDir dir_;
    ChildProcess broker_;
    ChildProcess server_;
    int brokerPort_ = 0;
    int httpPort_ = 0;
    std::string dbPath_;
    std::string dataDir_;
    std::string error_;
    std::vector<std::string> serverArgs_;
    int serverRuns_ = 0;
};

// The harness shared by the tests that need no restart; started on first use.
ServerHarness& sharedHarness();

}  // namespace servertest
