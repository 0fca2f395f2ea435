#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/http/http_request.h"
#include "engine/http/http_response.h"
#include "engine/http/http_transport.h"

namespace eng {

class CurlHttpTransport;

// Sends requests asynchronously. Transfers run one after another on a worker
// thread, in the order they were sent, so completions also arrive in send
// order and scripted transports answer deterministically. Each completion
// callback runs once on the main thread, from MainThreadQueue::drain(), never
// inside send(); a transfer failure completes too, with isSucceed() false.
//
// All calls are made on the main thread.
class HttpClient {
public:
    static constexpr int kDefaultConnectTimeout = 30;  // seconds
    static constexpr int kDefaultReadTimeout = 60;     // seconds, whole transfer
    // The largest answer body taken from the network; a longer one fails
    // its request. Far above any answer of the game server.
    static constexpr size_t kDefaultMaxResponseBytes = 16u << 20;

    static HttpClient* getInstance();
    // Aborts the transfer in progress when the transport is the real network,
    // completes every queued request as a failure and joins the worker. A
    // completion that runs after this gets a null client.
    static void destroyInstance();

    // Retains the request until its completion has run. The time-outs and
    // transport in force now are the ones the transfer uses.
    void send(HttpRequest* request);

    // Process-wide, in seconds. Values below 1 would mean "no limit" to the
    // network library, so they are refused and the previous value stays.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return _connectTimeout; }
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const { return _readTimeout; }

    // Process-wide; applies to the transfers of the real network. Values
    // below 1 are refused and the previous value stays.
    void setMaxResponseBytes(size_t bytes);
    size_t getMaxResponseBytes() const;

    // Null restores the real network.
    void setTransport(std::shared_ptr<HttpTransport> transport);

    // For tests: blocks until every request sent so far has finished its
    // transfer and posted its completion. False when the time ran out.
    bool waitUntilIdle(std::chrono::milliseconds timeout);

private:
    struct Job {
        HttpResponse* response;
        std::shared_ptr<HttpTransport> transport;
        int connectTimeout;
        int readTimeout;
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void runWorker();
    void transfer(Job& job, bool stopping);
    void postCompletion(HttpResponse* response);

    std::atomic<int> _connectTimeout{kDefaultConnectTimeout};
    std::atomic<int> _readTimeout{kDefaultReadTimeout};
    std::shared_ptr<CurlHttpTransport> _network;
    std::shared_ptr<HttpTransport> _transport;
    // Completions hold a weak reference, so one delivered after the client
    // is gone hands out null instead of a dangling pointer.
    std::shared_ptr<HttpClient*> _self;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace eng
