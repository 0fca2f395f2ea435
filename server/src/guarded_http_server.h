// The HTTP server with the guards the library lacks: a deadline for reading a
// whole request's headers, so that a client sending a header line now and then
// cannot hold a worker for as long as it likes; enough workers that such
// clients leave room for new connections; and Range headers ignored, since
// every answer is JSON built for its request.
#pragma once

#include <httplib.h>

#include <cstddef>

namespace farmsrv {

class GuardedHttpServer : public httplib::Server {
public:
    static constexpr int kHeaderDeadlineMs = 5000;
    static constexpr size_t kWorkers = 64;

    GuardedHttpServer();

private:
    // Replaces the library's connection loop; one call per accepted connection.
    bool process_and_close_socket(socket_t sock) override;
};

}  // namespace farmsrv
