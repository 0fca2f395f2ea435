#pragma once

#include <atomic>

#include "engine/http/http_transport.h"

namespace eng {

// The real network, through libcurl: one easy handle per transfer, no
// redirects followed, http and https only.
class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport();

    void perform(const HttpRequest& request, int connectTimeout, int readTimeout,
                 HttpResponse* response) override;

    // Makes the transfer in progress, and every later one, fail at once, so
    // shutting the client down does not wait for a silent server.
    void abortTransfers() { _aborting = true; }

private:
    std::atomic<bool> _aborting{false};
};

}  // namespace eng
