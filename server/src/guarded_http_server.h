// The HTTP server with the guards the library lacks: deadlines for reading a
// request's headers and the whole request with its body, so that a client
// sending a byte now and then cannot hold a worker for as long as it likes; a
// cap on the connections one client address holds, so that a flood from one
// address leaves workers for everyone else; and Range headers ignored, since
// every answer is JSON built for its request.
#pragma once

#include "server/src/http_limits.h"

#include <httplib.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace farmsrv {

class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(const HttpLimits& limits);

    // Binds to the port (0: a free one) with room for a burst of connections
    // waiting to be accepted; the bound port, or -1.
    int bindTo(const std::string& host, int port);

private:
    // Replaces the library's connection loop; one call per accepted connection.
    bool process_and_close_socket(socket_t sock) override;

    // Counts a connection of `address`; false when the address holds its
    // whole share already.
    bool holdConnection(const std::string& address);
    void releaseConnection(const std::string& address);

    struct AddressUse {
        int open = 0;
        // A flood is logged once, not once per connection closed.
        bool refusing = false;
    };

    const HttpLimits limits_;
    std::mutex addressesMutex_;
    std::unordered_map<std::string, AddressUse> addresses_;
};

}  // namespace farmsrv
