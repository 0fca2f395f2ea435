/*
 * Queues requests on the main thread, transfers them one at a time on a worker and posts each
 * completion back to the main thread. A Job passes from send() through runWorker() and transfer(),
 * and its response goes on to postCompletion(), where the posted function releases it. _mutex
 * guards the job queue and the busy and stopping flags. It is not held during a transfer, so
 * send() does not wait for the network.
 */
#include "engine/http/http_client.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/http/curl_http_transport.h"

namespace eng {

namespace {

// Returns the slot by reference so that destroyInstance() can clear it and a later getInstance()
// builds a new client.
HttpClient*& instanceSlot() {
    static HttpClient* instance = nullptr;
    return instance;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    HttpClient*& instance = instanceSlot();
    if (instance == nullptr) instance = new HttpClient();
    return instance;
}

void HttpClient::destroyInstance() {
    HttpClient*& instance = instanceSlot();
    delete instance;
    instance = nullptr;
}

// The worker starts using the mutex, conditions and queue at once, so _worker must stay the last
// member declared. Setting the limit after that is early enough, as no job can be queued before
// the constructor returns.
HttpClient::HttpClient()
    : _network(std::make_shared<CurlHttpTransport>()),
      _transport(_network),
      _self(std::make_shared<HttpClient*>(this)),
      _worker([this] { runWorker(); }) {
    _network->setMaxResponseBytes(kDefaultMaxResponseBytes);
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        _stopping = true;
    }
    // Also fails a network job that was taken just before _stopping was set. A transport installed
    // by setTransport() gets no such signal, so join() waits for its current transfer to return.
    _network->abortTransfers();
    _wake.notify_all();
    _worker.join();
}

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        log("HttpClient: send of a null request ignored");
        return;
    }
    // Owned by the client, not the autorelease pool, so the request goes
    // back to its owners as soon as the completion has run.
    auto* response = new HttpResponse();
    response->init(request);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The job takes its own copy of the settings and shares ownership of the transport, so
        // later setter calls do not affect queued requests.
        _jobs.push_back(Job{response, _transport, _connectTimeout, _readTimeout});
    }
    _wake.notify_one();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    if (seconds < 1) {
        log("HttpClient: connect time-out %d s refused, keeping %d s", seconds,
            _connectTimeout.load());
        return;
    }
    _connectTimeout = seconds;
}

void HttpClient::setTimeoutForRead(int seconds) {
    if (seconds < 1) {
        log("HttpClient: read time-out %d s refused, keeping %d s", seconds, _readTimeout.load());
        return;
    }
    _readTimeout = seconds;
}

void HttpClient::setMaxResponseBytes(size_t bytes) {
    if (bytes < 1) {
        log("HttpClient: answer size limit 0 refused, keeping %zu bytes", getMaxResponseBytes());
        return;
    }
    _network->setMaxResponseBytes(bytes);
}

size_t HttpClient::getMaxResponseBytes() const { return _network->getMaxResponseBytes(); }

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    _transport = transport ? std::move(transport) : _network;
}

bool HttpClient::waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(_mutex);
    // An empty queue is not enough: the last job leaves it before its transfer begins, and _busy
    // covers that gap.
    return _idle.wait_for(lock, timeout, [this] { return _jobs.empty() && !_busy; });
}

void HttpClient::runWorker() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        // Reached with an empty queue only when stopping. While jobs remain, a stopping worker
        // keeps looping, so each still gets its completion.
        if (_jobs.empty()) return;  // stopping with nothing left
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        // Copied while the lock is held, because transfer() runs without it.
        bool stopping = _stopping;
        lock.unlock();
        transfer(job, stopping);
        lock.lock();
        // Cleared only after transfer() has posted the completion, which is what waitUntilIdle()
        // promises.
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
}

void HttpClient::transfer(Job& job, bool stopping) {
    HttpResponse* response = job.response;
    const HttpRequest& request = *response->getHttpRequest();
    if (stopping) {
        response->setSucceed(false);
        response->setErrorBuffer("client shut down before the transfer started");
    } else {
        job.transport->perform(request, job.connectTimeout, job.readTimeout, response);
    }
    if (!response->isSucceed()) {
        // The URL is left out on purpose: it carries the login token.
        log("HttpClient: request tag %d failed: %s", request.getTag(),
            response->getErrorBuffer().c_str());
    }
    // The response must not be touched after this call, since the main thread may already have run
    // the completion and released it.
    postCompletion(response);
}

void HttpClient::postCompletion(HttpResponse* response) {
    std::weak_ptr<HttpClient*> owner = _self;
    MainThreadQueue::getInstance()->post([owner, response] {
        std::shared_ptr<HttpClient*> alive = owner.lock();
        // A copy, so a callback that replaces its request's callback does not
        // destroy the function it is running in.
        HttpRequest::ResponseCallback callback = response->getHttpRequest()->getResponseCallback();
        if (callback) callback(alive ? *alive : nullptr, response);
        // Gives up the client's reference, so a callback that wants to keep the response has to
        // retain it.
        response->release();
    });
}

}  // namespace eng
