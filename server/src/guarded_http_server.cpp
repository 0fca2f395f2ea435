#include "server/src/guarded_http_server.h"

#include "server/src/server_core.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

namespace farmsrv {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStopPollMs = 100;

bool waitFor(socket_t sock, short events, int timeoutMs) {
    pollfd p{sock, events, 0};
    int r = 0;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

void addressOf(socket_t sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    const int r = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len)
                       : ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    if (r != 0) {
        return;
    }
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
        ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
        ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    }
    ip = text;
}

// A buffered socket stream whose reads also stop at the current request's
// deadlines: the headers' until their blank line has arrived, the whole
// request's after it. Nothing is read between requests, so the body is what
// the second deadline bounds.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, int readTimeoutMs, int writeTimeoutMs, const HttpLimits& limits)
        : sock_(sock),
          readTimeoutMs_(readTimeoutMs),
          writeTimeoutMs_(writeTimeoutMs),
          headerMs_(std::min(limits.headerDeadlineMs, limits.requestDeadlineMs)),
          requestMs_(limits.requestDeadlineMs) {}

    void startRequest() {
        inHeaders_ = true;
        lineEnds_ = 0;
        timedOut_ = false;
        const Clock::time_point start = Clock::now();
        headerDeadline_ = start + std::chrono::milliseconds(headerMs_);
        requestDeadline_ = start + std::chrono::milliseconds(requestMs_);
    }
    bool hasBuffered() const { return begin_ < end_; }
    // True until the current request's headers have been read whole.
    bool inHeaders() const { return inHeaders_; }
    // True once a read of the current request ran out of time.
    bool timedOut() const { return timedOut_; }

    bool is_readable() const override { return hasBuffered() || waitReadable(); }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, writeTimeoutMs_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!hasBuffered()) {
            if (!waitReadable()) {
                return -1;
            }
            const ssize_t n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            if (n <= 0) {
                return n;
            }
            begin_ = 0;
            end_ = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_ + begin_, n);
        begin_ += n;
        if (inHeaders_) {
            trackHeaderEnd(ptr, n);
        }
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) {
            return -1;
        }
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        addressOf(sock_, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(sock_, false, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    bool waitReadable() const {
        const Clock::time_point deadline = inHeaders_ ? headerDeadline_ : requestDeadline_;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const int timeout =
            static_cast<int>(std::min<long long>(readTimeoutMs_, std::max<long long>(left, 0)));
        const bool readable = timeout > 0 && waitFor(sock_, POLLIN, timeout);
        timedOut_ = timedOut_ || !readable;
        return readable;
    }

    // Counts "\n" and "\r\n" line ends; two in a row end the headers.
    void trackHeaderEnd(const char* data, size_t n) {
        for (size_t i = 0; i < n && inHeaders_; ++i) {
            if (data[i] == '\n') {
                inHeaders_ = ++lineEnds_ < 2;
            } else if (data[i] != '\r') {
                lineEnds_ = 0;
            }
        }
    }

    socket_t sock_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    int headerMs_;
    int requestMs_;
    bool inHeaders_ = true;
    mutable bool timedOut_ = false;
    int lineEnds_ = 0;
    Clock::time_point headerDeadline_;
    Clock::time_point requestDeadline_;
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
};

}  // namespace

GuardedHttpServer::GuardedHttpServer(const HttpLimits& limits) : limits_(limits) {
    new_task_queue = [this] { return new httplib::ThreadPool(limits_.workers); };
}

int GuardedHttpServer::bindTo(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    // The library listens with a backlog of 5: a client connecting while a
    // flood of others waits to be accepted would have its connection attempt
    // dropped and retried a second or more later. Listening again only widens
    // the queue.
    if (bound > 0) {
        ::listen(svr_sock_, SOMAXCONN);
    }
    return bound;
}

bool GuardedHttpServer::holdConnection(const std::string& address) {
    std::lock_guard<std::mutex> lock(addressesMutex_);
    AddressUse& use = addresses_[address];
    if (use.open >= limits_.connectionsPerAddress) {
        if (!use.refusing) {
            logLine("http: " + address + " holds " + std::to_string(use.open) +
                    " connections; closing its new ones until it holds fewer");
        }
        use.refusing = true;
        return false;
    }
    ++use.open;
    use.refusing = false;
    return true;
}

void GuardedHttpServer::releaseConnection(const std::string& address) {
    std::lock_guard<std::mutex> lock(addressesMutex_);
    auto it = addresses_.find(address);
    if (it != addresses_.end() && --it->second.open <= 0) {
        addresses_.erase(it);
    }
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    std::string address;
    int peerPort = 0;
    addressOf(sock, true, address, peerPort);
    if (!holdConnection(address)) {
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return false;
    }
    DeadlineStream stream(
        sock, static_cast<int>(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000),
        static_cast<int>(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000), limits_);
    const int keepAliveMs = static_cast<int>(keep_alive_timeout_sec_ * 1000);
    bool ok = true;
    for (size_t count = keep_alive_max_count_; count > 0; --count) {
        // Wait for the next request, in slices, so that a stopping server is not held up.
        bool ready = stream.hasBuffered();
        for (int waited = 0; !ready && waited < keepAliveMs && svr_sock_ != INVALID_SOCKET;
             waited += kStopPollMs) {
            ready = waitFor(sock, POLLIN, kStopPollMs);
        }
        if (!ready || svr_sock_ == INVALID_SOCKET) {
            break;
        }
        stream.startRequest();
        bool closed = false;
        ok = process_request(stream, count == 1, closed, [](httplib::Request& req) {
            // Answers are built whole per request; a range would only multiply them.
            req.ranges.clear();
            req.headers.erase("Range");
        });
        if (stream.timedOut()) {
            logLine("http: closed a connection from " + address +
                    " whose request did not arrive in time");
        }
        // A request that did not arrive whole in time is not followed by another.
        if (!ok || closed || stream.inHeaders() || stream.timedOut()) {
            break;
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    releaseConnection(address);
    return ok;
}

}  // namespace farmsrv
