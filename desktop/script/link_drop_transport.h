#pragma once

#include <atomic>
#include <memory>

#include "engine/http/http_transport.h"

// The real network, with one fault on demand: once armed, the next action
// post reaches the server but its answer is thrown away, as when the link
// drops after the server took the batch and before its answer arrived. The
// client must post the batch again under the same uid, and the server must
// apply it once.
class LinkDropTransport : public eng::HttpTransport {
public:
    LinkDropTransport();

    void perform(const eng::HttpRequest& request, int connectTimeout, int readTimeout,
                 eng::HttpResponse* response) override;

    void arm() { _armed = true; }
    // How many answers were thrown away so far.
    int dropped() const { return _dropped; }

private:
    std::shared_ptr<eng::HttpTransport> _network;
    std::atomic<bool> _armed{false};
    std::atomic<int> _dropped{0};
};
