#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httptest {

struct ReceivedRequest {
    std::string requestLine;  // "GET /path HTTP/1.1"
    std::string headers;      // the header lines as sent, CRLF-separated
    std::string body;         // exactly the Content-Length bytes
};

// A one-thread HTTP server on 127.0.0.1 with an ephemeral port. It answers
// each request with the canned reply, or, when silent, reads the request and
// never answers. It stops by itself after its connections are served or ten
// seconds have passed, whichever comes first.
class LocalHttpServer {
public:
    LocalHttpServer(int code, std::string body, int connections = 1);
    static std::unique_ptr<LocalHttpServer> silent();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& pathAndQuery) const;
    std::vector<ReceivedRequest> received() const;
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

private:
    LocalHttpServer(int code, std::string body, int connections, bool answer);
    void serve();
    void handle(int connection);

    const int _code;
    const std::string _body;
    const int _connections;
    const bool _answer;
    const std::chrono::steady_clock::time_point _deadline;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    mutable std::condition_variable _arrived;
    std::vector<ReceivedRequest> _received;
    std::thread _thread;
};

// A loopback port that was free a moment ago and has no listener, so a
// connection to it is refused.
int closedLoopbackPort();

}  // namespace httptest
