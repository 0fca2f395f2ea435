// Clients that send their requests a byte at a time, or keep coming back to
// do so, cannot keep the server from answering everyone else: a request must
// arrive whole within its deadline, and one address holds only its share of
// the workers. The server here runs with a few workers and short deadlines so
// that the tests end quickly.
#include "tests/server/game_client.h"
#include "tests/server/loopback_socket.h"
#include "tests/server/server_harness.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace servertest {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kWorkers = 4;
constexpr int kPerAddress = 2;
constexpr int kDeadlineMs = 2000;
// Far under the deadline, and under the game client's 20 s many times over.
constexpr auto kPrompt = milliseconds(1000);
constexpr auto kByteEvery = milliseconds(250);

template <typename Duration>
long long msOf(Duration d) {
    return std::chrono::duration_cast<milliseconds>(d).count();
}

// The headers of an action post whose 4000-byte body comes a byte at a time.
const char kSlowPostStart[] =
    "POST /brackenly_1/action/1?u=a-b&o=0&uid=slow&x=x&y=t&n=0 HTTP/1.1\r\n"
    "Host: 127.0.0.1\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n"
    "Content-Length: 4000\r\n"
    "\r\n"
    "d=";

// Connections from one address that send a body byte every kByteEvery; with
// `reconnect`, each one closed is opened again at once.
class SlowSenders {
public:
    SlowSenders(int port, std::string from, int count, bool reconnect)
        : port_(port), from_(std::move(from)), reconnect_(reconnect) {
        for (int i = 0; i < count; ++i) {
            fds_.push_back(open());
        }
        thread_ = std::thread([this] { run(); });
    }
    ~SlowSenders() {
        stop_ = true;
        thread_.join();
        for (int fd : fds_) {
            if (fd >= 0) ::close(fd);
        }
    }
    // Only while nothing reconnects: the thread replaces closed sockets otherwise.
    const std::vector<int>& sockets() const { return fds_; }
    int reconnects() const { return reconnects_; }

private:
    int open() const {
        const int fd = connectLoopback(port_, from_);
        if (fd >= 0 && !sendAll(fd, kSlowPostStart)) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    bool closedByServer(int fd) const {
        pollfd p{fd, POLLIN, 0};
        char buffer[4096];
        return fd < 0 ||
               (::poll(&p, 1, 0) > 0 && ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0);
    }
    void run() {
        auto nextByte = Clock::now();
        while (!stop_) {
            const bool byteDue = Clock::now() >= nextByte;
            if (byteDue) nextByte += kByteEvery;
            for (int& fd : fds_) {
                if (reconnect_ && closedByServer(fd)) {
                    if (fd >= 0) ::close(fd);
                    fd = open();
                    ++reconnects_;
                } else if (byteDue && fd >= 0) {
                    ::send(fd, "x", 1, MSG_NOSIGNAL);
                }
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
    }

    int port_;
    std::string from_;
    bool reconnect_;
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::atomic<int> reconnects_{0};
    std::thread thread_;
};

class SlowClients : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        harness_ = std::make_unique<ServerHarness>();
        harness_->setServerArgs({"--http-workers", std::to_string(kWorkers),
                                 "--connections-per-address", std::to_string(kPerAddress),
                                 "--request-deadline-ms", std::to_string(kDeadlineMs)});
        harness_->start();
    }
    static void TearDownTestSuite() { harness_.reset(); }
    void SetUp() override { ASSERT_GT(harness_->httpPort(), 0) << harness_->error(); }

    static int port() { return harness_->httpPort(); }

    static std::unique_ptr<ServerHarness> harness_;
};

std::unique_ptr<ServerHarness> SlowClients::harness_;

TEST_F(SlowClients, SlowBodySendersLeaveWorkersForOthersAndAreClosedAtTheDeadline) {
    constexpr int kSlow = kWorkers + 2;
    const auto opened = Clock::now();
    SlowSenders slow(port(), "127.0.0.2", kSlow, false);
    for (int fd : slow.sockets()) ASSERT_GE(fd, 0);
    // The workers take the slow connections first.
    std::this_thread::sleep_for(milliseconds(300));

    const auto begin = Clock::now();
    TestClient client(port());
    Player p(client, newAccountId());
    ASSERT_TRUE(p.registerAndLogin());
    EXPECT_EQ(client.get("/static-data/game-parameter/1").status, 200);
    EXPECT_LT(msOf(Clock::now() - begin), msOf(kPrompt));

    // Before the deadline only the address's share is still being read ...
    std::this_thread::sleep_until(opened + milliseconds(kDeadlineMs / 2));
    int closedEarly = 0;
    for (int fd : slow.sockets()) closedEarly += waitUntilClosed(fd, 10) ? 1 : 0;
    EXPECT_EQ(closedEarly, kSlow - kPerAddress);
    // ... and that share is closed once its time is up.
    for (int fd : slow.sockets()) {
        const auto left = opened + milliseconds(kDeadlineMs + 1500) - Clock::now();
        EXPECT_TRUE(waitUntilClosed(fd, static_cast<int>(msOf(left))))
            << "a slow sender was not closed after the deadline";
    }
    EXPECT_NE(harness_->serverLog().find("did not arrive in time"), std::string::npos);
}

TEST_F(SlowClients, ReconnectingSlowSendersKeepOthersWellWithinTheClientsTimeOut) {
    SlowSenders storm(port(), "127.0.0.2", 300, true);
    std::this_thread::sleep_for(milliseconds(300));
    TestClient client(port());
    auto worst = Clock::duration::zero();
    const auto end = Clock::now() + milliseconds(2 * kDeadlineMs);
    while (Clock::now() < end) {
        const auto begin = Clock::now();
        EXPECT_EQ(client.get("/static-data/game-parameter/1").status, 200);
        worst = std::max(worst, Clock::now() - begin);
        std::this_thread::sleep_for(milliseconds(100));
    }
    EXPECT_LT(msOf(worst), msOf(kPrompt));
    // The storm did come back: every slow connection was closed at least once.
    EXPECT_GT(storm.reconnects(), 300);
}

}  // namespace
}  // namespace servertest
