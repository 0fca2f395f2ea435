#pragma once

namespace eng {

class HttpRequest;
class HttpResponse;

// Carries out one transfer, synchronously, on the client's worker thread.
// The client swaps it for a scripted one in tests, so game code can be
// exercised without a network.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Fills the response: success, status code and body, or failure with an
    // error text. Time-outs are in seconds; the read time-out bounds the
    // whole transfer.
    virtual void perform(const HttpRequest& request, int connectTimeout, int readTimeout,
                         HttpResponse* response) = 0;
};

}  // namespace eng
