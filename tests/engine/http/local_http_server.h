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
// each request with the canned reply; when silent, it reads the request and
// never answers; when endless, it answers 200 with a chunked body that never
// ends until the client hangs up. It stops by itself after its connections are served or ten
// seconds have passed, whichever comes first.
class LocalHttpServer {
public:
    LocalHttpServer(int code, std::string body, int connections = 1);
    static std::unique_ptr<LocalHttpServer> silent();
    static std::unique_ptr<LocalHttpServer> endless();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& pathAndQuery) const;
    std::vector<ReceivedRequest> received() const;
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

private:
    enum class Mode { ANSWER, SILENT, ENDLESS };
    LocalHttpServer(int code, std::string body, int connections, Mode mode);
    void serve();
    void handle(int connection);

    const int _code;
    const std::string _body;
    const int _connections;
    const Mode _mode;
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
