#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/http/http_transport.h"

namespace eng {

// The real network, through libcurl: one easy handle per transfer, no
// redirects followed, http and https only. libcurl (and the TLS library
// under it) starts up at the first transfer, on the client's worker thread:
// its set-up reads the TLS configuration and takes milliseconds that the
// game's start-up would otherwise wait for before it queues its pictures.
class CurlHttpTransport : public HttpTransport {
public:
    void perform(const HttpRequest& request, int connectTimeout, int readTimeout,
                 HttpResponse* response) override;

    // Makes the transfer in progress, and every later one, fail at once, so
    // shutting the client down does not wait for a silent server.
    void abortTransfers() { _aborting = true; }

    // An answer body longer than this fails the transfer as soon as the
    // excess arrives, so a hostile or broken server cannot make the client
    // hold an endless answer in memory.
    void setMaxResponseBytes(size_t bytes) { _maxResponseBytes = bytes; }
    size_t getMaxResponseBytes() const { return _maxResponseBytes; }

private:
    std::atomic<bool> _aborting{false};
    std::atomic<size_t> _maxResponseBytes{SIZE_MAX};
};

}  // namespace eng
